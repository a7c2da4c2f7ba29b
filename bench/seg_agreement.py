#!/usr/bin/python3
"""Word agreement of the segmenter's output with jieba's segmentation.

    seg_agreement.py TEXT_DIR OUT_DIR

TEXT_DIR holds the GBK ".txt" documents, OUT_DIR the word-per-line files of
the same names that seg_bench wrote. Both sides are compared on the runs of
Chinese characters that the segmenter cuts as sentences (two or more
characters): jieba (default mode, with its HMM) segments each run, and a
word counts as agreeing when both sides have a word over the same characters
of the run. Words of tied best segmentations that seg_bench writes once per
path are counted once. Prints precision, recall and, last, "f1=<fraction>".
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tools'))
import jieba  # noqa: E402
import sentences  # noqa: E402


# How far ahead a token that does not follow its predecessor is looked for.
RESYNC_WORDS = 40


def spans(words):
    out, pos = set(), 0
    for w in words:
        out.add((pos, pos + len(w)))
        pos += len(w)
    return out


def read_words(path):
    """The Chinese words of a seg_bench output file (ASCII tokens dropped)."""
    with open(path, 'rb') as f:
        lines = f.read().decode('gbk', errors='replace').splitlines()
    return [l for l in lines if l and ord(l[0]) >= 0x80]


class Counts:
    def __init__(self):
        self.agree = self.system = self.reference = 0
        self.tokens = self.misaligned = 0


def take_token(words, i, token):
    """Takes words from i on until they spell `token`; returns (the words, the
    next index), or (None, i) when they do not spell it."""
    taken, length = [], 0
    j = i
    while j < len(words) and length < len(token):
        taken.append(words[j])
        length += len(words[j])
        j += 1
    if ''.join(taken) != token:
        return None, i
    return taken, j


def compare_document(text, words, cutter, counts):
    tokens = list(cutter.tokens(text))
    i = 0
    for n, token in enumerate(tokens):
        taken, j = take_token(words, i, token)
        if taken is None:
            # Not scored; look a few words ahead for where the token lies.
            counts.misaligned += 1
            for ahead in range(i + 1, min(i + RESYNC_WORDS, len(words))):
                again, j = take_token(words, ahead, token)
                if again is not None:
                    i = j
                    break
            continue
        i = j
        # Further tied segmentations of the same token follow it: skip a
        # copy when the next token still follows it.
        following = tokens[n + 1] if n + 1 < len(tokens) else None
        while following != token:
            again, j = take_token(words, i, token)
            if again is None or (following is not None and take_token(words, j, following)[0] is None):
                break
            i = j
        if len(token) < 2:
            continue
        reference = jieba.lcut(token)
        mine, theirs = spans(taken), spans(reference)
        counts.tokens += 1
        counts.agree += len(mine & theirs)
        counts.system += len(mine)
        counts.reference += len(theirs)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    text_dir, out_dir = sys.argv[1], sys.argv[2]
    jieba.setLogLevel(60)
    cutter = sentences.TokenCutter()
    counts = Counts()
    documents = 0
    for name in sorted(os.listdir(text_dir)):
        if not name.endswith('.txt'):
            continue
        out_path = os.path.join(out_dir, name)
        if not os.path.isfile(out_path):
            continue
        with open(os.path.join(text_dir, name), 'rb') as f:
            text = f.read().decode('gbk', errors='replace')
        compare_document(text, read_words(out_path), cutter, counts)
        documents += 1
    precision = counts.agree / counts.system if counts.system else 0.0
    recall = counts.agree / counts.reference if counts.reference else 0.0
    f1 = 2 * precision * recall / (precision + recall) if precision + recall else 0.0
    print('documents=%d sentences=%d misaligned_tokens=%d' % (documents, counts.tokens, counts.misaligned))
    print('words_system=%d words_jieba=%d agreeing=%d' % (counts.system, counts.reference, counts.agree))
    print('precision=%.4f recall=%.4f' % (precision, recall))
    print('f1=%.4f' % f1)


if __name__ == '__main__':
    main()
