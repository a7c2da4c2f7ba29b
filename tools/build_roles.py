#!/usr/bin/python3
"""Builds the name recognizers' optional role tables: "nr" (person names),
"ns" (place names) and "tr" (transliterated names), each a role dictionary
(".dct") and role statistics (".ctx").

The recognizers tag the words of a first segmentation with roles and look for
names in the role sequence. A role dictionary gives, for a word, how often it
plays each role; the word's plain role 0 comes from the core dictionary, so
the role dictionaries hold no role 0. Roles (the person roles match the
letters "A" + role of the person patterns):

    nr: 1 surname (B), 2 and 3 first and second given character (C, D),
        4 single given character (E), 5 prefix of a surname (F: 小王),
        23 surname and first given character as one word (X), 25 given name
        as one word (Z), 11 word before a name, 12 word after
    ns: 1 first piece, 2 middle piece, 3 last piece, 11 before, 12 after
    tr: 1 first character, 2 middle, 3 last, 41 before, 42 after
    100 start of a sentence, 101 its end

How the tables are estimated (an approximation, recorded in SOURCES.txt):

- Names come from jieba's lexicon: words tagged nr or nrfg of two or three
  hanzi whose first character is a surname (the first characters of at least
  MIN_SURNAME_NAMES distinct three-character names); words tagged ns, split
  into core words by forward maximum matching (the whole word excluded);
  words tagged nrt, character by character. Every distinct name counts once,
  so the character distributions are those of name types, not of text. Each
  surname also makes one name with each of the prefixes SURNAME_PREFIXES.
- Context words are the jieba-tagged corpus's neighbours of words tagged as
  names of the kind, kept when the core dictionary holds them.
- The chain between roles is a fixed shape: a name starts after a plain or a
  context word with the share NAME_SHARE of all words (per kind), its roles follow each
  other as in the lexicon's names, and it ends into a context word or a plain
  word. Sentence ends come from the core's marker frequency. Frequencies are
  on the core dictionary's scale, so that role and core costs compare.
"""

import collections

from ctx_writer import CtxBuilder
from dct_writer import DctBuilder, split_key, to_gbk

START_ROLE, END_ROLE = 100, 101
MIN_SURNAME_NAMES = 20      # distinct three-character names a surname must begin
SURNAME_PREFIXES = '小老阿'   # before a surname they name a person (小王, 老李)
# Names per word of running text, by kind.
NAME_SHARE = {'nr': 0.01, 'ns': 0.01, 'tr': 0.002}
CONTEXT_SHARE = 0.5         # share of names with a context word before (and after) them
PERSON_FLAGS = {'nr', 'nrfg'}
PLACE_FLAGS = {'ns'}
TRANSLIT_FLAGS = {'nrt'}


class RoleKind:
    """The names of one recognizer: role sequences of (piece, role) and the
    context words seen before and after names."""

    def __init__(self, base, before_role, after_role, flags):
        self.base = base
        self.before_role = before_role
        self.after_role = after_role
        self.flags = flags
        self.names = []                          # [[(piece, role), ...]]
        self.before = collections.Counter()      # word -> weight
        self.after = collections.Counter()


def person_names(lexicon, core):
    """Person names as the first segmentation would see them when the name is
    unknown: surname and given characters (B C D, B E), or surname and a
    given name that is a core word (B Z), or surname and first given
    character fused into a core word (X D); and a prefix before a surname
    (F B)."""
    three = collections.defaultdict(set)
    names = sorted({w for w, _, flag in lexicon if flag in PERSON_FLAGS and len(w) in (2, 3)})
    for w in names:
        if len(w) == 3:
            three[w[0]].add(w)
    surnames = {ch for ch, ws in three.items() if len(ws) >= MIN_SURNAME_NAMES}
    roles = []
    for w in names:
        if w[0] not in surnames:
            continue
        if len(w) == 2:
            roles.append([(w[0], 1), (w[1], 4)])
        elif w[1:] in core:
            roles.append([(w[0], 1), (w[1:], 25)])
        elif w[:2] in core:
            roles.append([(w[:2], 23), (w[2], 3)])
        else:
            roles.append([(w[0], 1), (w[1], 2), (w[2], 3)])
    roles += [[(prefix, 5), (surname, 1)] for prefix in SURNAME_PREFIXES for surname in sorted(surnames)]
    return roles, surnames


