"""The words of the core dictionary: jieba's lexicon made of GB2312 hanzi,
without the entries that are plainly not words, and with the words jieba's
segmentation of the counted text finds beyond its lexicon.

Three rules change jieba's word list (SOURCES.txt states them):

- Fragments: an entry of three or more characters and jieba's lowest
  frequencies (FRAGMENT_MAX_FREQ or less) that the counted text never shows
  whole, but shows across the boundary of two neighbouring jieba words that
  are both more frequent than it (动鼠标 in 拖动/鼠标), is left out. (Two
  characters across a boundary are as often a word of their own: 线宽 in
  直线/宽度.)
- Names joined by a conjunction: a person entry of three characters and
  jieba's lowest frequencies whose middle character is a conjunction forming
  no word with either neighbour (王和李) is left out.
- New words: a word of NEW_WORD_CHARS hanzi that jieba's segmentation of the
  counted text gives at least NEW_WORD_MIN_COUNT times, that its lexicon
  lacks, and that holds no one-character stop word (高亮, but not 表中), is
  added with the tag jieba gave it most often.
"""

import collections

JIEBA_DICT = '/usr/lib/python3/dist-packages/jieba/dict.txt'

# jieba's tags longer than two letters, in the one-or-two-letter scheme.
LONG_TAGS = {'nrt': 'nr', 'nrfg': 'nr', 'eng': 'nx'}

FRAGMENT_MAX_FREQ = 3
FRAGMENT_MIN_CHARS = 3
CONJUNCTIONS = set('和与及或跟同')
PERSON_FLAGS = {'nr', 'nrfg'}
NEW_WORD_MIN_COUNT = 3
NEW_WORD_CHARS = range(2, 5)


def map_tag(flag):
    """Returns jieba's tag in the one-or-two-letter scheme ("x" for others)."""
    tag = LONG_TAGS.get(flag, flag)
    return tag if 1 <= len(tag) <= 2 and tag.isalpha() and tag.islower() else 'x'


def is_gb2312_hanzi(ch):
    """True for a character of GB2312 levels 1 and 2."""
    try:
        raw = ch.encode('gb2312')
    except UnicodeEncodeError:
        return False
    return len(raw) == 2 and 0xB0 <= raw[0] <= 0xF7 and 0xA1 <= raw[1] <= 0xFE


def all_gb2312_hanzi():
    """Returns the 6763 GB2312 hanzi in code order."""
    chars = []
    for lead in range(0xB0, 0xF8):
        for second in range(0xA1, 0xFF):
            try:
                chars.append(bytes((lead, second)).decode('gb2312'))
            except UnicodeDecodeError:
                pass            # the five unused cells D7FA..D7FE
    return chars


class Lexicon:
    """jieba's words made of GB2312 hanzi, with their mapped tag and raw
    frequency, plus what the tag model needs about jieba's own tags."""

    def __init__(self):
        self.words = {}                                 # word -> [tag, freq]; new words have freq 0
        self.jieba = {}                                 # word -> (freq, jieba tag) of the kept lines
        self.raw_tag_freq = collections.Counter()       # jieba tag -> Σ freq
        self.raw_tag_single = collections.Counter()     # jieba tag -> Σ freq of 1-char words
        self.lines = 0
        self.added_hanzi = 0
        self.left_out = {}                              # rule -> words it left out
        self.new_words = 0

    def entries(self):
        """The kept lines of jieba's lexicon as sorted (word, freq, jieba tag)."""
        return [(word, freq, flag) for word, (freq, flag) in sorted(self.jieba.items())]

    def leave_out(self, rule, words):
        self.left_out[rule] = sorted(words)
        for word in words:
            del self.words[word]
            del self.jieba[word]


