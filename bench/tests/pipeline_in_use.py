#!/usr/bin/python3
"""pipeline_bench on a result folder that another run holds.

    pipeline_in_use.py PIPELINE_BENCH

Holds the result folder of a small segmented corpus as a run holds it (an
exclusive flock on the folder itself), runs pipeline_bench on it and checks
that it exits 1 saying the folder is in use and writes nothing there; then
lets the folder go and checks that the same run succeeds and writes
"result.dat".
"""

import fcntl
import os
import subprocess
import sys
import tempfile

DOCUMENTS = {
    "train/sport/a.seg": "ball:3\nteam:1\n",
    "train/sport/b.seg": "ball:1\ngoal:1\n",
    "train/economy/c.seg": "market:2\nbank:2\n",
    "train/economy/d.seg": "bank:1\nstock:3\n",
    "test/sport/e.seg": "ball:2\ngoal:1\n",
    "test/economy/f.seg": "market:1\nstock:1\n",
}


def make_corpus(top):
    for relative, text in DOCUMENTS.items():
        path = os.path.join(top, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", newline="") as out:
            out.write(text)


def run(bench, top):
    return subprocess.run([bench, os.path.join(top, "train"), os.path.join(top, "test"),
                           os.path.join(top, "model"), "--classifier", "KNN", "--k", "1"],
                          capture_output=True, text=True, check=False)


def main():
    bench = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory(prefix="zarvic-in-use-") as top:
        make_corpus(top)
        model = os.path.join(top, "model")
        os.mkdir(model)
        holder = os.open(model, os.O_RDONLY | os.O_DIRECTORY)
        try:
            fcntl.flock(holder, fcntl.LOCK_EX | fcntl.LOCK_NB)
            refused = run(bench, top)
        finally:
            os.close(holder)
        if refused.returncode != 1:
            failures.append(f"held folder: exit {refused.returncode}, expected 1")
        if "is in use by another run" not in refused.stderr:
            failures.append(f"held folder: no word of it in {refused.stderr!r}")
        if os.listdir(model):
            failures.append(f"held folder: written into: {sorted(os.listdir(model))}")
        free = run(bench, top)
        if free.returncode != 0 or not os.path.exists(os.path.join(model, "result.dat")):
            failures.append(f"free folder: exit {free.returncode}, {free.stderr!r}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
