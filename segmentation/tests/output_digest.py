#!/usr/bin/python3
"""Checks that the segmenter still writes the same words.

    output_digest.py SEG_BENCH DATA_PARENT [--record | --print]

Segments two fixed samples through the facade (build/bench/seg_bench
--facade, one ".cla" word list per document, as preprocessing does) in
analysis modes 0 and 2, and compares a SHA-256 digest of the word lists with
the one recorded in output_digests.txt beside this script:

- "man": every Chinese manual page of manpages-zh (bench/make_seg_sample.py);
- "msg": the Simplified-Chinese message catalogues of the packages every
  Debian 12 system has (bash, coreutils, diffutils, dpkg, findutils, grep,
  sed, shadow, tar).

The words depend on the code and on the data folder DATA_PARENT/data, so the
recorded file names the data folder by a digest of the files the segmenter
reads, and the versions of the Debian packages it was built from (the
package lines of its "SOURCES.txt"). The check fails when any word list
differs, and when the data folder is not the recorded one although it was
built from the same package versions (a deliberate change of the data or of
the output records the digests again with --record, in the same commit).
Data built from other package versions (a machine with newer packages) and a
sample whose input text is not the recorded one are skipped with a message
saying which versions differ; when everything is skipped the exit status is 77.
"""

import hashlib
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'bench'))
import make_seg_sample  # noqa: E402

RECORD = os.path.join(HERE, 'output_digests.txt')
DATA_FILES = ('coreDict.dct', 'BigramDict.dct', 'lexical.ctx', 'stopwords.txt',
              'nr.dct', 'nr.ctx', 'ns.dct', 'ns.ctx', 'tr.dct', 'tr.ctx')
CATALOGUES = ('bash', 'coreutils', 'diffutils', 'dpkg', 'findutils', 'grep', 'sed', 'shadow', 'tar')
MODES = ('0', '2')
SKIPPED = 77


def digest_of(named_bytes):
    """SHA-256 over (name, length, bytes) of every item, in the given order."""
    h = hashlib.sha256()
    for name, data in named_bytes:
        h.update(b'%s\0%d\0' % (name.encode(), len(data)))
        h.update(data)
    return h.hexdigest()


def data_digest(data_dir):
    items = []
    for name in DATA_FILES:
        path = os.path.join(data_dir, name)
        if os.path.exists(path):
            with open(path, 'rb') as f:
                items.append((name, f.read()))
    return digest_of(items)


def built_from(data_dir):
    """Returns {package: version} from the package lines of SOURCES.txt."""
    path = os.path.join(data_dir, 'SOURCES.txt')
    if not os.path.exists(path):
        return {}
    with open(path, encoding='utf-8', errors='replace') as f:
        lines = f.read().splitlines()
    start = next((i + 1 for i, line in enumerate(lines) if line.startswith('Built by')), len(lines))
    packages = {}
    for line in lines[start:]:
        match = re.match(r'  (\S+) (.+?) \(', line)
        if not match:
            break
        packages[match.group(1)] = match.group(2)
    return packages


def data_mismatch(data_dir, data, recorded_data, sources, recorded_sources):
    """Returns (exit status, message) for a data folder that is not the recorded
    one: skipped when it was built from other package versions, else failed."""
    if sources and recorded_sources and sources != recorded_sources:
        changed = ', '.join('%s %s (recorded %s)' % (name, sources.get(name, 'absent'),
                                                     recorded_sources.get(name, 'absent'))
                            for name in sorted(set(sources) | set(recorded_sources))
                            if sources.get(name) != recorded_sources.get(name))
        return SKIPPED, ('skipped: the data folder %s was built from other package versions than the '
                         'digests were recorded with: %s; its words cannot be compared with the recorded ones'
                         % (data_dir, changed))
    return 1, ('the data folder %s is not the one the digests were recorded with, although it was built '
               'from the same package versions\n  recorded data=%s\n  this     data=%s\n'
               'a deliberate change of the data records them again: %s SEG_BENCH DATA_PARENT --record'
               % (data_dir, recorded_data, data, sys.argv[0]))


def samples():
    """Yields (sample name, [(title, GBK bytes)])."""
    yield 'man', [(title, make_seg_sample.gbk_bytes(text)) for title, text in make_seg_sample.man_documents()]
    wanted = set(CATALOGUES)
    yield 'msg', [(title, make_seg_sample.gbk_bytes(text))
                  for title, text in make_seg_sample.message_catalogues() if title in wanted]


