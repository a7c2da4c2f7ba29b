#!/usr/bin/python3
"""Tests of the data writers, the checker and the sentence model.

Run one suite:  tools/tests/test_data_tools.py DctWriterTest
"""

import collections
import contextlib
import gzip
import io
import math
import os
import struct
import subprocess
import sys
import tempfile
import unittest

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, TOOLS)

import build_data                                   # noqa: E402
import lexicon                                      # noqa: E402
import check_data                                   # noqa: E402
import sentences as S                               # noqa: E402
import textsources                                  # noqa: E402
from ctx_writer import CtxBuilder                   # noqa: E402
from dct_writer import DctBuilder, read_word_lines, tag_code   # noqa: E402

EMPTY_DCT_SIZE = 6768 * 4


def run_tool(script, *args):
    return subprocess.run([sys.executable, os.path.join(TOOLS, script)] + list(args),
                          capture_output=True, text=True,
                          env=dict(os.environ, PYTHONDONTWRITEBYTECODE='1'))


def block_of(word):
    raw = word.encode('gbk')
    return (raw[0] - 0xB0) * 94 + raw[1] - 0xA1


class DctWriterTest(unittest.TestCase):

    def test_empty_dictionary_is_6768_zero_counts(self):
        data = DctBuilder().to_bytes()
        self.assertEqual(len(data), 27072)
        self.assertEqual(data, bytes(27072))

    def test_one_word_dictionary(self):
        builder = DctBuilder()
        builder.add('啊', 'e', 5)
        data = builder.to_bytes()
        self.assertEqual(len(data), 27084)
        self.assertEqual(data[:16], struct.pack('<iiii', 1, 5, 0, 25856))
        self.assertEqual(data[16:], bytes(27084 - 16))

    def test_tag_codes(self):
        cases = [('n', 28160), ('nr', 28274), ('ns', 28275), ('nx', 28280), ('m', 27904),
                 ('t', 29696), ('w', 30464), ('e', 25856), ('-27904', -27904), ('3', 3), (44, 44)]
        for tag, code in cases:
            self.assertEqual(tag_code(tag), code, tag)
        for bad in ('nrt', 'N', '', 'n1', '99999999999'):
            with self.assertRaises(ValueError, msg=bad):
                tag_code(bad)

    def test_keys_ascend_as_unsigned_bytes_then_tags(self):
        builder = read_word_lines([
            '中国人 n 3', '中 f 9', '中国 ns 7', '中@a x 1', '和 p 4', '和 c 6', '# comment', ''])
        blocks = check_data.read_dct(builder.to_bytes())
        self.assertEqual([(k, t) for _, t, k in blocks[block_of('中')]],
                         [(b'', tag_code('f')), (b'@a', tag_code('x')),
                          ('国'.encode('gbk'), tag_code('ns')), ('国人'.encode('gbk'), tag_code('n'))])
        self.assertEqual([(f, t) for f, t, _ in blocks[block_of('和')]],
                         [(6, tag_code('c')), (4, tag_code('p'))])

    def test_word_pair_goes_in_block_of_its_first_character(self):
        builder = DctBuilder()
        builder.add('中国@人民', 3, 12)
        blocks = check_data.read_dct(builder.to_bytes())
        self.assertEqual(block_of('中'), 3619)
        self.assertEqual(blocks[3619], [(12, 3, '国@人民'.encode('gbk'))])

    def test_delimiters_are_stored_whole_in_block_3755(self):
        builder = DctBuilder()
        for word in ('，', ',', '。”', '＋'):
            builder.add(word, 'w', 1)
        blocks = check_data.read_dct(builder.to_bytes())
        self.assertEqual(sorted(k for _, _, k in blocks[3755]),
                         sorted(w.encode('gbk') for w in ('，', ',', '。”', '＋')))

    def test_unstorable_entries_are_refused(self):
        cases = [('abc', 'n', 1), ('丂', 'n', 1),        # ASCII letter, GBK extension character
                 ('１号', 'm', 1), ('Ａ', 'nx', 1),      # full-width digit and letter
                 (' 中', 'n', 1), ('中 ', 'n', 1), ('', 'n', 1),
                 ('中' * 51, 'n', 1),                     # key of 100 bytes
                 ('中', 'n', 2**31), ('\u20ac', 'n', 1)]
        for word, tag, freq in cases:
            with self.assertRaises(ValueError, msg=repr(word)):
                DctBuilder().add(word, tag, freq)
        builder = DctBuilder()
        builder.add('中' * 50, 'n', 1)                   # key of 98 bytes is fine
        builder.add('中', 'n', 1)
        with self.assertRaises(ValueError):
            builder.add('中', 'n', 2)
        builder.add('中', 'n', 2, accumulate=True)
        self.assertEqual(builder.tags_of('中'), {tag_code('n'): 3})
        for tag in range(4, 23):
            builder.add('中', tag, 1)
        with self.assertRaises(ValueError):
            builder.add('中', 23, 1)                     # a 21st tag

    def test_command_line_writes_the_same_bytes(self):
        with tempfile.TemporaryDirectory() as tmp:
            words = os.path.join(tmp, 'words.txt')
            out = os.path.join(tmp, 'out.dct')
            with open(words, 'w', encoding='utf-8') as f:
                f.write('啊 e 5\n未##数 2 30\n未##数 -27904 1\n， w 1\n')
            result = run_tool('dct_writer.py', words, out)
            self.assertEqual(result.returncode, 0, result.stderr)
            expected = read_word_lines(['啊 e 5', '未##数 2 30', '未##数 -27904 1', '， w 1'])
            with open(out, 'rb') as f:
                self.assertEqual(f.read(), expected.to_bytes())
            with open(words, 'w', encoding='gbk') as f:
                f.write('啊 e 5\n')
            self.assertEqual(run_tool('dct_writer.py', '--encoding', 'gbk', words, out).returncode, 0)
            with open(words, 'w', encoding='utf-8') as f:
                f.write('啊 e 5\nabc n 1\n')
            result = run_tool('dct_writer.py', words, out)
            self.assertEqual(result.returncode, 2)
            self.assertIn('line 2', result.stderr)


