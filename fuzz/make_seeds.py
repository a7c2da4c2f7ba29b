#!/usr/bin/python3
"""Writes the seed inputs of the fuzz targets: a few well-formed files of
every kind that a target reads, one folder per target.

    fuzz/make_seeds.py --out DIR

Every folder is written anew.
"""

import argparse
import os
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tools'))
from ctx_writer import CtxBuilder  # noqa: E402
from dct_writer import DctBuilder  # noqa: E402


def gbk(text):
    return text.encode('gbk')


def crlf(text):
    return gbk(text.replace('\n', '\r\n'))


def dictionaries():
    empty = DctBuilder()
    words = DctBuilder()
    for word, tag, freq in [('中国', 'ns', 5), ('中国', 'n', 2), ('人民', 'n', 9), ('的', 'u', 100),
                            ('确实', 'd', 3), ('未##数', -27904, 10), ('始##始', 1, 50), ('末##末', 4, 50),
                            ('，', 'w', 40), ('。', 'w', 40)]:
        words.add(word, tag, freq)
    bigrams = DctBuilder()
    bigrams.add('中国@人民', 0, 3)
    bigrams.add('始##始@中国', 0, 1)
    return {'empty.dct': empty.to_bytes(), 'words.dct': words.to_bytes(), 'bigrams.dct': bigrams.to_bytes()}


def tag_tables():
    none = CtxBuilder([])
    one = CtxBuilder(['n', 'v', 'w'])
    record = one.add_record(0, 100)
    record.freq.update({'n': 50, 'v': 30, 'w': 20})
    record.trans.update({('n', 'v'): 20, ('v', 'n'): 15, ('n', 'w'): 10, ('w', 'n'): 5})
    roles = CtxBuilder([1, 2, 3, 4, 5])
    record = roles.add_record(1, 10)
    record.freq.update({1: 4, 2: 3, 3: 3})
    record.trans.update({(1, 2): 3, (2, 3): 3})
    roles.add_record(2, 0)
    return {'none.ctx': none.to_bytes(), 'tags.ctx': one.to_bytes(), 'roles.ctx': roles.to_bytes()}


TEXTS = {
    'prose.txt': '他说的确实在理。中国人民站起来了！\n今天是2024年3月15日，天气很好。\n',
    'names.txt': '孙晓燕和周建国在北京结婚了，约翰·史密斯也来了。\n',
    'numbers.txt': '三分之一的人有１２３４个；百分之五十，第3名，—12.5%\n',
    'mixed.txt': 'Linux 系统的 ls 命令列出目录（directory）内容。\tversion 2.0\n',
    'punctuation.txt': '“你好”，《书》、【注】……——！？；：\n\n\n',
}

PARAMS = {
    'knn.dat': 'KNN # Classifier\n20 # Neighbor\n0 # Similarity\n',
    'svm-linear.dat': ('SVM # Classifier\n1 # Biased Hyperplane\n0 # Kernel Type\n0.001000 # Epsion\n'
                       '1 # Kernel Parameter -d\n1.000000 # Kernel Parameter -g\n'
                       '1.000000 # Kernel Parameter -s\n0.000000 # Kernel Parameter -c\n'),
    'svm-sigmoid.dat': ('SVM # Classifier\n1 # Biased Hyperplane\n3 # Kernel Type\n0.001000 # Epsion\n'
                        '3 # Kernel Parameter -d\n0.500000 # Kernel Parameter -g\n'
                        '1.000000 # Kernel Parameter -s\n-1.000000 # Kernel Parameter -c\n'),
    'svm-short.dat': 'SVM # Classifier\n0 # Biased Hyperplane\n2 # Kernel Type\n',
}

FSINFO = {'%s.dat' % m.lower(): '%s # FSMode\n24663 # Old Dimensionality\n2000 # New Dimensionality\n' % m
          for m in ('CHI', 'IG', 'MI', 'RS')}

CLASSES = {'two.txt': '0 a\n1 b\n', 'gbk.txt': '0 体育\n1 音乐 古典\n2 新闻\n', 'plain.txt': 'alone\n\n3\n'}

# The features of the fuzzed result folder's four training vectors, each
# held by three of them: idf ln(4 / 3).
FEATURES = {'two.txt': '0 甲 0.287682\n1 乙 0.287682\n', 'more.txt': '0 中国 0.287682\n1 人民 0.287682\n2 的 0.000000\n',
            'blanks.txt': '0 w o r d 0.287682\n1 乙 0.287682\n'}

