#!/usr/bin/python3
"""Builds a labelled benchmark corpus from Debian's Chinese manual pages.

    bench/make_corpus.py --out OUT [--seed 1] [--train 0.7] [--min-docs 40]
                         [--with-fortunes] [--force]

One category per manual section (sections too small are merged into a
related one or left out), one document per page, roff markup removed, text
converted to GBK (characters without a GBK form become "?"). The documents
of each category are shuffled with the seed and split into a training and a
test part, written twice:

    OUT/txt/{train,test}/<category>/<page>.txt   raw GBK text, CR LF lines
    OUT/seg/{train,test}/<category>/<page>.seg   jieba's words as "word:count"
                                                 lines in first-occurrence order

The ".seg" files hold every word with a letter or a Chinese character in it;
white space, punctuation and bare numbers are dropped. --with-fortunes adds
two categories from fortunes-zh: "poems" (tang300 and song100, one poem per
document) and "sayings" (the chinese file, ten entries per document).
"""

import argparse
import collections
import multiprocessing
import os
import random
import re
import shutil
import sys
import unicodedata

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), 'tools'))
import textsources      # noqa: E402

# Section folder -> category; sections not listed are left out.
SECTIONS = {'man1': 'commands', 'man2': 'functions', 'man3': 'functions', 'man4': 'devices',
            'man5': 'formats', 'man6': 'games', 'man7': 'overviews', 'man8': 'administration'}
SAYINGS_PER_DOCUMENT = 10
MIN_HANZI = 20          # a document needs at least this many Chinese characters
_HANZI = re.compile('[\u4e00-\u9fff]')
_UNSAFE = re.compile(r'[^A-Za-z0-9._+-]')


class Document:
    def __init__(self, category, name, text):
        self.category = category
        self.name = name
        self.text = text


def safe_name(name, taken):
    """Returns an ASCII file title for `name`, unique within `taken`."""
    base = _UNSAFE.sub('_', name) or 'doc'
    title, number = base, 1
    while title.lower() in taken:
        number += 1
        title = '%s_%d' % (base, number)
    taken.add(title.lower())
    return title


def to_gbk_text(text):
    """Returns the text as it reads after a round trip through GBK, with CR LF
    line ends, and how many characters had no GBK form."""
    lines = [line.rstrip() for line in text.splitlines()]
    text = '\r\n'.join(lines).strip('\r\n') + '\r\n'
    raw = text.encode('gbk', errors='replace')
    missing = sum(1 for ch in text if ord(ch) > 0x7F and not _encodes(ch))
    return raw, missing


def _encodes(ch):
    try:
        ch.encode('gbk')
        return True
    except UnicodeEncodeError:
        return False


def manual_documents(man_dir):
    for section, name, text in textsources.man_pages(man_dir):
        category = SECTIONS.get(section)
        if category:
            title = name[:-3] if name.endswith('.gz') else name
            yield Document(category, title, text)