class CtxWriterTest(unittest.TestCase):

    def test_layout_of_one_record(self):
        table = CtxBuilder([1, 0])
        record = table.add_record(7, 3)
        record.freq = {0: 2, 1: 1}
        record.trans = {(0, 1): 2, (1, 0): 5}
        self.assertEqual(table.to_bytes(), struct.pack('<3i2i2i4i', 2, 0, 1, 7, 3, 2, 1, 0, 2, 5, 0))

    def test_size_and_smoothed_probability(self):
        table = CtxBuilder(['n', 'v', 'p'])
        record = table.add_record(0, 100)
        record.freq = {tag_code('n'): 10, tag_code('v'): 40}
        record.trans = {(tag_code('n'), tag_code('v')): 5}
        ignored = table.add_record(1, 1)
        ignored.freq = {tag_code('n'): 1}
        ignored.trans = {(tag_code('n'), tag_code('v')): 1}
        data = table.to_bytes()
        n = 3
        self.assertEqual(len(data), 4 + 4 * n + 2 * (8 + 4 * n + 4 * n * n))
        symbols, records = check_data.read_ctx(data)
        self.assertEqual(len(records), 2)
        p = lambda cur, prev: check_data.transition_probability(symbols, records[0], tag_code(cur), tag_code(prev))
        self.assertAlmostEqual(p('v', 'n'), 0.46)
        self.assertEqual(p('p', 'n'), 0.000001)          # pair never seen
        self.assertEqual(p('n', 'p'), 0.000001)          # previous tag of frequency 0
        self.assertEqual(p('x', 'n'), 0.000001)          # tag without a symbol

    def test_tags_outside_the_symbols_are_refused(self):
        table = CtxBuilder(['n'])
        table.add_record(0, 1).freq = {tag_code('v'): 1}
        with self.assertRaises(ValueError):
            table.to_bytes()

    def test_command_line(self):
        with tempfile.TemporaryDirectory() as tmp:
            spec = os.path.join(tmp, 'table.txt')
            out = os.path.join(tmp, 'out.ctx')
            with open(spec, 'w', encoding='utf-8') as f:
                f.write('# roles\nsymbols 101 100 0 1\nrecord 0 100\nfreq 1 10\nfreq 0 90\n'
                        'trans 1 0 5\ntrans 100 1 3\n')
            result = run_tool('ctx_writer.py', spec, out)
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(out, 'rb') as f:
                symbols, records = check_data.read_ctx(f.read())
            self.assertEqual(symbols, [0, 1, 100, 101])
            self.assertAlmostEqual(check_data.transition_probability(symbols, records[0], 0, 1), 0.46)
            with open(spec, 'w', encoding='utf-8') as f:
                f.write('symbols 0 1\nrecord 0 1\ntrans 0 5 1\n')
            result = run_tool('ctx_writer.py', spec, out)
            self.assertEqual(result.returncode, 2)
            self.assertIn('line 3', result.stderr)


