#!/usr/bin/python3
"""Writes a sample of sentences with person and place names for seg_names_bench.

    make_name_sample.py SAMPLE_FILE [MAX_PER_KIND]

The sentences are the Chinese tokens (cut as the segmenter cuts documents) of
the fortunes (fortunes-zh) and the Simplified-Chinese message catalogues of
the installed programs; jieba tags them, and every token jieba tags as a
person (nr, nrfg), transliterated (nrt) or place name (ns) of two or more
hanzi gives one sample line, GBK, CR LF:

    KIND<TAB>NAME<TAB>SENTENCE

with KIND "nr", "tr" or "ns". jieba's name tags are not always right, so the
sample holds some words that are no names; the benchmark reports shares, not
a score against a gold standard.
"""

import logging
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tools'))
import sentences as S    # noqa: E402
import textsources       # noqa: E402
from make_seg_sample import message_catalogues   # noqa: E402

KINDS = {'nr': 'nr', 'nrfg': 'nr', 'nrt': 'tr', 'ns': 'ns'}


def is_hanzi_word(word):
    try:
        raw = word.encode('gb2312')
    except UnicodeEncodeError:
        return False
    return len(raw) == 2 * len(word) and all(0xB0 <= raw[i] <= 0xF7 for i in range(0, len(raw), 2))


def main():
    args = sys.argv[1:]
    if len(args) not in (1, 2):
        sys.exit(__doc__)
    limit = int(args[1]) if len(args) == 2 else 2000
    import jieba
    import jieba.posseg
    jieba.setLogLevel(logging.WARNING)
    cutter = S.TokenCutter()
    texts = [text for _, _, text in textsources.fortune_entries()]
    texts += [text for _, text in message_catalogues()]
    seen, lines, counts = set(), [], {'nr': 0, 'tr': 0, 'ns': 0}
    for text in texts:
        for sentence in cutter.sentences(text):
            if sentence in seen:
                continue
            seen.add(sentence)
            for pair in jieba.posseg.cut(sentence, HMM=True):
                kind = KINDS.get(pair.flag)
                if kind is None or counts[kind] >= limit or len(pair.word) < 2 or not is_hanzi_word(pair.word):
                    continue
                counts[kind] += 1
                lines.append('%s\t%s\t%s\r\n' % (kind, pair.word, sentence))
    with open(args[0], 'wb') as f:
        f.write(''.join(lines).encode('gbk'))
    print(' '.join('%s=%d' % kv for kv in sorted(counts.items())))


if __name__ == '__main__':
    main()
