#!/usr/bin/python3
"""Writes a synthetic segmented corpus for the feature benchmark.

OUT/train/<category>/<n>.seg and, with --test-docs, OUT/test/<category>/<n>.seg,
one "word:count" line per distinct word in GBK with CR LF line ends, as the
preprocessing writes them. Every one of the --terms distinct words occurs in
at least one training document: each document takes its share of the rare
words, plus words drawn from a Zipf-like distribution biased towards its
category. Category folder names are Chinese (UTF-8 on disk).

With --pool W the documents are instead close, distinct rows for the
rough-set reduction: each holds each of W words with probability 1/2, once,
no two documents alike, the categories taken in turn. With few words for
many documents, documents of different categories agree on most of any
short list of words, and the reduction's passes compare many close pairs.

    make_synthetic_seg.py OUT [--docs 20000] [--terms 200000] [--classes 10]
                          [--words 150] [--test-docs 0] [--seed 1] [--pool W]
"""

import argparse
import bisect
import os
import random

# Level-1 GB2312 hanzi: lead bytes 0xB0..0xD7, trail bytes 0xA1..0xFE.
HANZI = [bytes([lead, trail]) for lead in range(0xB0, 0xD8) for trail in range(0xA1, 0xFF)]


def word(n):
    """The distinct GBK word of number n: two or more hanzi."""
    chars = [HANZI[n % len(HANZI)]]
    n //= len(HANZI)
    chars.append(HANZI[n % len(HANZI)])
    n //= len(HANZI)
    while n:
        chars.append(HANZI[n % len(HANZI)])
        n //= len(HANZI)
    return b"".join(chars)


def write_doc(path, counts):
    with open(path, "wb") as f:
        f.write(b"".join(word(w) + b":%d\r\n" % c for w, c in counts.items()))


def write_pool_rows(a, rng):
    """Documents of distinct random halves of a pool of a.pool words."""
    if a.docs + a.test_docs > 2 ** a.pool:
        raise SystemExit("make_synthetic_seg.py: %d words cannot make %d distinct documents"
                         % (a.pool, a.docs + a.test_docs))
    names = ["类别%02d" % k for k in range(a.classes)]
    seen = set()
    for split, ndocs in (("train", a.docs), ("test", a.test_docs)):
        for k in range(a.classes):
            os.makedirs(os.path.join(a.out, split, names[k]), exist_ok=True)
        for d in range(ndocs):
            row = rng.getrandbits(a.pool)
            while row in seen:
                row = rng.getrandbits(a.pool)
            seen.add(row)
            counts = {w: 1 for w in range(a.pool) if row >> w & 1}
            k = d % a.classes
            write_doc(os.path.join(a.out, split, names[k], "%06d.seg" % d), counts)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--docs", type=int, default=20000)
    ap.add_argument("--terms", type=int, default=200000)
    ap.add_argument("--classes", type=int, default=10)
    ap.add_argument("--words", type=int, default=150, help="Zipf-drawn tokens per document")
    ap.add_argument("--test-docs", type=int, default=0)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--pool", type=int, default=0, help="close, distinct rows over this many words")
    a = ap.parse_args()
    rng = random.Random(a.seed)
    if a.pool:
        write_pool_rows(a, rng)
        return

    common = min(a.terms, 20000)  # the Zipf-drawn part of the vocabulary
    cumulative = []
    total = 0.0
    for r in range(common):
        total += 1.0 / (r + 1)
        cumulative.append(total)
    # Each category ranks the common words in its own order for a part of
    # its draws, so the categories are separable.
    orders = [rng.sample(range(common), common) for _ in range(a.classes)]
    names = ["类别%02d" % k for k in range(a.classes)]

    def draw(k, counts):
        for _ in range(a.words):
            r = bisect.bisect_left(cumulative, rng.random() * total)
            w = orders[k][r] if rng.random() < 0.5 else r
            counts[w] = counts.get(w, 0) + 1

    rare = list(range(common, a.terms))
    for split, ndocs in (("train", a.docs), ("test", a.test_docs)):
        for k in range(a.classes):
            os.makedirs(os.path.join(a.out, split, names[k]), exist_ok=True)
        for d in range(ndocs):
            k = d % a.classes
            counts = {}
            if split == "train":
                # Document d takes the rare words d, d + docs, d + 2 docs, ...
                for i in range(d, len(rare), ndocs):
                    counts[rare[i]] = 1 + rng.randrange(2)
            draw(k, counts)
            write_doc(os.path.join(a.out, split, names[k], "%06d.seg" % d), counts)


if __name__ == "__main__":
    main()