def write_raw_dct(path, blocks):
    """Writes blocks of (freq, tag, key) exactly as given, in any order."""
    with open(path, 'wb') as f:
        for entries in blocks:
            f.write(struct.pack('<i', len(entries)))
            for freq, tag, key in entries:
                f.write(struct.pack('<iii', freq, len(key), tag) + key)


class CheckerTest(unittest.TestCase):
    """A tiny but complete data folder, then one fault at a time."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.folder = self.tmp.name
        core = DctBuilder()
        for ch in lexicon.all_gb2312_hanzi():
            core.add(ch, 'n', 1)
        for word, tag, freq in [('中国', 'ns', 5), ('和', 'c', 3), ('始##始', 1, 9), ('末##末', 4, 9),
                                ('，', 'w', 2)] + [(w, 2, 4) for w in S.CLASS_WORDS]:
            core.add(word, tag, freq, accumulate=True)
        self.core = core
        core.write(self.path('coreDict.dct'))
        bigrams = DctBuilder()
        for key in ('始##始@中国', '中国@和', '未##数@年', '和@末##末'):
            bigrams.add(key, 3, 2)
        bigrams.write(self.path('BigramDict.dct'))
        self.write_ctx(['n', 'ns', 'c', 'w', 0, 1, 4, 17])
        with open(self.path('stopwords.txt'), 'wb') as f:
            f.write('和\r\n的 了\t吗\n'.encode('gbk'))

    def tearDown(self):
        self.tmp.cleanup()

    def path(self, name):
        return os.path.join(self.folder, name)

    def write_ctx(self, symbols, path=None):
        table = CtxBuilder(symbols)
        record = table.add_record(0, 100)
        record.freq = {tag_code(s): 10 for s in symbols}
        record.trans = {(0, 1): 10} if 0 in record.freq and 1 in record.freq else {}
        table.write(path or self.path('lexical.ctx'))

    def faults(self):
        return check_data.check_folder(self.folder)[0]

    def test_complete_folder_passes(self):
        faults, summary = check_data.check_folder(self.folder)
        self.assertEqual(faults, [])
        self.assertIn('stopwords.txt: 4 words', summary)
        result = run_tool('check_data.py', self.folder)
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_each_fault_is_reported(self):
        blocks = check_data.read_dct(self.core.to_bytes())

        def swapped(path):
            broken = [list(b) for b in blocks]
            target = broken[block_of('中')]
            target.reverse()
            write_raw_dct(path, broken)

        def without(word):
            def write(path):
                broken = [list(b) for b in blocks]
                raw = word.encode('gbk')
                for i, entries in enumerate(broken):
                    head = check_data.block_head(i)
                    broken[i] = [e for e in entries if head + e[2] != raw]
                write_raw_dct(path, broken)
            return write

        def appended(data):
            def write(path):
                with open(path, 'ab') as f:
                    f.write(data)
            return write

        def replaced(data):
            def write(path):
                with open(path, 'wb') as f:
                    f.write(data)
            return write

        def truncated(path):
            with open(path, 'rb') as f:
                data = f.read()
            with open(path, 'wb') as f:
                f.write(data[:len(data) // 2])

        def bigram_tag(path):
            bigrams = DctBuilder()
            bigrams.add('中国@和', 7, 2)
            bigrams.write(path)

        def bigram_unknown_left(path):
            bigrams = DctBuilder()
            bigrams.add('中华@和', 3, 2)
            bigrams.write(path)

        def unused_cell(path):
            broken = [list(b) for b in blocks]
            broken[3757] = [(1, 1, b'x')]
            write_raw_dct(path, broken)

        cases = [
            ('coreDict.dct', swapped, 'is not above'),
            ('coreDict.dct', without('始##始'), 'lacks tag 1'),
            ('coreDict.dct', without('未##人'), 'class word 未##人'),
            ('coreDict.dct', without('和'), 'hanzi are missing'),
            ('coreDict.dct', appended(b'\0'), 'bytes after the last block'),
            ('coreDict.dct', truncated, 'ends inside'),
            ('coreDict.dct', unused_cell, 'unused cell'),
            ('BigramDict.dct', bigram_tag, 'not only 3'),
            ('BigramDict.dct', bigram_unknown_left, 'the core lacks'),
            ('lexical.ctx', lambda p: self.write_ctx(['n', 'c', 'w', 0, 1, 4], p), 'lacks the core tags ns'),
            ('lexical.ctx', lambda p: self.write_ctx(['n', 'ns', 'c', 'w', 1, 4], p), 'lacks the symbols 0'),
            ('lexical.ctx', appended(b'\0\0\0\0'), 'do not hold'),
            ('stopwords.txt', replaced(b'\xff\xff\r\n'), 'not GBK'),
            ('stopwords.txt', os.remove, 'cannot be read'),
            ('nr.dct', lambda p: DctBuilder().write(p), 'only one of nr.dct and nr.ctx'),
        ]
        for name, damage, expected in cases:
            with self.subTest(file=name, expected=expected):
                self.tearDown()
                self.setUp()
                damage(self.path(name))
                faults = self.faults()
                self.assertTrue(any(expected in f for f in faults), faults)
                result = run_tool('check_data.py', self.folder)
                self.assertEqual(result.returncode, 1)

    def test_recognizer_pair_is_checked_when_present(self):
        roles = DctBuilder()
        roles.add('张', 1, 3)
        roles.add('张', 4, 1)
        roles.add('张三', 44, 1)
        roles.write(self.path('nr.dct'))
        table = CtxBuilder([0, 1, 100, 101])
        table.add_record(0, 10).freq = {1: 10}
        table.write(self.path('nr.ctx'))
        self.assertEqual([f for f in self.faults() if 'nr' in f], ['nr.ctx lacks the roles 4'])


class SentenceTest(unittest.TestCase):

    def test_tokens_are_cut_like_the_segmenter(self):
        cutter = S.TokenCutter()
        cases = [('他说的确实在理', ['他说', '确实在理']),
                 ('中国\r\n人民 日报\u3000社', ['中国人民日报社']),
                 ('中文abc汉字', ['中文', '汉字']),
                 ('三，四１五Ａ六', ['三', '四', '五', '六']),
                 ('亐仭', ['亐仭']),                       # GBK extension characters stay,
                 ('丂中丄国', ['中国']),                   # unless their second byte is low
                 ('\u20ac中', ['中'])]                      # no GBK form: ends the token
        for text, tokens in cases:
            self.assertEqual(list(cutter.tokens(text)), tokens, text)
        self.assertEqual(list(cutter.sentences('我，你们的朋友')), ['你们', '朋友'])

    def test_numbers_and_times_merge_like_the_segmenter(self):
        N, T = S.NUMBER, S.TIME
        cases = [(['三', '月'], [T]),
                 (['三', '月份', '的'], [T, '的']),
                 (['一九九八', '年', '春'], [T, '春']),
                 (['三', '年'], [N, '年']),
                 (['千', '年'], [T]),
                 (['两千零八', '年'], [T]),
                 (['三', '点', '钟'], [T, '钟']),
                 (['第', '一', '章'], [N, '章']),
                 (['三', '百', '人'], [N, '人']),
                 (['三', '分之', '一'], [N]),
                 (['第上'], ['第上']),
                 ([S.START, '人民', S.PERSON, '一', S.END], [S.START, '人民', S.PERSON, N, S.END])]
        for words, merged in cases:
            self.assertEqual(S.merge_numbers(words), merged, words)

    def test_year_texts(self):
        for text, year in [('一九九八', True), ('二〇', False), ('二○', True), ('三', False),
                           ('千', True), ('两千零八', True), ('三百', False)]:
            self.assertEqual(S.is_year_text(text), year, text)


def tiny_lexicon(lines):
    """A Lexicon read from jieba-style lines "word freq tag"."""
    with tempfile.NamedTemporaryFile('w', encoding='utf-8', suffix='.txt', delete=False) as f:
        f.write(''.join(line + '\n' for line in lines))
    try:
        return lexicon.load_lexicon(f.name)
    finally:
        os.unlink(f.name)


class LexiconRulesTest(unittest.TestCase):
    """The rules that change jieba's word list, on tiny inputs."""

    def test_names_joined_by_a_conjunction_are_left_out(self):
        lex = tiny_lexicon(['王和李 3 nr', '刘和珍 261 nr', '孙和平 2 nr', '和平 900 n',
                            '陈与王 2 nrfg', '马和狗 3 n', '王小和 3 nr', '王和李明 3 nr'])
        self.assertEqual(lexicon.conjunction_names(lex), ['王和李', '陈与王'])
        lex.leave_out('names', ['王和李'])
        self.assertNotIn('王和李', lex.words)
        self.assertEqual([w for w, _, _ in lex.entries()][:2], ['刘和珍', '和平'])
        self.assertIn('王', lex.words)                     # every hanzi stays

    def test_fragments_across_a_word_boundary_are_left_out(self):
        lex = tiny_lexicon(['拖动 32 v', '鼠标 230 n', '动鼠标 2 n', '拖动鼠 3 n', '自然 900 n',
                            '生态 800 n', '自然生态 3 n', '直线 871 n', '宽度 500 n', '线宽 3 n',
                            '移动 900 v', '动鼠 3 n', '鼠标键 2 n', '标键 3 n', '按键 700 n'])
        tagged = [(1, [('拖动', 'v'), ('鼠标', 'n')]), (1, [('自然', 'n'), ('生态', 'n')]),
                  (1, [('直线', 'n'), ('宽度', 'n')]), (1, [('移动', 'v'), ('鼠标键', 'n')]),
                  (2, [('鼠标', 'n'), ('按键', 'n')]), (1, [('拖动鼠', 'n')])]
        # 动鼠标 straddles 拖动/鼠标; 拖动鼠 does too but the text has it whole;
        # 自然生态 is the two words themselves; 线宽 has two characters; 鼠标键 lies
        # across 移动/鼠标键 but its neighbour 鼠标键 is no more frequent than it;
        # 标键 straddles 鼠标/按键 but has two characters.
        self.assertEqual(lexicon.fragments(lex, tagged), ['动鼠标'])

    def test_new_words_of_the_text(self):
        lex = tiny_lexicon(['表 900 n', '中 900 f', '高 900 a', '亮 900 a'])
        tagged = [(2, [('高亮', 'nr'), ('表中', 's'), ('网表', 'n')]),
                  (1, [('高亮', 'a'), ('表中', 's'), ('网表', 'n'), ('网表', 'n')]),
                  (3, [('五个字的词语', 'n'), ('丂丂', 'n'), ('亮', 'a')])]
        found = lexicon.new_words(lex, tagged, stop_chars={'中'})
        # 网表 three times with one tag, 高亮 three times (nr twice, a once);
        # 表中 holds a stop word, the long word is too long, 丂丂 is no GB2312 word.
        self.assertEqual(found, {'网表': 'n', '高亮': 'nr'})
        lexicon.add_new_words(lex, found)
        self.assertEqual(lex.words['网表'], ['n', 0])
        self.assertEqual((lex.new_words, '网表' in lex.jieba), (2, False))


