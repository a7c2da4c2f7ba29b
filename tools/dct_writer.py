#!/usr/bin/python3
"""Writes the segmenter's ".dct" dictionary files.

A ".dct" file is 6768 blocks, one per GB2312 hanzi cell (rows B0..F7, cells
A1..FE), in cell order; cell D7FA (block 3755), unused by GB2312, holds the
words that begin with a delimiter. Each block is a little-endian int32 count
followed by that many entries (int32 frequency, int32 key length, int32 tag,
key bytes). A word is filed under its first character and stored without it;
in the delimiter block it is stored whole. Inside a block the keys ascend as
unsigned bytes (a prefix first) and, for one key, the tags ascend as signed
integers: the reader relies on that order and never sorts.

Used as a program it turns lines "word tag freq" into a ".dct" file:

    tools/dct_writer.py words.txt out.dct [--encoding gbk]

The tag is one or two lowercase letters (coded as first*256 + second) or a
decimal integer (negative allowed); lines that are empty or start with "#"
are skipped. The program exits with status 2 and a message on bad input.
"""

import argparse
import re
import struct
import sys

BLOCK_COUNT = 6768
DELIMITER_BLOCK = 3755
MAX_KEY_BYTES = 99      # a key must be shorter than 100 bytes
MAX_ENTRIES_PER_WORD = 20
ASCII_DELIMITERS = b'"!,.?()[]{}+='
INT32_MIN, INT32_MAX = -2**31, 2**31 - 1

_TAG_LETTERS = re.compile(r'[a-z]{1,2}')
_TAG_NUMBER = re.compile(r'-?[0-9]+')


def tag_code(tag):
    """Returns the int32 code of a tag given as one or two lowercase letters,
    as an int, or as a decimal string; raises ValueError otherwise."""
    if isinstance(tag, int):
        code = tag
    elif _TAG_LETTERS.fullmatch(tag):
        code = ord(tag[0]) * 256 + (ord(tag[1]) if len(tag) == 2 else 0)
    elif _TAG_NUMBER.fullmatch(tag):
        code = int(tag)
    else:
        raise ValueError('bad tag %r: one or two lowercase letters or an integer' % (tag,))
    if not INT32_MIN <= code <= INT32_MAX:
        raise ValueError('tag %r does not fit 32 bits' % (tag,))
    return code


def tag_name(code):
    """Returns the letters of a one- or two-letter tag code, else the number."""
    hi, lo = divmod(code, 256)
    if 0x61 <= hi <= 0x7A and (lo == 0 or 0x61 <= lo <= 0x7A):
        return chr(hi) + (chr(lo) if lo else '')
    return str(code)


def is_fullwidth_alnum(second):
    """True for the second byte of a full-width digit or Latin letter (lead A3)."""
    return 0xB0 <= second <= 0xB9 or 0xC1 <= second <= 0xDA or 0xE1 <= second <= 0xFA


def split_key(word):
    """Returns (block, key) for GBK bytes `word`, or None when the word cannot
    be stored: its first character is neither a GB2312 hanzi nor a delimiter."""
    if not word:
        return None
    lead = word[0]
    if 0xB0 <= lead <= 0xF7:
        if len(word) < 2 or not 0xA1 <= word[1] <= 0xFE:
            return None
        return (lead - 0xB0) * 94 + (word[1] - 0xA1), word[2:]
    if lead in ASCII_DELIMITERS:
        return DELIMITER_BLOCK, word
    if len(word) >= 2 and (lead == 0xA1 or (lead == 0xA3 and not is_fullwidth_alnum(word[1]))):
        return DELIMITER_BLOCK, word
    return None


def to_gbk(word):
    """Returns `word` (str or bytes) as GBK bytes; raises ValueError when a
    character has no GBK form."""
    if isinstance(word, bytes):
        return word
    try:
        return word.encode('gbk')
    except UnicodeEncodeError:
        raise ValueError('word %r has no GBK form' % (word,)) from None


