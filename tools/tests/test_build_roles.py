#!/usr/bin/python3
"""Tests of the name recognizers' role tables (tools/build_roles.py)."""

import os
import sys
import tempfile
import unittest

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, TOOLS)

import build_roles as R                             # noqa: E402
import check_data                                   # noqa: E402


class FakeCore:
    """The parts of build_data's core dictionary that the role tables read."""

    def __init__(self, words, total=1000000, marker_freq=100000):
        from dct_writer import DctBuilder
        self.dct = DctBuilder()
        for w in words:
            self.dct.add(w, 'n', 10)
        self.total = total
        self.marker_freq = marker_freq


class BuildRolesTest(unittest.TestCase):
    def test_names_are_cut_as_an_unknown_name_would_be(self):
        lexicon = [('张%s%s' % (a, b), 5, 'nr') for a in '伟晓建志国海' for b in '明华军强平东'][:20]
        lexicon += [('张建国', 3, 'nr'), ('张伟', 2, 'nr'), ('单元格', 9, 'nr'), ('北京', 9, 'ns')]
        names, surnames = R.person_names(lexicon, {'建国'})
        self.assertEqual(surnames, {'张'})
        self.assertIn([('张', 1), ('建国', 25)], names)
        self.assertIn([('张', 1), ('伟', 4)], names)
        self.assertIn([('张', 1), ('伟', 2), ('明', 3)], names)
        self.assertIn([('小', 5), ('张', 1)], names)           # a prefix and a surname
        self.assertFalse(any(name[0][0] == '单' for name in names))

    def test_places_split_into_core_pieces_never_the_whole_word(self):
        self.assertEqual(R.split_pieces('石家庄', {'石家庄', '家庄'}), ['石', '家庄'])
        self.assertEqual(R.run_roles(['马', '家', '沟']), [('马', 1), ('家', 2), ('沟', 3)])

    def test_tables_pass_the_data_checker(self):
        lexicon = [('张%s%s' % (a, b), 5, 'nr') for a in '伟晓建志' for b in '明华军强平']
        lexicon += [('石家庄', 9, 'ns'), ('克林顿', 9, 'nrt')]
        kind = R.RoleKind('nr', 11, 12, R.PERSON_FLAGS)
        kind.names, _ = R.person_names(lexicon, set())
        kind.before['说'] = 3
        dct, ctx, summary = R.build_kind(kind, 1000000, 0.2)
        self.assertIn('23 names', summary)                     # and 小张, 老张, 阿张
        with tempfile.TemporaryDirectory() as folder:
            for name, data in (('nr.dct', dct.to_bytes()), ('nr.ctx', ctx.to_bytes())):
                with open(os.path.join(folder, name), 'wb') as f:
                    f.write(data)
            blocks = check_data.read_dct(dct.to_bytes())
            self.assertEqual(check_data.check_dct_blocks(blocks), [])
            symbols, records = check_data.read_ctx(ctx.to_bytes())
            self.assertEqual(check_data.check_ctx(symbols, records), [])
        self.assertEqual(dct.tags_of('说'), {11: round(0.5 * R.NAME_SHARE['nr'] * 1000000)})
        self.assertNotIn(0, {t for _, tags in dct.words() for t in tags})  # no role 0 entries


if __name__ == '__main__':
    unittest.main()