def segment(seg_bench, data_parent, documents, mode, scratch):
    """Segments the documents in `mode`; returns (words, digest of the word lists)."""
    text_dir = os.path.join(scratch, 'text')
    out_dir = os.path.join(scratch, 'out%s' % mode)
    os.makedirs(text_dir, exist_ok=True)
    os.makedirs(out_dir, exist_ok=True)
    for title, data in documents:
        with open(os.path.join(text_dir, title + '.txt'), 'wb') as f:
            f.write(data)
    run = subprocess.run([seg_bench, data_parent, text_dir, out_dir, '--facade', mode],
                         capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit('seg_bench failed: %s' % run.stderr.strip())
    words = next(line.split('words=')[1] for line in run.stdout.splitlines() if 'words=' in line)
    lists = []
    for name in sorted(os.listdir(out_dir)):
        with open(os.path.join(out_dir, name), 'rb') as f:
            lists.append((name, f.read()))
    return int(words), digest_of(lists)


def read_record():
    """Returns the recorded data digest, the packages it was built from and
    {(sample, mode): (input, words, digest)}."""
    data, sources, lines = None, {}, {}
    if not os.path.exists(RECORD):
        return data, sources, lines
    with open(RECORD) as f:
        for line in f:
            if line.startswith('built_from='):
                sources = dict(p.split('=', 1) for p in line.split('=', 1)[1].strip().split(','))
                continue
            fields = dict(field.split('=', 1) for field in line.split() if '=' in field)
            if 'data' in fields:
                data = fields['data']
            elif 'sample' in fields:
                lines[(fields['sample'], fields['mode'])] = (fields['input'], int(fields['words']), fields['digest'])
    return data, sources, lines


def write_record(data, sources, results):
    with open(RECORD, 'w') as f:
        f.write('# Word-list digests of the segmenter (segmentation/tests/output_digest.py --record).\n'
                '# They hold for this data folder only: the digest of its files the segmenter reads.\n')
        f.write('data=%s\n' % data)
        if sources:
            f.write('built_from=%s\n' % ','.join('%s=%s' % item for item in sorted(sources.items())))
        for (sample, mode), (source, words, digest) in sorted(results.items()):
            f.write('sample=%s mode=%s input=%s words=%d digest=%s\n' % (sample, mode, source, words, digest))


def main():
    args = sys.argv[1:]
    action = args.pop()[2:] if args and args[-1] in ('--record', '--print') else 'check'
    if len(args) != 2:
        sys.exit(__doc__)
    seg_bench, data_parent = args
    data_dir = os.path.join(data_parent, 'data')
    if not os.path.exists(os.path.join(data_dir, 'coreDict.dct')):
        print('no data folder at %s: nothing to check' % data_dir)
        return SKIPPED
    data, sources = data_digest(data_dir), built_from(data_dir)
    recorded_data, recorded_sources, recorded = read_record()
    if action == 'check' and data != recorded_data:
        status, message = data_mismatch(data_dir, data, recorded_data, sources, recorded_sources)
        print(message)
        return status

    results, failures, checked = {}, 0, 0
    with tempfile.TemporaryDirectory(prefix='seg_digest_') as scratch:
        for sample, documents in samples():
            source = digest_of(documents)
            for mode in MODES:
                key = (sample, mode)
                if action == 'check' and (key not in recorded or recorded[key][0] != source):
                    print('skipped sample=%s mode=%s: its input text is not the recorded one' % key)
                    continue
                words, digest = segment(seg_bench, data_parent, documents, mode, os.path.join(scratch, sample))
                results[key] = (source, words, digest)
                print('sample=%s mode=%s input=%s words=%d digest=%s' % (sample, mode, source, words, digest))
                if action == 'check':
                    checked += 1
                    if recorded[key][1:] != (words, digest):
                        failures += 1
                        print('  DIFFERS from the recorded words=%d digest=%s' % recorded[key][1:])
    print('data=%s' % data)
    if action == 'record':
        write_record(data, sources, results)
        print('recorded in %s' % RECORD)
        return 0
    if action == 'print':
        return 0
    if failures:
        print('%d word-list digests differ: the segmenter writes other words than before' % failures)
        return 1
    return 0 if checked else SKIPPED


if __name__ == '__main__':
    sys.exit(main())