class BuilderStatisticsTest(unittest.TestCase):
    """Word frequencies and word pairs from one tiny segmented text."""

    def setUp(self):
        self.lex = tiny_lexicon(['直线 871 n', '线 7688 n', '直 15928 d', '画 3000 v', '沿着 2000 p'])
        tagged = [[('画', 'v'), ('直线', 'n')]] * 3 + [[('沿着', 'p'), ('直线', 'n'), ('画', 'v')]]
        sentence_counts = [('s%d' % i, 1) for i in range(len(tagged))]
        pos_of = lambda word: 0
        self.counts = build_data.count_corpus(sentence_counts, tagged, self.lex.words, pos_of)

    @staticmethod
    def cost(fa, fab):
        """The segmenter's bigram cost with the smoothing weight 0.1."""
        import math
        t = 2079997
        return -math.log(0.1 * (fa + 1) / 2159997 + 0.9 * ((1 - 1 / t) * fab / (fa + 1) + 1 / t))

    def test_word_weights_are_text_counts_plus_the_lexicon_prior(self):
        weights = build_data.word_weights(self.lex, self.counts)
        prior = build_data.lexicon_prior(self.lex, self.counts)
        self.assertEqual(self.counts.plain_counts['直线'], 4)
        self.assertAlmostEqual(weights['直线'], 4 + 871 * prior)
        self.assertAlmostEqual(weights['线'], 7688 * prior)
        text_words = sum(self.counts.plain_counts[w] for w in self.lex.words)
        self.assertAlmostEqual(prior * sum(f for _, f in self.lex.words.values()),
                               build_data.LEXICON_WEIGHT * text_words)

    def test_pairs_are_backward_probabilities_of_the_cost(self):
        core = build_data.build_core(self.lex, self.counts, collections.Counter())
        bigrams, skipped = build_data.build_bigrams(core, self.counts)
        self.assertEqual(skipped, 0)
        pairs = {raw.decode('gbk'): tags[3] for raw, tags in bigrams.words()}
        # 画 comes before 直线 in 3 of its 4 occurrences: P(画 | 直线) = (3 - 0.5) / 4.
        fa = build_data.word_frequency(core, '画')
        self.assertAlmostEqual(self.cost(fa, pairs['画@直线']), -math.log(2.5 / 4), places=3)
        # Every sentence ends in 直线 or 画, and 始##始 comes before every first word.
        self.assertIn('直线@末##末', pairs)
        self.assertIn('始##始@画', pairs)
        # A pair seen once is not stored.
        self.assertNotIn('沿着@直线', pairs)
        self.assertEqual(build_data.pair_count(fa, 1e-9), 0)

    def test_core_total_follows_the_share_of_unseen_pairs(self):
        share = build_data.unseen_share(self.counts)
        # After a word: 画@直线 ×3, 直线@末##末 ×3, 沿着@直线, 直线@画, 画@末##末 (seen once each).
        self.assertAlmostEqual(share, 3 / 9)
        self.assertEqual(build_data.core_total(self.counts), round(2159997 * share / 0.1))
        core = build_data.build_core(self.lex, self.counts, collections.Counter())
        self.assertAlmostEqual(core.total / build_data.core_total(self.counts), 1, places=3)


