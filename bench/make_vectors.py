#!/usr/bin/python3
"""Writes a synthetic result folder for knn_bench: "train.dat" and "test.dat"
with one unit-length sparse vector per line ("label idx:%.6f ...", 1-based
ascending feature numbers, CR LF line ends), weights ln(count + 1) * idf as
the engine writes them. Every category draws its words partly from a topic
of its own and partly from one shared Zipf-like vocabulary, so that the
nearest neighbours carry a real but imperfect signal.

usage: make_vectors.py RESULT_DIR [--train N] [--test N] [--features N]
                      [--classes N] [--seed N]
"""

import argparse
import math
import os
import random


def make_documents(rng, count, classes, shared_cum, topics, min_tokens, max_tokens):
    docs = []
    for i in range(count):
        label = i % classes
        n = rng.randint(min_tokens, max_tokens)
        topical = rng.choices(topics[label][0], cum_weights=topics[label][1], k=n // 15)
        common = rng.choices(range(len(shared_cum)), cum_weights=shared_cum, k=n - len(topical))
        counts = {}
        for f in topical + common:
            counts[f] = counts.get(f, 0) + 1
        docs.append((label, counts))
    rng.shuffle(docs)
    return docs


def write_vectors(path, docs, idf):
    with open(path, "w", newline="\r\n") as out:
        for label, counts in docs:
            pairs = sorted((f, math.log(c + 1) * idf[f]) for f, c in counts.items())
            length = math.sqrt(sum(w * w for _, w in pairs)) or 1.0
            line = str(label + 1) + "".join(" %d:%.6f" % (f + 1, w / length) for f, w in pairs)
            out.write(line + "\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--train", type=int, default=15000)
    parser.add_argument("--test", type=int, default=5000)
    parser.add_argument("--features", type=int, default=2000)
    parser.add_argument("--classes", type=int, default=10)
    parser.add_argument("--seed", type=int, default=20240611)
    args = parser.parse_args()
    rng = random.Random(args.seed)

    shared = [1.0 / (r + 10) for r in range(args.features)]
    rng.shuffle(shared)
    shared_cum, total = [], 0.0
    for p in shared:
        total += p
        shared_cum.append(total)
    topics = []
    for _ in range(args.classes):
        words = rng.sample(range(args.features), 150)
        cum, total = [], 0.0
        for r in range(len(words)):
            total += 1.0 / (r + 3)
            cum.append(total)
        topics.append((words, cum))

    train = make_documents(rng, args.train, args.classes, shared_cum, topics, 60, 300)
    test = make_documents(rng, args.test, args.classes, shared_cum, topics, 60, 300)
    df = [0] * args.features
    for _, counts in train:
        for f in counts:
            df[f] += 1
    idf = [math.log(len(train) / d) if d else 0.0 for d in df]

    os.makedirs(args.folder, exist_ok=True)
    write_vectors(os.path.join(args.folder, "train.dat"), train, idf)
    write_vectors(os.path.join(args.folder, "test.dat"), test, idf)


if __name__ == "__main__":
    main()
