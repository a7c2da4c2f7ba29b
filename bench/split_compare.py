#!/usr/bin/python3
"""Times the splitter beside cp -r of the same dataset, in one run.

    bench/split_compare.py DATASET [--work DIR] [--repeat 5] [--count TRAIN TEST]
                           [--bench build/bench/split_bench]

Each round copies DATASET with `cp -r`, splits it with the core library
(split_bench) and splits it through the program's window (split_bench
--window; offscreen unless DISPLAY is set), in an order that turns from
round to round; the outputs are removed and the disks synced between runs,
untimed. Prints the median wall time and the median CPU time (user + system)
of each, and their ratios to cp -r. The machine may be shared: the CPU times
vary less than the wall times.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def timed(command, env):
    """Runs `command`; returns (wall seconds, CPU seconds, its output)."""
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    output = process.stdout.read().decode('utf-8', errors='replace')
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit('split_compare: %s failed:\n%s' % (' '.join(command), output))
    return wall, usage.ru_utime + usage.ru_stime, output


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('dataset')
    parser.add_argument('--work', default='/tmp/split-compare')
    parser.add_argument('--repeat', type=int, default=5)
    parser.add_argument('--count', nargs=2, type=int, metavar=('TRAIN', 'TEST'))
    parser.add_argument('--bench', default=os.path.join(ROOT, 'build', 'bench', 'split_bench'))
    args = parser.parse_args()
    env = dict(os.environ)
    if not env.get('DISPLAY'):
        env['QT_QPA_PLATFORM'] = 'offscreen'
    extra = ['--count', str(args.count[0]), str(args.count[1])] if args.count else []
    target = os.path.join(args.work, 'out')
    runs = {
        'cp -r': ['cp', '-r', args.dataset, target],
        'split (core)': [args.bench, args.dataset, target] + extra,
        'split (window)': [args.bench, args.dataset, target, '--window'] + extra,
    }
    names = list(runs)
    walls = {name: [] for name in names}
    cpus = {name: [] for name in names}
    last = {}
    for round_number in range(args.repeat):
        for name in names[round_number % 3:] + names[:round_number % 3]:
            shutil.rmtree(args.work, ignore_errors=True)
            os.makedirs(args.work)
            subprocess.run(['sync'], check=True)
            wall, cpu, output = timed(runs[name], env)
            walls[name].append(wall)
            cpus[name].append(cpu)
            last[name] = output.strip().splitlines()
    shutil.rmtree(args.work, ignore_errors=True)
    base_wall = statistics.median(walls['cp -r'])
    base_cpu = statistics.median(cpus['cp -r'])
    print('%-16s %10s %8s %10s %8s' % ('', 'wall s', 'x cp', 'CPU s', 'x cp'))
    for name in names:
        wall = statistics.median(walls[name])
        cpu = statistics.median(cpus[name])
        print('%-16s %10.2f %8.2f %10.2f %8.2f' % (name, wall, wall / base_wall, cpu, cpu / base_cpu))
    for name in names[1:]:
        print('%s: %s' % (name, ' | '.join(last.get(name, []))))


if __name__ == '__main__':
    main()