class TextSourceTest(unittest.TestCase):

    def test_roff_markup_is_removed(self):
        source = '\n'.join([
            '.\\" comment', '.TH LS 1 2022年9月 "GNU" 用户命令', '.de Sh', '.B \\\\$1', '..',
            '.SH "名称 NAME"', 'ls \\- 列出\\fB目录\\fP内容 \\" trailing comment',
            '.if t \\{\\', '.sp 1', '隐藏', '\\}', '.B 粗体', '.IP "\\(bu" 4', '文字\\s-1小\\s0\\&。',
            '.nf', '\\*(C+ 代码'])
        self.assertEqual(textsources.strip_roff(source).split('\n'),
                         ['名称 NAME', 'ls - 列出目录内容 ', '粗体', '\u00b7 4', '文字小。', ' 代码'])

    def test_pages_and_fortunes_are_read(self):
        with tempfile.TemporaryDirectory() as tmp:
            os.makedirs(os.path.join(tmp, 'man1'))
            with gzip.open(os.path.join(tmp, 'man1', 'a.1.gz'), 'wb') as f:
                f.write('.SH 描述\n文本\n'.encode('utf-8'))
            with gzip.open(os.path.join(tmp, 'man1', 'b.1.gz'), 'wb') as f:
                f.write(b'.so man1/a.1\n')
            self.assertEqual(list(textsources.man_pages(tmp)), [('man1', 'a.1.gz', '描述\n文本')])
            with open(os.path.join(tmp, 'chinese'), 'wb') as f:
                f.write('一\n%\n\x1b[33m二\x1b[m\n%\n\n%\n'.encode('utf-8'))
            self.assertEqual(list(textsources.fortune_entries(tmp, ('chinese', 'missing'))),
                             [('chinese', 0, '一'), ('chinese', 1, '二')])

    def test_html_manual_pages_are_read_without_markup_and_navigation(self):
        page = ('<html><head><title>标题</title><style>p {}</style></head><body>'
                '<div class="navheader"><table><tr><td>上一页</td></tr></table></div>'
                '<div id="toc"><div>目录</div><a>第一章</a></div>'
                '<h1>第一章 安装</h1><p>按下 <b>确定</b>&nbsp;按钮&amp;\n  继续。</p>'
                '<script>var a = "脚本";</script><ul><li>一</li><li>二</li></ul>'
                '<div class="navfooter">下一页</div></body></html>')
        self.assertEqual(textsources.html_text(page), '第一章 安装\n按下 确定 按钮&\n继续。\n一\n二')
        with tempfile.TemporaryDirectory() as tmp:
            for name, text in (('b.zh.html', page), ('a.zh.html', '<p>文字</p>'),
                               ('empty.zh.html', '<p> </p>'), ('c.en.html', '<p>英文</p>')):
                with open(os.path.join(tmp, name), 'w', encoding='utf-8') as f:
                    f.write(text)
            manuals = {'manual': (tmp, '*.zh.html')}
            self.assertEqual([name for name, _ in textsources.html_pages('manual', manuals)],
                             ['a.zh.html', 'b.zh.html'])
            self.assertEqual(list(textsources.html_pages('manual', {'manual': (tmp + '/none', '*')})), [])


