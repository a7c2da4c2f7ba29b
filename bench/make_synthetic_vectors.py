#!/usr/bin/python3
"""Writes synthetic training and test vector files: K categories whose
documents draw words from a shared background plus category-specific
topics, weighted ln(count + 1) * idf and scaled to unit length, one line
"label idx:val ..." per document with ascending 1-based feature numbers.
With --unlabelled FRACTION that share of the training lines gets the label 0,
and their labelled lines go to TRAIN.hidden (or --hidden PATH)."""

import argparse
import math
import random

from hide_labels import hide, write_lines


def category_distributions(k, features, rng):
    """Each category prefers its own block of features and a few random ones."""
    block = features // (k + 1)
    dists = []
    for c in range(k):
        weights = [1.0 / (i + 10) for i in range(features)]  # shared Zipf background
        for f in range(block * (c + 1), block * (c + 2)):
            weights[f] += 0.08 / (1 + (f - block * (c + 1)) / 8.0)
        for f in rng.sample(range(features), features // 50):
            weights[f] += 0.02
        total = sum(weights)
        cumulative, running = [], 0.0
        for w in weights:
            running += w / total
            cumulative.append(running)
        dists.append(cumulative)
    return dists


def draw_document(cumulative, length, rng):
    import bisect
    counts = {}
    for _ in range(length):
        f = min(bisect.bisect_left(cumulative, rng.random()), len(cumulative) - 1)
        counts[f] = counts.get(f, 0) + 1
    return counts


def make_documents(n, dists, rng, noise):
    docs = []
    k = len(dists)
    for i in range(n):
        label = i % k
        source = rng.randrange(k) if rng.random() < noise else label
        docs.append((label + 1, draw_document(dists[source], rng.randint(40, 160), rng)))
    return docs


def vector_lines(docs, idf):
    lines = []
    for label, counts in docs:
        pairs = [(f, math.log(c + 1) * idf[f]) for f, c in sorted(counts.items())]
        norm = math.sqrt(sum(w * w for _, w in pairs)) or 1.0
        lines.append(str(label) + "".join(" %d:%.6f" % (f + 1, w / norm) for f, w in pairs))
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("train")
    parser.add_argument("test")
    parser.add_argument("--docs", type=int, default=5000)
    parser.add_argument("--test-docs", type=int, default=2000)
    parser.add_argument("--categories", type=int, default=10)
    parser.add_argument("--features", type=int, default=2000)
    parser.add_argument("--noise", type=float, default=0.05, help="share of documents drawn from another category")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--unlabelled", type=float, default=0.0, help="share of training lines written with label 0")
    parser.add_argument("--hidden", help="where the hidden training lines go (default TRAIN.hidden)")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    dists = category_distributions(args.categories, args.features, rng)
    train = make_documents(args.docs, dists, rng, args.noise)
    test = make_documents(args.test_docs, dists, rng, args.noise)
    df = [0] * args.features
    for _, counts in train:
        for f in counts:
            df[f] += 1
    idf = [math.log(len(train) / d) if d else 0.0 for d in df]
    train_lines = vector_lines(train, idf)
    if args.unlabelled > 0:
        train_lines, hidden = hide(train_lines, args.unlabelled, args.seed)
        write_lines(args.hidden or args.train + ".hidden", hidden)
    write_lines(args.train, train_lines)
    write_lines(args.test, vector_lines(test, idf))


if __name__ == "__main__":
    main()
