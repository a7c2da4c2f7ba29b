#!/usr/bin/env bash
# Sets everything up, then starts the workbench in build/, the folder that holds "data".
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
if [ ! -x build/workbench/Zarvic ]; then
  echo "The workbench is not built yet; everything else is built in build/."
  exit 0
fi
cd build
exec ./workbench/Zarvic