def split_pieces(word, core):
    """Forward maximum matching of `word` over core words, never the whole word."""
    pieces, i = [], 0
    while i < len(word):
        longest = 1
        for j in range(len(word), i + 1, -1):
            if (i, j) != (0, len(word)) and word[i:j] in core:
                longest = j - i
                break
        pieces.append(word[i:i + longest])
        i += longest
    return pieces


def run_roles(pieces):
    """Roles of a run: 1 for the first piece, 2 for the middle ones, 3 for the last."""
    if len(pieces) == 1:
        return [(pieces[0], 1)]
    return [(pieces[0], 1)] + [(p, 2) for p in pieces[1:-1]] + [(pieces[-1], 3)]


def place_names(lexicon, core):
    words = sorted({w for w, _, flag in lexicon if flag in PLACE_FLAGS and 2 <= len(w) <= 6})
    return [run_roles(split_pieces(w, core)) for w in words]


def translit_names(lexicon):
    words = sorted({w for w, _, flag in lexicon if flag in TRANSLIT_FLAGS and 2 <= len(w) <= 8})
    return [run_roles(list(w)) for w in words]


def collect_context(kinds, tagged_corpus, core):
    """Counts the core words right before and after every corpus token whose
    jieba flag belongs to a kind."""
    sentence_counts, tagged = tagged_corpus
    for (_, weight), tokens in zip(sentence_counts, tagged):
        for i, (word, flag) in enumerate(tokens):
            for kind in kinds:
                if flag not in kind.flags or len(word) < 2:
                    continue
                if i > 0 and tokens[i - 1][0] in core and tokens[i - 1][1] not in kind.flags:
                    kind.before[tokens[i - 1][0]] += weight
                if i + 1 < len(tokens) and tokens[i + 1][0] in core and tokens[i + 1][1] not in kind.flags:
                    kind.after[tokens[i + 1][0]] += weight


def _storable(word):
    try:
        return split_key(to_gbk(word)) is not None
    except (UnicodeEncodeError, ValueError):
        return False