class DctBuilder:
    """Collects (word, tag, frequency) entries and writes them as a ".dct"
    file in the reader's order."""

    def __init__(self):
        self._words = {}    # GBK bytes -> {tag code: frequency}

    def add(self, word, tag, freq, accumulate=False):
        """Adds an entry. With `accumulate` the frequency is added to an
        existing entry of the same word and tag; otherwise a repeated entry is
        an error. Raises ValueError for a word that cannot be stored, a key of
        100 bytes or more, a 21st tag of one word, or a value outside int32."""
        raw = to_gbk(word)
        if raw != raw.strip(b' \t\r\n') or not raw:
            raise ValueError('word %r is empty or has surrounding white space' % (word,))
        place = split_key(raw)
        if place is None:
            raise ValueError('word %r does not begin with a GB2312 hanzi or a delimiter' % (word,))
        if len(place[1]) > MAX_KEY_BYTES:
            raise ValueError('word %r: key of %d bytes is too long' % (word, len(place[1])))
        code = tag_code(tag)
        tags = self._words.setdefault(raw, {})
        if code in tags:
            if not accumulate:
                raise ValueError('word %r has tag %s twice' % (word, tag_name(code)))
            freq += tags[code]
        elif len(tags) >= MAX_ENTRIES_PER_WORD:
            raise ValueError('word %r has more than %d tags' % (word, MAX_ENTRIES_PER_WORD))
        if not INT32_MIN <= freq <= INT32_MAX:
            raise ValueError('word %r: frequency %d does not fit 32 bits' % (word, freq))
        tags[code] = freq

    def __contains__(self, word):
        return to_gbk(word) in self._words

    def __len__(self):
        return sum(len(t) for t in self._words.values())

    def tags_of(self, word):
        """Returns {tag code: frequency} of `word` (empty when absent)."""
        return dict(self._words.get(to_gbk(word), {}))

    def words(self):
        """Yields (GBK word, {tag: frequency}) for every word, unordered."""
        return iter(self._words.items())

    def blocks(self):
        """Returns the 6768 blocks, each a sorted list of (key, tag, freq)."""
        blocks = [[] for _ in range(BLOCK_COUNT)]
        for raw, tags in self._words.items():
            block, key = split_key(raw)
            for code, freq in tags.items():
                blocks[block].append((key, code, freq))
        for entries in blocks:
            entries.sort(key=lambda e: (e[0], e[1]))
        return blocks

    def to_bytes(self):
        """Returns the file's content."""
        out = bytearray()
        for entries in self.blocks():
            out += struct.pack('<i', len(entries))
            for key, code, freq in entries:
                out += struct.pack('<iii', freq, len(key), code)
                out += key
        return bytes(out)

    def write(self, path):
        """Writes the file to `path`."""
        with open(path, 'wb') as f:
            f.write(self.to_bytes())


def read_word_lines(lines):
    """Parses "word tag freq" lines into a DctBuilder; raises ValueError with
    the line number on a bad line."""
    builder = DctBuilder()
    for number, line in enumerate(lines, 1):
        text = line.strip()
        if not text or text.startswith('#'):
            continue
        fields = text.split()
        try:
            if len(fields) != 3:
                raise ValueError('expected "word tag freq"')
            builder.add(fields[0], fields[1], int(fields[2]))
        except ValueError as e:
            raise ValueError('line %d: %s' % (number, e)) from None
    return builder


def convert_file(program, source, encoding, parse, output):
    """Runs one conversion of the command-line writers: parses the text file
    `source` with `parse` (lines -> builder) and writes the builder's bytes
    to `output`. Returns 0, or 2 after a message on bad input or I/O."""
    try:
        with open(source, encoding=encoding) as f:
            data = parse(f).to_bytes()
    except (OSError, UnicodeDecodeError, ValueError) as e:
        print('%s: %s: %s' % (program, source, e), file=sys.stderr)
        return 2
    try:
        with open(output, 'wb') as f:
            f.write(data)
    except OSError as e:
        print('%s: %s' % (program, e), file=sys.stderr)
        return 2
    return 0


def main(argv=None):
    parser = argparse.ArgumentParser(description='Writes a .dct dictionary from lines "word tag freq".')
    parser.add_argument('words', help='text file of "word tag freq" lines')
    parser.add_argument('output', help='the .dct file to write')
    parser.add_argument('--encoding', default='utf-8', help='encoding of the word file (default utf-8)')
    args = parser.parse_args(argv)
    return convert_file('dct_writer', args.words, args.encoding, read_word_lines, args.output)


if __name__ == '__main__':
    sys.exit(main())
