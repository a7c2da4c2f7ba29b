#!/usr/bin/python3
"""Runs svm_bench on a training and a test vector file, then the standard
tools on the same files when they are installed: liblinear (one against the
rest) and libsvm (one against one), printing time and accuracy beside ours.
For every category it also trains the standard tools' two-class model of
that category against the rest and reports on how many test documents their
decision agrees in sign with ours.

  svm_compare.py TRAIN_FILE TEST_FILE [--kernel 0..3] [--bench build/bench/svm_bench]
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time


def read_lines(path):
    with open(path, newline="") as f:
        return [l.rstrip("\r\n") for l in f if l.strip() and not l.startswith("#")]


def write_labelled(lines, path, relabel):
    with open(path, "w") as out:
        for line in lines:
            label, _, rest = line.partition(" ")
            out.write(relabel(int(label)) + (" " + rest if rest else "") + "\n")


def timed(cmd):
    start = time.time()
    result = subprocess.run(cmd, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit("failed: %s\n%s" % (" ".join(cmd), result.stderr))
    return time.time() - start, result.stdout


def accuracy(pred_path, labels):
    with open(pred_path) as f:
        pred = [int(float(l.split()[0])) for l in f if l.strip()]
    return sum(1 for p, t in zip(pred, labels) if p == t) / len(labels), pred


def libsvm_kernel_args(kernel):
    # ours: polynomial (s<a,b> + c)^d, rbf exp(-g|a-b|^2), sigmoid tanh(s<a,b> + c), defaults d 1, g 1, s 1, c 0
    return {0: ["-t", "0"], 1: ["-t", "1", "-d", "1", "-g", "1", "-r", "0"],
            2: ["-t", "2", "-g", "1"], 3: ["-t", "3", "-g", "1", "-r", "0"]}[kernel]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("train")
    parser.add_argument("test")
    parser.add_argument("--kernel", type=int, default=0)
    parser.add_argument("--bench", default=os.path.join(os.path.dirname(__file__), "..", "build", "bench", "svm_bench"))
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="svm_compare-")
    try:
        train, test = read_lines(args.train), read_lines(args.test)
        labels = [int(l.split()[0]) for l in test]
        k = max(int(l.split()[0]) for l in train)

        seconds, out = timed([args.bench, args.train, args.test, "--kernel", str(args.kernel), "--models", work])
        ours_acc = float(out.strip().splitlines()[-1].split("=")[1])
        print(out.rstrip())
        with open(os.path.join(work, "decisions.txt")) as f:
            ours = [[float(v) for v in l.split()] for l in f]
        print("%-28s %8.2f s  accuracy %.4f" % ("ours (one vs rest)", seconds, ours_acc))

        tools = []
        if shutil.which("liblinear-train") and args.kernel == 0:
            tools.append(("liblinear -s 3 -B 1 (ovr)", ["liblinear-train", "-q", "-s", "3", "-c", "1", "-B", "1"],
                          ["liblinear-predict"]))
        if shutil.which("svm-train") and args.kernel in (0, 1, 2, 3):
            tools.append(("libsvm C-SVC (one vs one)", ["svm-train", "-q", "-c", "1", "-e", "0.001"] +
                          libsvm_kernel_args(args.kernel), ["svm-predict", "-q"]))
        write_labelled(train, os.path.join(work, "train.txt"), str)
        write_labelled(test, os.path.join(work, "test.txt"), str)
        for name, trainer, predictor in tools:
            model, pred = os.path.join(work, "multi.model"), os.path.join(work, "multi.pred")
            t1, _ = timed(trainer + [os.path.join(work, "train.txt"), model])
            t2, _ = timed(predictor + [os.path.join(work, "test.txt"), model, pred])
            acc, _ = accuracy(pred, labels)
            print("%-28s %8.2f s  accuracy %.4f" % (name, t1 + t2, acc))

        for name, trainer, predictor in tools:
            agree, total, seconds = 0, 0, 0.0
            worst = 1.0
            for c in range(1, k + 1):
                relabel = lambda l, c=c: "+1" if l == c else "-1"
                write_labelled(train, os.path.join(work, "b.train"), relabel)
                write_labelled(test, os.path.join(work, "b.test"), relabel)
                model, pred = os.path.join(work, "b.model"), os.path.join(work, "b.pred")
                t, _ = timed(trainer + [os.path.join(work, "b.train"), model])
                seconds += t
                timed(predictor + [os.path.join(work, "b.test"), model, pred])
                with open(pred) as f:
                    theirs = [int(float(l.split()[0])) for l in f if l.strip()]
                same = sum(1 for j, p in enumerate(theirs) if (ours[j][c - 1] > 0) == (p > 0))
                worst = min(worst, same / len(theirs))
                agree += same
                total += len(theirs)
            print("%-28s two-class training %.2f s in all; sign agreement with ours %.4f (worst category %.4f)"
                  % (name, seconds, agree / total, worst))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