def build_kind(kind, core_total, end_share):
    """Returns (DctBuilder, CtxBuilder, summary) of one recognizer."""
    n_names = len(kind.names)
    occurrences = collections.Counter(r for name in kind.names for _, r in name)
    emissions = collections.defaultdict(collections.Counter)     # role -> piece -> count
    first = collections.Counter()
    last = collections.Counter()
    inner = collections.Counter()                                # (role, next role) -> count
    for name in kind.names:
        first[name[0][1]] += 1
        last[name[-1][1]] += 1
        for piece, role in name:
            emissions[role][piece] += 1
        for (_, a), (_, b) in zip(name, name[1:]):
            inner[(a, b)] += 1
    emissions[kind.before_role] = kind.before
    emissions[kind.after_role] = kind.after

    s, e, c = NAME_SHARE[kind.base], end_share, CONTEXT_SHARE
    b_role, a_role = kind.before_role, kind.after_role
    freq = {0: core_total, START_ROLE: round(e * core_total), END_ROLE: round(e * core_total),
            b_role: round(c * s * core_total), a_role: round(c * s * core_total)}
    for role, count in occurrences.items():
        freq[role] = max(1, round(s * core_total * count / n_names))

    # P(next | role), each row adding up to 1.
    rows = collections.defaultdict(dict)
    start = {r: k / n_names for r, k in first.items()}

    def into_name(row, mass):
        for r, p in start.items():
            row[r] = row.get(r, 0.0) + mass * p

    rows[0] = {0: 1 - s - e, b_role: c * s, END_ROLE: e}
    into_name(rows[0], (1 - c) * s)
    rows[START_ROLE] = {0: 1 - s, b_role: c * s}
    into_name(rows[START_ROLE], (1 - c) * s)
    rows[b_role] = {0: 0.1 * (1 - e), END_ROLE: 0.1 * e}
    into_name(rows[b_role], 0.9)
    rows[a_role] = {0: 1 - e, END_ROLE: e}
    for role, count in occurrences.items():
        row = rows[role]
        for (a, b), k in inner.items():
            if a == role:
                row[b] = row.get(b, 0.0) + k / count
        ending = last[role] / count
        if ending:
            row[a_role] = row.get(a_role, 0.0) + ending * c
            row[0] = row.get(0, 0.0) + ending * (1 - c) * (1 - e)
            row[END_ROLE] = row.get(END_ROLE, 0.0) + ending * (1 - c) * e

    symbols = sorted(freq)
    ctx = CtxBuilder(symbols)
    record = ctx.add_record(0, sum(freq.values()))
    record.freq.update(freq)
    for prev, row in rows.items():
        for cur, p in row.items():
            count = int(p * freq[prev])
            if count > 0:
                record.trans[(prev, cur)] = count

    dct = DctBuilder()
    entries = 0
    for role, pieces in sorted(emissions.items()):
        total = sum(pieces.values())
        for piece, count in sorted(pieces.items()):
            if _storable(piece):
                dct.add(piece, role, max(1, round(freq[role] * count / total)))
                entries += 1
    summary = '%s: %d names, %d role entries, %d context words before and %d after' % (
        kind.base, n_names, entries, len(kind.before), len(kind.after))
    return dct, ctx, summary


def build_tables(lexicon, tagged_corpus, core):
    """Returns [(base, DctBuilder, CtxBuilder, summary)] for "nr", "ns" and
    "tr". `lexicon` is jieba's lines as (word, freq, jieba tag);
    `tagged_corpus` is (sentence counts, jieba tokens per sentence); `core`
    the finished core dictionary (its `dct`, `total` and `marker_freq`)."""
    core_words = {raw.decode('gbk') for raw, _ in core.dct.words()}
    person = RoleKind('nr', 11, 12, PERSON_FLAGS)
    person.names, _ = person_names(lexicon, core_words)
    place = RoleKind('ns', 11, 12, PLACE_FLAGS)
    place.names = place_names(lexicon, core_words)
    translit = RoleKind('tr', 41, 42, TRANSLIT_FLAGS)
    translit.names = translit_names(lexicon)
    kinds = [person, place, translit]
    collect_context(kinds, tagged_corpus, core_words)
    end_share = core.marker_freq / max(1, core.total - 2 * core.marker_freq)
    return [(k.base,) + build_kind(k, core.total, min(0.5, end_share)) for k in kinds]


def sources_lines(summaries):
    """The lines SOURCES.txt gives the role tables."""
    return [
        'nr, ns, tr (.dct and .ctx): role tables of the person, place and transliterated-name',
        '  recognizers, built by tools/build_roles.py. Approximate: names are the words jieba\'s',
        '  dictionary tags nr/nrfg (2-3 hanzi, first a surname that begins at least %d names),'
        % MIN_SURNAME_NAMES,
        '  ns (split into core words) and nrt (per character), each distinct name counted once;',
        '  each surname also once after each of the prefixes %s (F). jieba\'s name tags are'
        % SURNAME_PREFIXES,
        '  noisy. Context words are the neighbours of jieba-tagged names in the counted text.',
        '  The role chain has a fixed shape with a set share of names per word (%s);'
        % ', '.join('%s %.1f%%' % (k, 100 * v) for k, v in sorted(NAME_SHARE.items())),
        '  no stand-in (G), two-character name (Y) or split (44) roles.',
    ] + ['  ' + s for s in summaries]


if __name__ == '__main__':
    raise SystemExit('build_roles is run by build_data.py')