class AgreementScriptTest(unittest.TestCase):
    """How bench/seg_agreement.py matches the segmenter's words to the tokens."""

    def setUp(self):
        sys.path.insert(0, os.path.join(os.path.dirname(TOOLS), 'bench'))
        import seg_agreement
        self.align = seg_agreement.align

    def test_tied_paths_and_repeated_tokens_are_told_apart(self):
        cases = [
            # a token of two words followed by the same word as tokens: no tied paths
            (['版本版本', '版本', '版本'], ['版本'] * 4, [['版本', '版本'], ['版本'], ['版本']]),
            # two tied paths of one token, the second written after the first
            (['他说', '好'], ['他说', '他', '说', '好'], [['他说'], ['好']]),
            (['中国人', '好'], ['中国', '人', '中', '国人', '好'], [['中国', '人'], ['好']]),
            # a token whose words are missing is left out, the rest still matches
            (['甲乙', '丙丁', '戊己'], ['甲乙', '戊', '己'], [['甲乙'], None, ['戊', '己']]),
            (['甲乙', '丙丁', '戊己'], ['甲乙', 'X', '丙丁', '戊己'], [['甲乙'], None, ['戊己']]),
        ]
        for tokens, words, taken in cases:
            self.assertEqual(self.align(tokens, words), taken, (tokens, words))