def load_lexicon(path=JIEBA_DICT):
    """Reads jieba's "word freq tag" lines; keeps the GB2312 words (for a
    word listed twice, the last line wins, as in jieba) and adds every
    missing GB2312 hanzi with frequency 1 and tag x."""
    lexicon = Lexicon()
    with open(path, encoding='utf-8') as f:
        for line in f:
            fields = line.split()
            if len(fields) < 2:
                continue
            lexicon.lines += 1
            word, freq = fields[0], int(fields[1])
            flag = fields[2] if len(fields) > 2 else 'x'
            lexicon.raw_tag_freq[flag] += freq
            if len(word) == 1:
                lexicon.raw_tag_single[flag] += freq
            if all(is_gb2312_hanzi(ch) for ch in word):
                lexicon.words[word] = [map_tag(flag), freq]
                lexicon.jieba[word] = (freq, flag)
    for ch in all_gb2312_hanzi():
        if ch not in lexicon.words:
            lexicon.words[ch] = ['x', 1]
            lexicon.added_hanzi += 1
    return lexicon


def conjunction_names(lexicon):
    """The person entries of three characters and the lowest frequencies
    whose middle character is a conjunction that forms no word with either
    neighbour: two names joined by "and" rather than one name."""
    found = []
    for word, (freq, flag) in lexicon.jieba.items():
        if (flag in PERSON_FLAGS and len(word) == 3 and freq <= FRAGMENT_MAX_FREQ
                and word[1] in CONJUNCTIONS
                and word[:2] not in lexicon.words and word[1:] not in lexicon.words):
            found.append(word)
    return found


def fragments(lexicon, tagged):
    """The entries of FRAGMENT_MIN_CHARS or more characters and the lowest
    frequencies that `tagged` (pairs of a weight and jieba's (word, tag)
    tokens of one sentence) never shows whole but shows across the boundary
    of two neighbouring words more frequent than they are."""
    rare = {w for w, (f, _) in lexicon.jieba.items()
            if f <= FRAGMENT_MAX_FREQ and len(w) >= FRAGMENT_MIN_CHARS}
    whole, straddling = set(), set()
    longest = max(map(len, rare), default=0)
    seen_pairs = set()
    for _, tokens in tagged:
        words = [w for w, _ in tokens]
        whole.update(words)
        seen_pairs.update(zip(words, words[1:]))
    for a, b in seen_pairs:
        least = min(lexicon.jieba.get(a, (0, ''))[0], lexicon.jieba.get(b, (0, ''))[0])
        if least <= 1:
            continue
        for i in range(max(0, len(a) - longest + 1), len(a)):
            for j in range(1, min(len(b), longest - (len(a) - i)) + 1):
                word = a[i:] + b[:j]
                if (i, j) != (0, len(b)) and word in rare and lexicon.jieba[word][0] < least:
                    straddling.add(word)
    return sorted(straddling - whole)


def new_words(lexicon, tagged, stop_chars):
    """Words of jieba's segmentation in `tagged` that the lexicon lacks, seen
    at least NEW_WORD_MIN_COUNT times, of NEW_WORD_CHARS GB2312 hanzi and
    without a character of `stop_chars`; returns {word: tag}."""
    counts = collections.Counter()
    flags = collections.defaultdict(collections.Counter)
    for weight, tokens in tagged:
        for word, flag in tokens:
            if word not in lexicon.words and len(word) in NEW_WORD_CHARS:
                counts[word] += weight
                flags[word][flag] += weight
    found = {}
    for word, count in counts.items():
        if (count >= NEW_WORD_MIN_COUNT and all(is_gb2312_hanzi(ch) for ch in word)
                and not any(ch in stop_chars for ch in word)):
            flag = min(flags[word].items(), key=lambda kv: (-kv[1], kv[0]))[0]
            found[word] = map_tag(flag)
    return found


def add_new_words(lexicon, words):
    """Adds {word: tag} to the lexicon's words (not to jieba's lines)."""
    for word, tag in words.items():
        lexicon.words[word] = [tag, 0]
    lexicon.new_words += len(words)
