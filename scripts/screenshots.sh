#!/usr/bin/env bash
# Takes the pictures of the README: each program's main window as it opens,
# with its window frame, on a virtual screen with a window manager:
#
#   scripts/screenshots.sh [OUT_DIR]      # default docs/: zarvic.png, varnix.png
#
# Installs what is missing (Xvfb, openbox, xdotool, ImageMagick) and builds
# build/ through setup.sh, as start.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != --on-screen ]; then
  out=$(realpath -m "${1:-docs}")
  ZARVIC_SHOTS=1 scripts/setup.sh build
  mkdir -p "$out"
  exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" --on-screen "$out"
fi
out=$2

# Starts PROGRAM (relative to build/, which holds the data folder), waits
# until its window TITLE is shown and drawn, saves the window with its frame
# as OUT_DIR/NAME.png and ends the program.
shoot() {
  local program=$1 title=$2 name=$3 pid window
  (cd build && exec "$program") &
  pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1)
  sleep 2
  import -frame -window "$window" "$out/$name.png"
  kill "$pid"
  wait "$pid" || true
  echo "$out/$name.png"
}

openbox &
wm=$!
trap 'kill "$wm"' EXIT
sleep 1
# The pointer stays in a corner, away from the buttons it would highlight.
xdotool mousemove 0 0
shoot workbench/Zarvic Zarvic zarvic
shoot splitter/Varnix Varnix varnix