class CorpusScriptTest(unittest.TestCase):
    """bench/make_corpus.py on a small manual-page tree."""

    def make_pages(self, root):
        pages = {'man1': 6, 'man5': 4, 'man4': 1}
        for section, count in pages.items():
            os.makedirs(os.path.join(root, section))
            for i in range(count):
                text = '.TH X 1\n.SH 描述\n命令%d用于显示文件的内容和目录的信息，每一行都有说明。\n' % i
                text += '选项: 显示 显示 a\u00a0b\u20ac\n' * 3
                with gzip.open(os.path.join(root, section, 'p%d.%s.gz' % (i, section[3:])), 'wb') as f:
                    f.write(text.encode('utf-8'))

    def run_script(self, *args):
        return subprocess.run([sys.executable, os.path.join(os.path.dirname(TOOLS), 'bench', 'make_corpus.py')]
                              + list(args), capture_output=True, text=True,
                              env=dict(os.environ, PYTHONDONTWRITEBYTECODE='1'))

    def listing(self, root):
        return sorted(os.path.relpath(os.path.join(d, f), root) for d, _, fs in os.walk(root) for f in fs)

    def test_layout_split_and_formats(self):
        with tempfile.TemporaryDirectory() as tmp:
            man = os.path.join(tmp, 'man')
            self.make_pages(man)
            out = os.path.join(tmp, 'out')
            result = self.run_script('--out', out, '--man-dir', man, '--min-docs', '3', '--jobs', '1')
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn('2 categories, 10 documents (7 train, 3 test)', result.stdout)
            self.assertIn('devices (1)', result.stdout)
            files = self.listing(out)
            txt = [f for f in files if f.startswith('txt')]
            self.assertEqual(len(txt), 10)
            self.assertEqual(len([f for f in files if f.startswith('seg')]), 10)
            self.assertEqual(sum(f.startswith(os.path.join('txt', 'train', 'commands')) for f in txt), 4)
            self.assertEqual(sum(f.startswith(os.path.join('txt', 'test', 'formats')) for f in txt), 1)
            for f in txt:
                seg = os.path.join(out, 'seg', os.path.relpath(f, 'txt'))[:-4] + '.seg'
                with open(os.path.join(out, f), 'rb') as g:
                    raw = g.read()
                self.assertNotIn(b'\n', raw.replace(b'\r\n', b''))
                self.assertIn('a b?'.encode('gbk'), raw)       # no-break space, no GBK form
                with open(seg, 'rb') as g:
                    lines = g.read().decode('gbk').split('\r\n')
                self.assertEqual(lines[-1], '')
                words = dict(line.rsplit(':', 1) for line in lines[:-1])
                self.assertEqual((words['显示'], words['选项']), ('6', '3'))
                self.assertNotIn('a', words)                    # lone ASCII letter
                self.assertNotIn('，', words)
                self.assertTrue(lines[0].startswith('描述:'))
            again = os.path.join(tmp, 'again')
            self.run_script('--out', again, '--man-dir', man, '--min-docs', '3', '--jobs', '2')
            self.assertEqual(self.listing(out), self.listing(again))
            self.assertEqual(self.run_script('--out', out, '--man-dir', man).returncode, 1)


