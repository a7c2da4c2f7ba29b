#!/usr/bin/python3
"""Hides the labels of a share of the lines of a vector file, for the
transductive learner: OUT is IN with the label of the chosen lines replaced
by 0 (unlabelled), HIDDEN holds the chosen lines as they were, with their
labels, in the order of OUT. Comment lines and lines without a label are
kept as they are and never chosen."""

import argparse
import random


def is_labelled(line):
    label = line.split(" ", 1)[0]
    return label.isdigit() and int(label) != 0


def hide(lines, fraction, seed):
    """Returns (lines with the chosen labels set to 0, the chosen lines)."""
    candidates = [i for i, line in enumerate(lines) if is_labelled(line)]
    chosen = set(random.Random(seed).sample(candidates, round(len(candidates) * fraction)))
    out, hidden = [], []
    for i, line in enumerate(lines):
        if i in chosen:
            hidden.append(line)
            _, _, rest = line.partition(" ")
            out.append("0" + (" " + rest if rest else ""))
        else:
            out.append(line)
    return out, hidden


def write_lines(path, lines):
    with open(path, "w", newline="\r\n") as f:
        f.writelines(line + "\n" for line in lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("input")
    parser.add_argument("output")
    parser.add_argument("hidden")
    parser.add_argument("--fraction", type=float, default=0.5, help="share of the labelled lines to hide")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    with open(args.input, newline="") as f:
        lines = [line.rstrip("\r\n") for line in f]
    out, hidden = hide(lines, args.fraction, args.seed)
    write_lines(args.output, out)
    write_lines(args.hidden, hidden)


if __name__ == "__main__":
    main()
