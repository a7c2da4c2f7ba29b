#!/usr/bin/python3
"""Word agreement of the segmenter's output with jieba's segmentation.

    seg_agreement.py TEXT_DIR OUT_DIR

TEXT_DIR holds the GBK ".txt" documents, OUT_DIR the word-per-line files of
the same names that seg_bench wrote. Both sides are compared on the runs of
Chinese characters that the segmenter cuts as sentences (two or more
characters): jieba (default mode, with its HMM) segments each run, and a
word counts as agreeing when both sides have a word over the same characters
of the run. Words of tied best segmentations that seg_bench writes once per
path are counted once.

Prints precision and recall; then, for the lexicon's most frequent words
(the FREQUENT_WORDS multi-character words of jieba's dictionary with the
highest frequencies), the share of jieba's occurrences that come out whole,
at a token's end and elsewhere; then the words jieba keeps whole that the
segmenter splits most often, with the segmenter's most common cut; and,
last, "f1=<fraction>".
"""

import collections
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tools'))
import jieba  # noqa: E402
import sentences  # noqa: E402


# How far ahead a token that does not follow its predecessor is looked for.
RESYNC_WORDS = 40
MAX_PATHS = 10
FREQUENT_WORDS = 2000
WORST_SPLITS = 15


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


def frequent_words(count=FREQUENT_WORDS):
    """The `count` most frequent words of two or more hanzi in jieba's dictionary."""
    entries = []
    with open(os.path.join(os.path.dirname(jieba.__file__), 'dict.txt'), encoding='utf-8') as f:
        for line in f:
            fields = line.split()
            if len(fields) >= 2 and len(fields[0]) >= 2 and all('\u4e00' <= ch <= '\u9fff' for ch in fields[0]):
                entries.append((-int(fields[1]), fields[0]))
    return {word for _, word in sorted(entries)[:count]}


class Counts:
    def __init__(self, frequent):
        self.agree = self.system = self.reference = 0
        self.tokens = self.misaligned = 0
        self.frequent = frequent
        self.whole = {'end': [0, 0], 'elsewhere': [0, 0]}      # place -> [whole, occurrences]
        self.splits = collections.Counter()                    # word -> occurrences split
        self.occurrences = collections.Counter()               # word -> jieba occurrences
        self.cuts = collections.defaultdict(collections.Counter)

    def count_words(self, token, mine, reference):
        """Counts, for every word of jieba's segmentation of `token`, whether
        the segmenter's words `mine` (spans) keep it whole or cut inside it."""
        inner = {end for _, end in mine}
        pos = 0
        for word in reference:
            span = (pos, pos + len(word))
            pos += len(word)
            if len(word) < 2:
                continue
            whole = span in mine
            if word in self.frequent:
                place = self.whole['end' if span[1] == len(token) else 'elsewhere']
                place[0] += whole
                place[1] += 1
            self.occurrences[word] += 1
            cuts = sorted(end for end in inner if span[0] < end < span[1])
            if cuts:
                self.splits[word] += 1
                edges = [span[0]] + cuts + [span[1]]
                self.cuts[word]['/'.join(token[a:b] for a, b in zip(edges, edges[1:]))] += 1


def spelled(words, i, token):
    """Returns the index after the words from i on that spell `token`, or
    None when they do not spell it."""
    j, length = i, 0
    while j < len(words) and length < len(token):
        if not token.startswith(words[j], length):
            return None
        length += len(words[j])
        j += 1
    return j if length == len(token) else None


def best(states):
    """The start of the reading with the fewest repeats (the first on ties)."""
    return min(states, key=lambda i: (states[i][0], i))


def resync(words, i, token):
    """Returns the index after `token` when it lies within RESYNC_WORDS words
    after i, else i."""
    for k in range(i + 1, min(i + RESYNC_WORDS, len(words))):
        j = spelled(words, k, token)
        if j is not None:
            return j
    return i


def align(tokens, words):
    """Returns, for every token, the words of its first segmentation, or None
    where the words cannot be matched to it.

    The segmenter writes a token of two or more characters once per tied best
    path (up to MAX_PATHS times), each time spelling the token; so a run of
    words may be read in several ways (a token "AA" followed by "A" against
    the words A A A). Every reading is followed at once, and of those that
    go on the one with the fewest repeated segmentations is taken. A token
    that no reading continues with is left out; the reading goes on after it
    when it lies within RESYNC_WORDS words, else at the same place."""
    starts = [{0: (0, None)}]   # per token: start -> (repeats, start of the token before, or None)
    ends = []                   # per token: start -> end of its first segmentation
    for token in tokens:
        current, following, first = starts[-1], {}, {}
        copies = MAX_PATHS if len(token) >= 2 else 1
        for i in sorted(current):
            j = spelled(words, i, token)
            if j is not None:
                first[i] = j
            for repeats in range(copies):
                if j is None:
                    break
                cost = current[i][0] + repeats
                if j not in following or cost < following[j][0]:
                    following[j] = (cost, i)
                j = spelled(words, j, token)
        if not following:
            i = best(current)
            following = {resync(words, i, token): (current[i][0], None)}
        starts.append(following)
        ends.append(first)
    taken = [None] * len(tokens)
    i = best(starts[-1])
    for n in range(len(tokens) - 1, -1, -1):
        previous = starts[n + 1][i][1]
        if previous is None:
            i = best(starts[n])
            continue
        taken[n] = words[previous:ends[n][previous]]
        i = previous
    return taken


def compare_document(text, words, cutter, counts):
    tokens = list(cutter.tokens(text))
    for token, taken in zip(tokens, align(tokens, words)):
        if taken is None:
            counts.misaligned += 1
            continue
        if len(token) < 2:
            continue
        reference = jieba.lcut(token)
        mine, theirs = spans(taken), spans(reference)
        counts.tokens += 1
        counts.count_words(token, mine, reference)
        counts.agree += len(mine & theirs)
        counts.system += len(mine)
        counts.reference += len(theirs)


def share(whole, total):
    return '%d of %d (%.2f%%)' % (whole, total, 100.0 * whole / total if total else 0.0)


def print_frequent(counts):
    print('frequent words whole (top %d of the lexicon): at a token\'s end %s, elsewhere %s'
          % (len(counts.frequent), share(*counts.whole['end']), share(*counts.whole['elsewhere'])))


def print_worst_splits(counts):
    """The words jieba keeps whole that the segmenter splits most often."""
    worst = sorted(counts.splits.items(), key=lambda kv: (-kv[1], kv[0]))[:WORST_SPLITS]
    if not worst:
        return
    print('worst splits: word, split/occurrences, most common cut')
    for word, split in worst:
        cut, _ = min(counts.cuts[word].items(), key=lambda kv: (-kv[1], kv[0]))
        print('  %s\t%d/%d\t%s' % (word, split, counts.occurrences[word], cut))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    text_dir, out_dir = sys.argv[1], sys.argv[2]
    jieba.setLogLevel(60)
    cutter = sentences.TokenCutter()
    counts = Counts(frequent_words())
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
    print_frequent(counts)
    print_worst_splits(counts)
    print('f1=%.4f' % f1)


if __name__ == '__main__':
    main()
