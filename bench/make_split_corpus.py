#!/usr/bin/python3
"""Builds a large labelled dataset of small GBK documents for the splitter.

    bench/make_split_corpus.py OUT [--docs 100000] [--categories 20] [--seed 1]

The text is the running text of Debian's Chinese manual pages and fortunes
(manpages-zh, fortunes-zh), cut into pieces of 2 to 12 lines; the pieces are
dealt round the categories, each piece one document, until --docs documents
are written. Category folders have Chinese names (GBK on the splitter's side,
UTF-8 on disk), documents are OUT/<category>/NNNNNN.txt in GBK with CR LF
lines. Characters without a GBK form become "?".
"""

import argparse
import os
import random
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), 'tools'))
import textsources      # noqa: E402

CATEGORIES = ['体育', '经济', '政治', '军事', '教育', '艺术', '环境', '交通', '医药', '计算机',
              '历史', '法律', '农业', '能源', '旅游', '文学', '哲学', '天文', '地理', '音乐',
              '化学', '物理', '生物', '数学', '宗教', '语言', '建筑', '美食', '电影', '新闻']


def text_lines():
    """Returns the non-blank lines of every manual page and fortune entry."""
    lines = []
    for _, _, text in textsources.man_pages():
        lines.extend(l.strip() for l in text.splitlines() if l.strip())
    for _, _, text in textsources.fortune_entries():
        lines.extend(l.strip() for l in text.splitlines() if l.strip())
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('out')
    parser.add_argument('--docs', type=int, default=100000)
    parser.add_argument('--categories', type=int, default=20)
    parser.add_argument('--seed', type=int, default=1)
    args = parser.parse_args()
    if not 1 <= args.categories <= len(CATEGORIES):
        sys.exit('make_split_corpus: --categories must lie in 1..%d' % len(CATEGORIES))
    lines = text_lines()
    if not lines:
        sys.exit('make_split_corpus: no text found (install manpages-zh and fortunes-zh)')
    rng = random.Random(args.seed)
    if os.path.exists(args.out):
        shutil.rmtree(args.out)
    names = CATEGORIES[:args.categories]
    for name in names:
        os.makedirs(os.path.join(args.out, name))
    position = 0
    total_bytes = 0
    for number in range(args.docs):
        count = rng.randint(2, 12)
        if position + count > len(lines):
            position = 0
        piece = '\r\n'.join(lines[position:position + count]) + '\r\n'
        position += count
        data = piece.encode('gbk', errors='replace')
        total_bytes += len(data)
        path = os.path.join(args.out, names[number % len(names)], '%06d.txt' % number)
        with open(path, 'wb') as f:
            f.write(data)
    print('make_split_corpus: %d documents in %d categories, %.1f MB, in %s'
          % (args.docs, len(names), total_bytes / 1e6, args.out))


if __name__ == '__main__':
    main()