def fortune_documents(fortune_dir):
    sayings = []
    for source, number, text in textsources.fortune_entries(fortune_dir):
        if source == 'chinese':
            sayings.append(text)
        else:
            yield Document('poems', '%s-%03d' % (source, number), text)
    for start in range(0, len(sayings), SAYINGS_PER_DOCUMENT):
        yield Document('sayings', 'chinese-%04d' % (start // SAYINGS_PER_DOCUMENT),
                       '\n\n'.join(sayings[start:start + SAYINGS_PER_DOCUMENT]))


def _init_worker():
    import logging
    import jieba
    jieba.setLogLevel(logging.WARNING)
    jieba.initialize()


def _is_word(token):
    """True for a token with a letter or a Chinese character; a lone ASCII
    character is no word."""
    if len(token) == 1 and ord(token) < 0x80:
        return False
    return any(unicodedata.category(ch).startswith('L') for ch in token)


def seg_lines(text):
    """Returns the ".seg" content of a text: "word:count" lines, CR LF."""
    import jieba
    counts = collections.OrderedDict()
    for token in jieba.cut(text, HMM=True):
        token = token.strip()
        if not token or ':' in token or not _is_word(token):
            continue
        counts[token] = counts.get(token, 0) + 1
    return b''.join(('%s:%d\r\n' % (w, c)).encode('gbk') for w, c in counts.items())


def split(documents, train_share, seed):
    """Returns {category: (train documents, test documents)}: each category's
    documents in name order, shuffled with the seed, the first share for
    training (at least one document on each side)."""
    rng = random.Random(seed)
    by_category = collections.defaultdict(list)
    for doc in documents:
        by_category[doc.category].append(doc)
    parts = {}
    for category in sorted(by_category):
        docs = sorted(by_category[category], key=lambda d: d.name)
        rng.shuffle(docs)
        cut = min(len(docs) - 1, max(1, round(len(docs) * train_share)))
        parts[category] = (docs[:cut], docs[cut:])
    return parts


def main(argv=None):
    parser = argparse.ArgumentParser(description='Builds a labelled GBK corpus from manpages-zh.')
    parser.add_argument('--out', required=True, help='folder to write txt/ and seg/ into')
    parser.add_argument('--seed', type=int, default=1, help='seed of the train/test split (default 1)')
    parser.add_argument('--train', type=float, default=0.7, help='training share (default 0.7)')
    parser.add_argument('--min-docs', type=int, default=40, help='least documents of a category (default 40)')
    parser.add_argument('--with-fortunes', action='store_true', help='add the fortunes-zh categories')
    parser.add_argument('--man-dir', default=textsources.MAN_DIR)
    parser.add_argument('--fortune-dir', default=textsources.FORTUNE_DIR)
    parser.add_argument('--jobs', type=int, default=os.cpu_count() or 1)
    parser.add_argument('--force', action='store_true', help='replace an existing OUT/txt and OUT/seg')
    args = parser.parse_args(argv)
    if not 0 < args.train < 1:
        parser.error('--train must lie between 0 and 1')

    for part in ('txt', 'seg'):
        path = os.path.join(args.out, part)
        if os.path.exists(path):
            if not args.force:
                print('make_corpus: %s exists (use --force to replace it)' % path, file=sys.stderr)
                return 1
            shutil.rmtree(path)

    documents = list(manual_documents(args.man_dir))
    if args.with_fortunes:
        documents += list(fortune_documents(args.fortune_dir))
    converted = []
    missing = 0
    for doc in documents:
        raw, lost = to_gbk_text(doc.text)
        if len(_HANZI.findall(raw.decode('gbk'))) >= MIN_HANZI:
            converted.append((doc, raw))
            missing += lost
    sizes = collections.Counter(doc.category for doc, _ in converted)
    kept = [(doc, raw) for doc, raw in converted if sizes[doc.category] >= args.min_docs]
    dropped = sorted(c for c in sizes if sizes[c] < args.min_docs)

    texts = {id(doc): raw for doc, raw in kept}
    parts = split([doc for doc, _ in kept], args.train, args.seed)
    order = [doc for category in parts for side in parts[category] for doc in side]
    _init_worker()
    sources = [texts[id(doc)].decode('gbk') for doc in order]
    if args.jobs > 1:
        with multiprocessing.get_context('fork').Pool(args.jobs, initializer=_init_worker) as pool:
            segs = pool.map(seg_lines, sources, chunksize=8)
    else:
        segs = [seg_lines(text) for text in sources]
    seg_of = {id(doc): seg for doc, seg in zip(order, segs)}

    for category, sides in parts.items():
        taken = set()
        titles = {id(doc): safe_name(doc.name, taken) for side in sides for doc in side}
        for side_name, side in zip(('train', 'test'), sides):
            for kind, data_of, ext in (('txt', texts, '.txt'), ('seg', seg_of, '.seg')):
                folder = os.path.join(args.out, kind, side_name, category)
                os.makedirs(folder, exist_ok=True)
                for doc in side:
                    with open(os.path.join(folder, titles[id(doc)] + ext), 'wb') as f:
                        f.write(data_of[id(doc)])
        print('make_corpus: %-15s %4d train %4d test' % (category, len(sides[0]), len(sides[1])))
    total_train = sum(len(s[0]) for s in parts.values())
    total_test = sum(len(s[1]) for s in parts.values())
    print('make_corpus: %d categories, %d documents (%d train, %d test) in %s'
          % (len(parts), total_train + total_test, total_train, total_test, args.out))
    if dropped:
        print('make_corpus: left out categories under %d documents: %s'
              % (args.min_docs, ', '.join('%s (%d)' % (c, sizes[c]) for c in dropped)))
    if missing:
        print('make_corpus: %d characters without a GBK form were written as "?"' % missing)
    return 0


if __name__ == '__main__':
    sys.exit(main())
