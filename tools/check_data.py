#!/usr/bin/python3
"""Checks a segmenter data folder.

    tools/check_data.py [--skip-missing] DATA_FOLDER

Reads "coreDict.dct", "BigramDict.dct", "lexical.ctx", "stopwords.txt" and,
when present, the recognizer pairs "nr", "ns" and "tr" (".dct" and ".ctx"),
and checks what the segmenter relies on without checking it itself: the
exact layout and size of every file, the order of the keys and tags inside
each block, the entries the segmenter looks up (sentence markers, class
words, every GB2312 hanzi), tag 3 on every word pair, and that every tag of
the core dictionary is a symbol of "lexical.ctx". Prints one line per fault
and exits with status 1 when there is any, else prints a summary and exits 0.
With --skip-missing a folder without "coreDict.dct" exits with status 77.
"""

import os
import struct
import sys

from dct_writer import (BLOCK_COUNT, DELIMITER_BLOCK, MAX_ENTRIES_PER_WORD, MAX_KEY_BYTES,
                        split_key, tag_name)

START, END = '始##始', '末##末'
CLASS_WORDS = ('未##数', '未##时', '未##串', '未##人', '未##地')
START_TAG, END_TAG, CLASS_ENTRY_TAG, BIGRAM_TAG = 1, 4, 2, 3
POS_SPECIAL_SYMBOLS = (0, 1, 4)
ROLE_SYMBOLS = (100, 101)
ROLE_SPLIT_TAG = 44
MAX_STOPWORD_BYTES = 259


class FormatError(Exception):
    """A file does not follow its binary layout."""