# "train.dat" of that folder: as written, and as a load must refuse it.
LOADED_TRAINING = {
    'whole.dat': '1 1:0.600000 2:0.800000\n2 2:1.000000\n1 1:1.000000\n2 1:0.316228 2:0.948683\n',
    'half.dat': '1 1:0.600000 2:0.800000\n2 2:1.000000\n',
    'cut.dat': '1 1:0.600000 2:0.800000\n2 2:1.000000\n1 1:1.0',
    'empty.dat': '',
    'nan.dat': '1 1:0.600000 2:nan\n2 2:1.000000\n1 1:1.000000\n2 1:0.316228 2:0.948683\n',
    'labels.dat': '0 1:0.600000 2:0.800000\n2 2:1.000000\n1 1:1.000000\n3 1:0.316228 2:0.948683\n',
    'features.dat': '1 1:0.600000 4000000000:0.800000\n2 2:1.000000\n1 1:1.000000\n2 1:0.316228 3:0.948683\n',
}

SEGS = {'doc.seg': '甲:2\n乙:1\n中国:3\n', 'odd.seg': '乙\n:5\n丙:-2\n丁:99999999999\n甲:1:2\n'}

# Documents for the rough-set selection, separated by form feeds, with every
# kind of line end.
ROUGHSET = {
    'crlf.seg': crlf('甲:2\n乙:1\n\f乙:3\n丙:1\n\f甲:1\n丙:2\n丁:1\n\f丁:5\n'),
    'lf.seg': gbk('甲:2\n乙:1\n\f乙:3\n丙:1\n\f甲:1\n丙:2\n丁:1\n\f丁:5\n'),
    'cr.seg': gbk('甲:2\r乙:1\r\f乙:3\r丙:1\r\f甲:1\r丙:2\r丁:1\r\f丁:5\r'),
    'odd.seg': gbk('乙\r\n:5\r\f\f丙:-2\n\r丁\f甲:1:2'),
}

VECTORS = {
    'train.dat': '1 1:0.600000 2:0.800000\n2 2:1.000000\n3 1:0.316228 3:0.948683\n1 1:1.000000\n',
    'test.dat': '1 1:1.000000\n0\n2 2:0.707107 3:0.707107\n# comment\n3 3:1.000000 # tail\n',
    'unlabelled.dat': '0 1:0.5 2:0.5 3:0.707107\n0 2:1\n',
}

MODEL_HEADER = ('SVM-model Version V3.50\n{kernel} # kernel type\n{degree} # kernel parameter -d \n'
                '{gamma} # kernel parameter -g \n1 # kernel parameter -s \n{offset} # kernel parameter -r \n'
                'EmptyParam # kernel parameter -u \n{features} # highest feature index \n'
                '4 # number of training documents \n{svs} # number of support vectors plus 1 \n'
                '{b} # threshold b \n')
MODEL_VECTORS = ['1 1:0.6 2:0.8 \n', '-1 2:1 \n', '0.5 1:1 \n', '-0.5 1:0.3 3:0.9 \n']


def models():
    out = {}
    for name, kernel, degree, gamma, offset in [('linear', 0, 1, 1, 0), ('polynomial', 1, 3, 1, 1),
                                                ('radial', 2, 1, 0.5, 0), ('sigmoid', 3, 1, 1, -1),
                                                ('custom', 4, 1, 1, 0)]:
        header = MODEL_HEADER.format(kernel=kernel, degree=degree, gamma=gamma, offset=offset, features=3,
                                     svs=len(MODEL_VECTORS) + 1, b=0.25)
        out[name + '.mdl'] = header + ''.join(MODEL_VECTORS)
    out['empty.mdl'] = MODEL_HEADER.format(kernel=0, degree=1, gamma=1, offset=0, features=0, svs=1, b=0)
    return out


TRAINING = {
    'two.dat': '1 1:1\n2 2:1\n',
    'overlap.dat': '1 1:0.6 2:0.8\n2 1:0.8 2:0.6\n1 1:1\n2 2:1\n3 1:0.707107 2:0.707107\n1 3:1\n',
    'unlabelled.dat': '1 1:1\n0 1:0.5 2:0.5\n2 2:1\n',
    'one.dat': '1 4:0.5\n',
}


def write_folder(root, target, files):
    folder = os.path.join(root, target)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for name, content in files.items():
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(content if isinstance(content, bytes) else crlf(content))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--out', required=True)
    args = parser.parse_args()
    write_folder(args.out, 'dct', dictionaries())
    write_folder(args.out, 'ctx', tag_tables())
    write_folder(args.out, 'stopwords', {'short.txt': '的\n了\n是\n', 'spaced.txt': '和 与\t及\n\n在'})
    write_folder(args.out, 'text', TEXTS)
    write_folder(args.out, 'params', PARAMS)
    write_folder(args.out, 'fsinfo', FSINFO)
    write_folder(args.out, 'classes', CLASSES)
    write_folder(args.out, 'features', FEATURES)
    write_folder(args.out, 'loadtrain', LOADED_TRAINING)
    write_folder(args.out, 'seg', SEGS)
    write_folder(args.out, 'roughset', ROUGHSET)
    write_folder(args.out, 'vectors', VECTORS)
    write_folder(args.out, 'model', models())
    write_folder(args.out, 'train', TRAINING)
    return 0


if __name__ == '__main__':
    sys.exit(main())
