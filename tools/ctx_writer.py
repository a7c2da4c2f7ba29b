#!/usr/bin/python3
"""Writes the segmenter's ".ctx" tag-context files.

A ".ctx" file is little-endian int32 values: the symbol count n, the n tag
symbols in ascending order, then records until the end of the file, each
key, total, n tag frequencies and n*n transition counts (row = previous
tag, column = following tag), all in symbol order. The tagger reads only the
first record and takes P(cur | prev) = 0.1*F(prev)/total + 0.9*c(prev,cur)/F(prev).

Used as a program it turns a small text description into a ".ctx" file:

    tools/ctx_writer.py table.txt out.ctx

with lines
    symbols TAG...            the tag symbols (once, first)
    record KEY TOTAL          starts a record
    freq TAG VALUE            a tag frequency of the current record
    trans PREV CUR COUNT      a transition count of the current record
where a TAG is one or two lowercase letters or an integer. Values not given
are 0; "#" starts a comment line. Bad input exits with status 2.
"""

import argparse
import struct
import sys

from dct_writer import INT32_MAX, INT32_MIN, convert_file, tag_code, tag_name


def _check_int32(value, what):
    if not INT32_MIN <= value <= INT32_MAX:
        raise ValueError('%s %d does not fit 32 bits' % (what, value))
    return value


class CtxRecord:
    """One record: a key, a total, tag frequencies and transition counts,
    all keyed by tag code."""

    def __init__(self, key=0, total=0):
        self.key = key
        self.total = total
        self.freq = {}      # tag -> frequency
        self.trans = {}     # (prev tag, cur tag) -> count


class CtxBuilder:
    """Collects the symbols and records of a ".ctx" file and writes them."""

    def __init__(self, symbols):
        self.symbols = sorted({tag_code(s) for s in symbols})
        self._index = {s: i for i, s in enumerate(self.symbols)}
        self.records = []

    def add_record(self, key=0, total=0):
        """Appends and returns an empty record."""
        record = CtxRecord(_check_int32(key, 'key'), _check_int32(total, 'total'))
        self.records.append(record)
        return record

    def _position(self, tag):
        code = tag_code(tag)
        if code not in self._index:
            raise ValueError('tag %s is not among the symbols' % tag_name(code))
        return self._index[code]

    def to_bytes(self):
        """Returns the file's content; raises ValueError for a tag that is not
        a symbol or a value outside int32."""
        n = len(self.symbols)
        out = bytearray(struct.pack('<i', n))
        out += struct.pack('<%di' % n, *self.symbols)
        for record in self.records:
            freq = [0] * n
            for tag, value in record.freq.items():
                freq[self._position(tag)] = _check_int32(value, 'frequency')
            trans = [0] * (n * n)
            for (prev, cur), value in record.trans.items():
                trans[self._position(prev) * n + self._position(cur)] = _check_int32(value, 'count')
            out += struct.pack('<ii', record.key, record.total)
            out += struct.pack('<%di' % n, *freq)
            out += struct.pack('<%di' % (n * n), *trans)
        return bytes(out)

    def write(self, path):
        """Writes the file to `path`."""
        data = self.to_bytes()
        with open(path, 'wb') as f:
            f.write(data)


def read_table_lines(lines):
    """Parses the text description into a CtxBuilder; raises ValueError with
    the line number on a bad line."""
    builder = None
    record = None
    for number, line in enumerate(lines, 1):
        fields = line.split()
        if not fields or fields[0].startswith('#'):
            continue
        try:
            word, args = fields[0], fields[1:]
            if word == 'symbols':
                if builder is not None:
                    raise ValueError('symbols given twice')
                builder = CtxBuilder(args)
                continue
            if builder is None:
                raise ValueError('"symbols" must come first')
            if word == 'record' and len(args) == 2:
                record = builder.add_record(int(args[0]), int(args[1]))
            elif record is None:
                raise ValueError('"%s" before any "record"' % word)
            elif word == 'freq' and len(args) == 2:
                builder._position(args[0])
                record.freq[tag_code(args[0])] = int(args[1])
            elif word == 'trans' and len(args) == 3:
                builder._position(args[0])
                builder._position(args[1])
                record.trans[(tag_code(args[0]), tag_code(args[1]))] = int(args[2])
            else:
                raise ValueError('unknown or malformed line')
        except ValueError as e:
            raise ValueError('line %d: %s' % (number, e)) from None
    if builder is None:
        raise ValueError('no "symbols" line')
    return builder


def main(argv=None):
    parser = argparse.ArgumentParser(description='Writes a .ctx tag-context file from a text description.')
    parser.add_argument('table', help='text file with symbols/record/freq/trans lines')
    parser.add_argument('output', help='the .ctx file to write')
    args = parser.parse_args(argv)
    return convert_file('ctx_writer', args.table, 'utf-8', read_table_lines, args.output)


if __name__ == '__main__':
    sys.exit(main())