def block_head(block):
    """Returns the GBK bytes of the first character filed as `block`
    (empty for the delimiter block)."""
    if block == DELIMITER_BLOCK:
        return b''
    return bytes((0xB0 + block // 94, 0xA1 + block % 94))


def read_dct(data):
    """Parses a ".dct" file's bytes into 6768 lists of (freq, tag, key);
    raises FormatError when the layout is broken."""
    blocks = []
    pos = 0
    size = len(data)
    for block in range(BLOCK_COUNT):
        if pos + 4 > size:
            raise FormatError('ends inside block %d' % block)
        (count,) = struct.unpack_from('<i', data, pos)
        pos += 4
        if count < 0:
            raise FormatError('block %d has a negative count %d' % (block, count))
        entries = []
        for number in range(count):
            if pos + 12 > size:
                raise FormatError('ends inside entry %d of block %d' % (number, block))
            freq, length, tag = struct.unpack_from('<iii', data, pos)
            pos += 12
            if length < 0 or pos + length > size:
                raise FormatError('entry %d of block %d has a bad length %d' % (number, block, length))
            entries.append((freq, tag, data[pos:pos + length]))
            pos += length
        blocks.append(entries)
    if pos != size:
        raise FormatError('%d bytes after the last block' % (size - pos))
    return blocks


def dct_words(blocks):
    """Returns {GBK word: {tag: freq}} of parsed blocks."""
    words = {}
    for block, entries in enumerate(blocks):
        head = block_head(block)
        for freq, tag, key in entries:
            words.setdefault(head + key, {})[tag] = freq
    return words


def check_dct_blocks(blocks):
    """Returns the faults of parsed blocks: keys and tags out of order or
    repeated, keys too long, words filed in the wrong block or with more
    than 20 tags, entries in the unused cells."""
    faults = []
    for block, entries in enumerate(blocks):
        head = block_head(block)
        if DELIMITER_BLOCK < block < DELIMITER_BLOCK + 5 and entries:
            faults.append('block %d is an unused cell but has entries' % block)
        previous = None
        run = 0
        for freq, tag, key in entries:
            word = head + key
            if len(key) > MAX_KEY_BYTES:
                faults.append('block %d: key %r is %d bytes long' % (block, key, len(key)))
            place = split_key(word)
            if place is None or place[0] != block:
                faults.append('block %d: word %r belongs elsewhere' % (block, word))
            try:
                word.decode('gbk')
            except UnicodeDecodeError:
                faults.append('block %d: word %r is not GBK text' % (block, word))
            if previous is not None:
                if (key, tag) <= previous:
                    faults.append('block %d: %r tag %d is not above %r tag %d'
                                  % (block, key, tag, previous[0], previous[1]))
                run = run + 1 if key == previous[0] else 1
            else:
                run = 1
            if run == MAX_ENTRIES_PER_WORD + 1:
                faults.append('block %d: word %r has more than %d tags' % (block, word, MAX_ENTRIES_PER_WORD))
            previous = (key, tag)
        if len(faults) > 50:
            faults.append('... stopping after 50 faults')
            break
    return faults


def read_ctx(data):
    """Parses a ".ctx" file's bytes into (symbols, records), each record
    (key, total, freq list, transition rows); raises FormatError when the
    layout is broken."""
    if len(data) < 4:
        raise FormatError('shorter than its symbol count')
    (n,) = struct.unpack_from('<i', data, 0)
    if n <= 0:
        raise FormatError('symbol count %d' % n)
    record_size = 8 + 4 * n + 4 * n * n
    body = len(data) - 4 - 4 * n
    if body < 0 or body % record_size:
        raise FormatError('%d bytes do not hold %d symbols and whole records' % (len(data), n))
    symbols = list(struct.unpack_from('<%di' % n, data, 4))
    records = []
    pos = 4 + 4 * n
    while pos < len(data):
        key, total = struct.unpack_from('<ii', data, pos)
        freq = list(struct.unpack_from('<%di' % n, data, pos + 8))
        flat = struct.unpack_from('<%di' % (n * n), data, pos + 8 + 4 * n)
        rows = [list(flat[i * n:(i + 1) * n]) for i in range(n)]
        records.append((key, total, freq, rows))
        pos += record_size
    return symbols, records


def transition_probability(symbols, record, cur, prev):
    """The tagger's smoothed P(cur | prev) from the first record:
    0.1·F(prev)/total + 0.9·c(prev,cur)/F(prev), or 1e-6 when a tag is no
    symbol, F(prev) is 0 or the pair count is 0."""
    if cur not in symbols or prev not in symbols:
        return 0.000001
    _, total, freq, rows = record
    p, c = symbols.index(prev), symbols.index(cur)
    if freq[p] == 0 or rows[p][c] == 0:
        return 0.000001
    return 0.1 * freq[p] / total + 0.9 * rows[p][c] / freq[p]


def check_ctx(symbols, records):
    """Returns the faults of a parsed ".ctx": symbols not ascending, no
    record, negative values, a row whose counts exceed its tag frequency."""
    faults = []
    if any(a >= b for a, b in zip(symbols, symbols[1:])):
        faults.append('symbols are not strictly ascending')
    if not records:
        return faults + ['holds no record']
    _, total, freq, rows = records[0]
    if total <= 0:
        faults.append('total %d' % total)
    if min(freq) < 0 or min(min(r) for r in rows) < 0:
        faults.append('negative frequency or count')
    for i, row in enumerate(rows):
        if freq[i] > 0 and sum(row) > freq[i] * 1.01 + len(row):
            faults.append('row %s counts %d transitions for frequency %d'
                          % (tag_name(symbols[i]), sum(row), freq[i]))
    return faults


def _load(folder, name, reader, faults):
    path = os.path.join(folder, name)
    try:
        with open(path, 'rb') as f:
            data = f.read()
        return reader(data), len(data)
    except OSError as e:
        faults.append('%s: cannot be read (%s)' % (name, e.strerror))
    except FormatError as e:
        faults.append('%s: %s' % (name, e))
    return None, 0


def _gb2312_hanzi():
    for lead in range(0xB0, 0xF8):
        for second in range(0xA1, 0xFF):
            raw = bytes((lead, second))
            try:
                raw.decode('gb2312')
            except UnicodeDecodeError:
                continue
            yield raw


def check_core(words, symbols):
    """Faults of the core dictionary's content."""
    faults = []
    gbk = lambda s: s.encode('gbk')
    if words.get(gbk(START), {}).get(START_TAG, 0) <= 0:
        faults.append('coreDict.dct: %s lacks tag 1 with a frequency' % START)
    if words.get(gbk(END), {}).get(END_TAG, 0) <= 0:
        faults.append('coreDict.dct: %s lacks tag 4 with a frequency' % END)
    for word in CLASS_WORDS:
        if words.get(gbk(word), {}).get(CLASS_ENTRY_TAG, 0) <= 0:
            faults.append('coreDict.dct: class word %s lacks tag 2 with a frequency' % word)
    missing = [raw for raw in _gb2312_hanzi() if raw not in words]
    if missing:
        faults.append('coreDict.dct: %d GB2312 hanzi are missing, first %s'
                      % (len(missing), missing[0].decode('gbk')))
    if symbols is not None:
        used = {t for tags in words.values() for t in tags} - {CLASS_ENTRY_TAG}
        absent = sorted(used - set(symbols))
        if absent:
            faults.append('lexical.ctx lacks the core tags %s' % ', '.join(tag_name(t) for t in absent[:10]))
        absent = [t for t in POS_SPECIAL_SYMBOLS if t not in symbols]
        if absent:
            faults.append('lexical.ctx lacks the symbols %s' % ', '.join(map(str, absent)))
    return faults


def check_bigrams(words, core_words):
    """Faults of the word-pair dictionary's content."""
    faults = []
    for word, tags in words.items():
        left, at, _ = word.partition(b'@')
        if set(tags) != {BIGRAM_TAG}:
            faults.append('BigramDict.dct: %r has tags %s, not only 3' % (word, sorted(tags)))
        elif not at:
            faults.append('BigramDict.dct: %r has no "@"' % word)
        elif core_words is not None and left not in core_words:
            faults.append('BigramDict.dct: %r begins with a word the core lacks' % word)
        elif tags[BIGRAM_TAG] <= 0:
            faults.append('BigramDict.dct: %r has count %d' % (word, tags[BIGRAM_TAG]))
        if len(faults) > 20:
            break
    return faults


def check_stopwords(data):
    """Faults of "stopwords.txt"; returns (faults, word count)."""
    try:
        text = data.decode('gbk')
    except UnicodeDecodeError as e:
        return ['stopwords.txt: not GBK text (byte %d)' % e.start], 0
    words = text.split()
    faults = ['stopwords.txt: %r is longer than %d bytes' % (w, MAX_STOPWORD_BYTES)
              for w in words if len(w.encode('gbk')) > MAX_STOPWORD_BYTES]
    if not words:
        faults.append('stopwords.txt: holds no word')
    return faults, len(words)


def check_folder(folder):
    """Checks every file of a data folder; returns (faults, summary lines)."""
    faults, summary = [], []
    core, core_size = _load(folder, 'coreDict.dct', read_dct, faults)
    bigram, bigram_size = _load(folder, 'BigramDict.dct', read_dct, faults)
    lexical, lexical_size = _load(folder, 'lexical.ctx', read_ctx, faults)
    symbols = None
    if lexical is not None:
        symbols = lexical[0]
        faults += ['lexical.ctx: ' + f for f in check_ctx(*lexical)]
        summary.append('lexical.ctx: %d symbols, %d records, %d bytes'
                       % (len(symbols), len(lexical[1]), lexical_size))
    core_words = None
    if core is not None:
        faults += ['coreDict.dct: ' + f for f in check_dct_blocks(core)]
        core_words = dct_words(core)
        faults += check_core(core_words, symbols)
        summary.append('coreDict.dct: %d words, %d entries, %d bytes'
                       % (len(core_words), sum(map(len, core)), core_size))
    if bigram is not None:
        faults += ['BigramDict.dct: ' + f for f in check_dct_blocks(bigram)]
        faults += check_bigrams(dct_words(bigram), core_words)
        summary.append('BigramDict.dct: %d pairs, %d bytes' % (sum(map(len, bigram)), bigram_size))
    try:
        with open(os.path.join(folder, 'stopwords.txt'), 'rb') as f:
            stop_faults, count = check_stopwords(f.read())
        faults += stop_faults
        summary.append('stopwords.txt: %d words' % count)
    except OSError as e:
        faults.append('stopwords.txt: cannot be read (%s)' % e.strerror)
    for base in ('nr', 'ns', 'tr'):
        present = [os.path.exists(os.path.join(folder, base + ext)) for ext in ('.dct', '.ctx')]
        if not any(present):
            continue
        if not all(present):
            faults.append('%s: only one of %s.dct and %s.ctx is present' % (base, base, base))
            continue
        roles, _ = _load(folder, base + '.dct', read_dct, faults)
        table, _ = _load(folder, base + '.ctx', read_ctx, faults)
        if roles is not None:
            faults += ['%s.dct: %s' % (base, f) for f in check_dct_blocks(roles)]
        if table is not None:
            faults += ['%s.ctx: %s' % (base, f) for f in check_ctx(*table)]
            absent = [t for t in ROLE_SYMBOLS if t not in table[0]]
            if absent:
                faults.append('%s.ctx lacks the symbols %s' % (base, ', '.join(map(str, absent))))
        if roles is not None and table is not None:
            used = {t for entries in roles for _, t, _ in entries} - {ROLE_SPLIT_TAG}
            absent = sorted(used - set(table[0]))
            if absent:
                faults.append('%s.ctx lacks the roles %s' % (base, ', '.join(map(str, absent[:10]))))
        summary.append('%s: role dictionary and statistics present' % base)
    return faults, summary


SKIPPED = 77     # exit status with --skip-missing when there is no data folder


def main(argv=None):
    argv = sys.argv[1:] if argv is None else argv
    skip_missing = argv[:1] == ['--skip-missing']
    if skip_missing:
        argv = argv[1:]
    if len(argv) != 1:
        print('usage: check_data.py [--skip-missing] DATA_FOLDER', file=sys.stderr)
        return 2
    if skip_missing and not os.path.exists(os.path.join(argv[0], 'coreDict.dct')):
        print('check_data: no data folder at %s' % argv[0])
        return SKIPPED
    faults, summary = check_folder(argv[0])
    for fault in faults:
        print('check_data: ' + fault)
    if faults:
        return 1
    for line in summary:
        print('check_data: ' + line)
    return 0


if __name__ == '__main__':
    sys.exit(main())
