#!/usr/bin/python3
"""Runs one labelled corpus through the engine's pipeline (pipeline_bench)
and through a standard pipeline built from Debian's packages, and prints
both side by side: the time of the matching steps, and accuracy, macro-F1
and micro-F1 of the result.

    bench/compare_pipeline.py --corpus OUT [--format seg|txt] [--dim 2000]
        [--bench build/bench/pipeline_bench] [--home build] [--result DIR]
        [--repeat 3] [--classifier SVM|KNN] [--loss squared_hinge|hinge]
        [--workers N]

OUT is a folder written by bench/make_corpus.py. The standard pipeline:
words from jieba (raw ".txt" corpus) or from the ".seg" files, a count
matrix (DictVectorizer), chi-square selection of the best --dim features
(SelectKBest(chi2)), weights ln(1 + count) * idf scaled to unit length
(TfidfTransformer(sublinear_tf=True)), and one-against-the-rest linear
support-vector machines (LinearSVC, C = 1, by default with the squared hinge loss; --loss hinge
gives the problem the engine's learner solves). The engine runs chi-square with
--dim features and its linear support-vector machines (or k nearest
neighbours with --classifier KNN). Each pipeline runs --repeat times; the
table shows the fastest time of every step. Macro-F1 is the mean of the
per-category F1, micro-F1 the F1 of the pooled counts, for both. --workers
is handed to pipeline_bench (default: one per core); the standard pipeline
runs on one core.
"""

import argparse
import os
import re
import resource
import subprocess
import sys
import time

WORD = re.compile(r'[A-Za-z\u4e00-\u9fff]')

# Rows of the table: (row, engine steps summed, standard steps summed, after segmentation?)
ROWS = [
    ('preprocessing / segmentation', ['preprocess training', 'preprocess test'], ['segment'], False),
    ('feature index (reads training words)', ['feature index'], ['read training', 'index'], True),
    ('feature selection (chi-square)', ['feature selection'], ['selection'], True),
    ('vectors (train + test)', ['train.dat', 'test.dat'], ['read test', 'vectors'], True),
    ('classifier training + classification', ['classify (SVM)', 'classify (KNN)'], ['train', 'classify'], True),
    ('result', ['result.dat'], [], True),
]


def list_corpus(folder, ext):
    """(category, path) of every document, categories and files in sorted order."""
    docs = []
    for cat in sorted(os.listdir(folder)):
        cdir = os.path.join(folder, cat)
        if not os.path.isdir(cdir):
            continue
        for name in sorted(os.listdir(cdir)):
            if name.endswith(ext):
                docs.append((cat, os.path.join(cdir, name)))
    return docs


def read_seg(path):
    """The word counts of one ".seg" file ("word:count" lines, GBK)."""
    counts = {}
    with open(path, 'rb') as f:
        for line in f.read().decode('gbk', 'replace').splitlines():
            word, sep, count = line.partition(':')
            if word and word not in counts:
                try:
                    counts[word] = int(count) if sep else 0
                except ValueError:
                    counts[word] = 0
    return counts


def segment_txt(path):
    """The word counts of one raw GBK document, words by jieba."""
    import jieba
    with open(path, 'rb') as f:
        text = f.read().decode('gbk', 'replace')
    counts = {}
    for word in jieba.cut(text):
        if WORD.search(word):
            counts[word] = counts.get(word, 0) + 1
    return counts


def standard_pipeline(corpus, fmt, dim, classifier, loss='squared_hinge'):
    """Step times (seconds), labels and predictions of the standard pipeline."""
    from sklearn.feature_extraction import DictVectorizer
    from sklearn.feature_extraction.text import TfidfTransformer
    from sklearn.feature_selection import SelectKBest, chi2
    from sklearn.neighbors import KNeighborsClassifier
    from sklearn.svm import LinearSVC
    import jieba
    jieba.setLogLevel(60)
    jieba.initialize()

    ext = '.txt' if fmt == 'txt' else '.seg'
    base = os.path.join(corpus, fmt)
    train_docs = list_corpus(os.path.join(base, 'train'), ext)
    train_cats = sorted({c for c, _ in train_docs})
    test_docs = [(c, p) for c, p in list_corpus(os.path.join(base, 'test'), ext) if c in train_cats]
    times = {}

    def step(name, fn):
        start = time.perf_counter()
        value = fn()
        times[name] = time.perf_counter() - start
        return value

    if fmt == 'txt':
        train_words = step('segment', lambda: [segment_txt(p) for _, p in train_docs])
        test_words = [segment_txt(p) for _, p in test_docs]
    else:
        train_words = step('read training', lambda: [read_seg(p) for _, p in train_docs])
        test_words = step('read test', lambda: [read_seg(p) for _, p in test_docs])
    y_train = [train_cats.index(c) for c, _ in train_docs]
    y_test = [train_cats.index(c) for c, _ in test_docs]

    vectorizer = DictVectorizer()
    counts = step('index', lambda: vectorizer.fit_transform(train_words))
    selector = SelectKBest(chi2, k=min(dim, counts.shape[1]))
    step('selection', lambda: selector.fit(counts, y_train))
    tfidf = TfidfTransformer(sublinear_tf=True)

    def vectors():
        x_train = tfidf.fit_transform(selector.transform(counts))
        x_test = tfidf.transform(selector.transform(vectorizer.transform(test_words)))
        return x_train, x_test
    x_train, x_test = step('vectors', vectors)
    model = KNeighborsClassifier(n_neighbors=20, metric='cosine') if classifier == 'KNN' else LinearSVC(C=1.0, loss=loss, max_iter=20000)
    step('train', lambda: model.fit(x_train, y_train))
    predicted = step('classify', lambda: model.predict(x_test))
    return times, train_cats, y_test, list(predicted)


