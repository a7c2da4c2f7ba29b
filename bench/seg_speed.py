#!/usr/bin/python3
"""The segmenter's speed beside jieba's and friso's on the same documents.

    seg_speed.py TEXT_DIR [--build BUILD] [--repeat N]

TEXT_DIR holds GBK ".txt" documents (bench/make_seg_sample.py writes them).
In one run, one after another and N times each (default 3, the fastest
kept), single-threaded:

- jieba: jieba.lcut (HMM on) over the documents decoded from GBK, after
  jieba's start-up (its dictionary loading is not counted);
- friso: build/bench/friso_driver over libfriso with Debian's GBK
  dictionaries and its packaged settings (complex mode, names on), when
  libfriso-dev was installed at build time; its start-up is not counted;
- ours: build/bench/seg_bench --facade 0 and --facade 2, preprocessing's
  calls of the segmenter (LoadData, one ".cla" per document, FreeData), the
  loading of the data folder counted.

Throughput is MB of GBK input per second of processor time (the machine is
shared, so the wall clock also counts other programs' time; it is printed
too). The ratios are ours to jieba's; the last line is
"ratio_mode2=... ratio_mode0=...".
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FRISO_INI = '/etc/friso/friso.ini'
FRISO_GBK_DICT = '/usr/share/friso/dict/GBK/'

JIEBA = r'''
import os, sys, time
import jieba
jieba.setLogLevel(60)
jieba.initialize()
folder = sys.argv[1]
texts = []
for name in sorted(os.listdir(folder)):
    if name.endswith('.txt'):
        with open(os.path.join(folder, name), 'rb') as f:
            texts.append(f.read().decode('gbk', errors='replace'))
wall, cpu = time.perf_counter(), time.process_time()
words = sum(len(jieba.lcut(text, HMM=True)) for text in texts)
print('words=%d seconds=%.3f cpu_seconds=%.3f' % (words, time.perf_counter() - wall, time.process_time() - cpu))
'''


def fields(text):
    return dict(re.findall(r'(\w+)=([0-9.]+)', text))


def run(command, out=None):
    if out:
        # A fresh folder each time: rewriting files of the same names would
        # count the file system's flushing of replaced files.
        shutil.rmtree(out, ignore_errors=True)
        os.makedirs(out)
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit('%s failed: %s' % (command[0], done.stderr.strip()))
    return fields(done.stdout)


def friso_ini(scratch):
    """Debian's friso settings with the GBK dictionaries; None when friso is not installed."""
    if not os.path.exists(FRISO_INI) or not os.path.isdir(FRISO_GBK_DICT):
        return None
    with open(FRISO_INI) as f:
        lines = f.read().splitlines()
    path = os.path.join(scratch, 'friso.ini')
    with open(path, 'w') as f:
        for line in lines:
            if line.startswith('friso.charset'):
                line = 'friso.charset = 1'
            elif line.startswith('friso.lex_dir'):
                line = 'friso.lex_dir = ' + FRISO_GBK_DICT
            f.write(line + '\n')
    return path


def contenders(text_dir, build, scratch):
    """(name, command, seconds key, cpu key, output folder) of every segmenter present."""
    seg_bench = os.path.join(build, 'bench', 'seg_bench')
    out = os.path.join(scratch, 'out')
    found = [('jieba', ['/usr/bin/python3', '-c', JIEBA, text_dir], 'seconds', 'cpu_seconds', None)]
    driver = os.path.join(build, 'bench', 'friso_driver')
    ini = friso_ini(scratch)
    if os.path.exists(driver) and ini:
        found.append(('friso', [driver, ini, text_dir], 'seconds', 'cpu_seconds', None))
    else:
        print('friso: not measured (needs Debian\'s friso and libfriso-dev when building)')
    for mode in ('0', '2'):
        found.append(('mode' + mode, [seg_bench, build, text_dir, out, '--facade', mode],
                      'segment_seconds', 'segment_cpu_seconds', out))
    return found


def main():
    args = sys.argv[1:]
    build, repeat = os.path.join(ROOT, 'build'), 3
    while len(args) > 1 and args[-2] in ('--build', '--repeat'):
        if args[-2] == '--build':
            build = os.path.abspath(args[-1])
        else:
            repeat = max(1, int(args[-1]))
        args = args[:-2]
    if len(args) != 1:
        sys.exit(__doc__)
    text_dir = os.path.abspath(args[0])
    size = sum(os.path.getsize(os.path.join(text_dir, n)) for n in os.listdir(text_dir) if n.endswith('.txt'))
    megabytes = size / (1024.0 * 1024.0)

    best = {}
    with tempfile.TemporaryDirectory(prefix='seg_speed_') as scratch:
        runners = contenders(text_dir, build, scratch)
        for _ in range(repeat):
            for name, command, wall_key, cpu_key, out in runners:
                got = run(command, out)
                wall, cpu = float(got[wall_key]), float(got[cpu_key])
                if name not in best or cpu < best[name][1]:
                    best[name] = (wall, cpu, got.get('peak_memory_mb'))

    def throughput(name):
        return megabytes / best[name][1] if best[name][1] > 0 else 0.0

    print('input_mb=%.3f repeat=%d' % (megabytes, repeat))
    jieba = throughput('jieba')
    for name, _, _, _, _ in runners:
        wall, cpu, peak = best[name]
        print('%-6s cpu_seconds=%.3f seconds=%.3f mb_per_s=%.3f ratio_to_jieba=%.2f%s'
              % (name, cpu, wall, throughput(name), throughput(name) / jieba if jieba else 0.0,
                 ' peak_memory_mb=%s' % peak if peak else ''))
    print('ratio_mode2=%.2f ratio_mode0=%.2f' % (throughput('mode2') / jieba, throughput('mode0') / jieba))


if __name__ == '__main__':
    main()