class DigestScriptTest(unittest.TestCase):
    """segmentation/tests/output_digest.py on a data folder that is not the recorded one."""

    SOURCES = ('Segmenter data: sources\n\nBuilt by tools/build_data.py from these Debian packages:\n'
               '  python3-jieba %s (Expat): dictionary\n  manpages-zh 1.6.4.0-1 (GFDL-1.2+): pages\n'
               'The Chinese text of kicad-doc-zh 6.0.11 (GPL-3+) is not counted\n\n'
               'coreDict.dct: 3 entries\n  (a note) of the entries\n')

    def check(self, jieba_version):
        """Returns the exit status and the output of a check of a data folder built
        with this jieba version against a record of other data from 0.42.1-3."""
        sys.path.insert(0, os.path.join(os.path.dirname(TOOLS), 'segmentation', 'tests'))
        import output_digest
        with tempfile.TemporaryDirectory() as tmp:
            os.makedirs(os.path.join(tmp, 'data'))
            for name, text in (('coreDict.dct', 'core'), ('SOURCES.txt', self.SOURCES % jieba_version)):
                with open(os.path.join(tmp, 'data', name), 'w') as f:
                    f.write(text)
            record = os.path.join(tmp, 'digests.txt')
            with open(record, 'w') as f:
                f.write('data=%s\nbuilt_from=manpages-zh=1.6.4.0-1,python3-jieba=0.42.1-3\n' % ('f' * 64))
            saved, output_digest.RECORD = output_digest.RECORD, record
            argv, sys.argv = sys.argv, ['output_digest.py', '/nonexistent/seg_bench', tmp]
            try:
                with contextlib.redirect_stdout(io.StringIO()) as out:
                    status = output_digest.main()
            finally:
                output_digest.RECORD, sys.argv = saved, argv
            return status, out.getvalue()

    def test_other_package_versions_skip_and_the_same_versions_fail(self):
        status, out = self.check('0.42.1-4')
        self.assertEqual(status, 77)
        self.assertIn('python3-jieba 0.42.1-4 (recorded 0.42.1-3)', out)
        self.assertNotIn('manpages-zh', out)
        status, out = self.check('0.42.1-3')
        self.assertEqual(status, 1)
        self.assertIn('same package versions', out)
        self.assertIn('--record', out)


if __name__ == '__main__':
    unittest.main()