def scores(truth, predicted, k):
    """Accuracy, macro-F1 (mean per-category F1) and micro-F1."""
    tp, fp, fn = [0] * k, [0] * k, [0] * k
    for t, p in zip(truth, predicted):
        if t == p:
            tp[t] += 1
        else:
            fn[t] += 1
            if 0 <= p < k:
                fp[p] += 1

    def f1(a, b, c):
        return 2 * a / (2 * a + b + c) if a + b + c else 0.0
    accuracy = sum(tp) / len(truth) if truth else 0.0
    return accuracy, sum(f1(tp[c], fp[c], fn[c]) for c in range(k)) / k, f1(sum(tp), sum(fp), sum(fn))


def engine_pipeline(args):
    """Step times and the three scores from one run of pipeline_bench."""
    base = os.path.join(args.corpus, args.format)
    cmd = [args.bench, os.path.join(base, 'train'), os.path.join(base, 'test'), args.result,
           '--format', args.format, '--method', 'CHI', '--dim', str(args.dim), '--classifier', args.classifier,
           '--home', args.home] + (['--workers', str(args.workers)] if args.workers else [])
    out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout
    times, peaks, metrics = {}, {}, {}
    for line in out.splitlines():
        m = re.match(r'^(.{22}) +([\d.]+) s +cpu +[\d.]+ s +peak +([\d.]+) MiB$', line)
        if m:
            times[m.group(1).strip()] = float(m.group(2))
            peaks[m.group(1).strip()] = float(m.group(3))
        m = re.match(r'^(accuracy|macro-F1|micro-F1) ([\d.]+)$', line)
        if m:
            metrics[m.group(1)] = float(m.group(2))
    return times, peaks, (metrics.get('accuracy', 0.0), metrics.get('macro-F1', 0.0), metrics.get('micro-F1', 0.0))


def fastest(runs):
    best = {}
    for times in runs:
        for name, seconds in times.items():
            best[name] = min(seconds, best.get(name, seconds))
    return best


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--corpus', required=True)
    ap.add_argument('--format', choices=['seg', 'txt'], default='seg')
    ap.add_argument('--dim', type=int, default=2000)
    ap.add_argument('--classifier', choices=['SVM', 'KNN'], default='SVM')
    ap.add_argument('--bench', default=os.path.join(here, 'build', 'bench', 'pipeline_bench'))
    ap.add_argument('--home', default=os.path.join(here, 'build'), help='folder holding the segmenter "data"')
    ap.add_argument('--result', default='/tmp/zarvic-pipeline-result')
    ap.add_argument('--repeat', type=int, default=3)
    ap.add_argument('--loss', choices=['squared_hinge', 'hinge'], default='squared_hinge')
    ap.add_argument('--workers', type=int, default=0, help="pipeline_bench's workers (default: one per core)")
    args = ap.parse_args()

    engine_runs, engine_peak, engine_scores = [], 0.0, None
    for _ in range(args.repeat):
        times, peaks, engine_scores = engine_pipeline(args)
        engine_runs.append(times)
        engine_peak = max([engine_peak] + list(peaks.values()))
    standard_runs = []
    for _ in range(args.repeat):
        times, cats, truth, predicted = standard_pipeline(args.corpus, args.format, args.dim, args.classifier, args.loss)
        standard_runs.append(times)
    standard_scores = scores(truth, predicted, len(cats))
    standard_peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0
    eng, std = fastest(engine_runs), fastest(standard_runs)

    print(f'corpus {args.corpus} ({args.format}), chi-square, {args.dim} features, {args.classifier}'
          f'{"" if args.classifier == "KNN" else " (standard: LinearSVC " + args.loss + ")"}, fastest of {args.repeat} runs')
    print(f'{"step":40} {"engine s":>10} {"standard s":>11} {"ratio":>7}')
    total_e = total_s = 0.0
    for row, e_steps, s_steps, after_seg in ROWS:
        e = sum(eng.get(s, 0.0) for s in e_steps)
        s = sum(std.get(x, 0.0) for x in s_steps)
        if after_seg:
            total_e += e
            total_s += s
        ratio = f'{s / e:7.1f}' if e > 0 and s > 0 else '      -'
        print(f'{row:40} {e:10.3f} {s:11.3f} {ratio}')
    print(f'{"after segmentation, total":40} {total_e:10.3f} {total_s:11.3f} '
          f'{(total_s / total_e if total_e else 0):7.1f}')
    whole_e = sum(eng.get(s, 0.0) for _, steps, _, _ in ROWS for s in steps)
    whole_s = sum(std.get(x, 0.0) for _, _, steps, _ in ROWS for x in steps)
    print(f'{"whole road, total":40} {whole_e:10.3f} {whole_s:11.3f} '
          f'{(whole_s / whole_e if whole_e else 0):7.1f}')
    print(f'{"peak resident memory (MiB)":40} {engine_peak:10.1f} {standard_peak:11.1f}')
    for i, name in enumerate(['accuracy', 'macro-F1', 'micro-F1']):
        print(f'{name:40} {engine_scores[i]:10.4f} {standard_scores[i]:11.4f}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
