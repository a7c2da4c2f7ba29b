#!/usr/bin/python3
"""Builds the segmenter's data folder from openly licensed Debian packages.

    tools/build_data.py --out build/data [--jobs N]

writes "coreDict.dct", "BigramDict.dct", "lexical.ctx", "stopwords.txt" and
"SOURCES.txt". The output depends only on the installed packages:

- python3-jieba: the lexicon (dict.txt) and its part-of-speech model;
- manpages-zh, fortunes-zh and the Chinese HTML manuals debian-reference-zh-cn,
  debian-faq-zh-cn and gimp-help-zh-cn: raw Chinese text, cut into sentences
  the way the segmenter cuts documents, segmented and tagged with jieba. The
  manual kicad-doc-zh is held out: the agreement benchmark measures on it.

Word frequencies and word pairs are counted in the same segmented text, with
the lexicon's frequencies as the prior of every word. The cost of word b
after word a falls back to the frequency of a when the pair is not stored, so
the pairs are stored as a backward model: the count Fab makes the cost's
probability that of a before b, P(a | b), wherever the text shows it above
that fallback; and the core frequencies are scaled so that the fallback is
the probability of a times the share of the text's pairs that no stored pair
holds.
Tag statistics count the tags of the same sentences, with the word-level
transitions of jieba's tagging model as their prior.

The name recognizers' optional files ("nr", "ns", "tr" as ".dct" and ".ctx")
are built by build_roles.py from the same lexicon and tagged corpus.
"""

import argparse
import collections
import math
import multiprocessing
import os
import sys
import time

from ctx_writer import CtxBuilder
from dct_writer import DctBuilder, split_key, tag_code
import build_roles
import lexicon as L
import sentences as S
import textsources

TOTAL_FREQUENCY = 2159997       # the unigram denominator of the bigram cost
PAIR_FLOOR = 1 / 2079997        # the bigram cost's floor 1/T
SMOOTHING = 0.1                 # the segmenter's weight of the unigram in the cost

# Tag codes the tagger uses beside the dictionary's tags.
START_ELEMENT, START_TAG, END_TAG, OTHER_CHAR_TAG = 0, 1, 4, 17
CLASS_ENTRY_TAG = 2             # core entries of the class words
BIGRAM_TAG = 3                  # every word-pair entry
CLASS_POS = {S.NUMBER: 'm', S.TIME: 't', S.STRING: 'nx', S.PERSON: 'nr', S.PLACE: 'ns'}
PERSON_TAGS = {'nr', 'nrt', 'nrfg'}
PLACE_TAGS = {'ns'}

# Full-width punctuation stored in the delimiter block with tag w.
PUNCTUATION = '，。、；：？！“”‘’（）《》〈〉「」『』【】…—·～'

# Stop words: jieba words of function-word tags (conjunctions, prepositions,
# particles, modal particles, interjections, pronouns), and the most frequent
# adverbs and locatives, each with the least jieba frequency a word must
# have; minus words that jieba tags as function words by mistake or that
# carry topic (本报, 我国 ...).
STOP_TAGS = {'c': 2000, 'p': 2000, 'u': 2000, 'ud': 2000, 'ug': 2000, 'uj': 2000,
             'ul': 2000, 'uv': 2000, 'uz': 2000, 'y': 2000, 'e': 2000,
             'r': 5000, 'rr': 5000, 'rz': 5000, 'rg': 5000, 'd': 50000, 'f': 50000}
STOP_EXCLUDED = set('本报 我国 各国 各地 各级 本级 每年 每天 可怕 接过 及时 既有 根 针 顺 般 般的'.split())

PRIOR_WEIGHT = 200.0            # weight of the model's transitions against corpus counts
LEXICON_WEIGHT = 1.0            # weight of the lexicon's frequencies against the text's word counts
MIN_PAIR_COUNT = 2              # pairs seen fewer times are not stored
PAIR_DISCOUNT = 0.5             # subtracted from every stored pair count

# The HTML manuals: licence (from the package's copyright file) and title.
MANUAL_SOURCES = {
    'debian-reference-zh-cn': ('GPL-2+', 'the Debian Reference'),
    'debian-faq-zh-cn': ('verbatim and modified copies under the same notice', 'the Debian FAQ'),
    'gimp-help-zh-cn': ('GFDL-NIV-1.2+', 'the GIMP manual'),
    'kicad-doc-zh': ('GPL-3+ or CC-BY-3.0+', 'the KiCad manuals'),
}
COUNTED_MANUALS = tuple(p for p in sorted(textsources.HTML_MANUALS) if p != textsources.HELD_OUT_MANUAL)

# Keys of Lexicon.left_out.
FRAGMENTS = 'fragments'
CONJOINED = 'names joined by a conjunction'


def log(message):
    print('build_data: ' + message, file=sys.stderr, flush=True)


# ---------------------------------------------------------------- corpus

def counted_texts(man_dir, fortune_dir, manuals):
    """Yields the text of every manual page, fortune entry and page of the
    HTML manuals `manuals` (packages)."""
    for _, _, text in textsources.man_pages(man_dir):
        yield text
    for _, _, text in textsources.fortune_entries(fortune_dir):
        yield text
    for package in manuals:
        for _, text in textsources.html_pages(package):
            yield text


def collect_sentences(texts):
    """Returns (sentence counter, punctuation counter, document count) over
    the documents `texts`."""
    cutter = S.TokenCutter()
    counts = collections.Counter()
    punctuation = collections.Counter()
    documents = 0
    for text in texts:
        documents += 1
        counts.update(cutter.sentences(text))
        for ch in text:
            if ch in PUNCTUATION:
                punctuation[ch] += 1
    return counts, punctuation, documents


def _init_worker():
    import logging
    import jieba
    jieba.setLogLevel(logging.WARNING)
    jieba.initialize()


def _tag_chunk(chunk):
    import jieba.posseg
    return [[(p.word, p.flag) for p in jieba.posseg.cut(text, HMM=True)] for text in chunk]


def tag_sentences(texts, jobs):
    """Returns jieba's (word, flag) list for every text, in order."""
    _init_worker()
    chunks = [texts[i:i + 1000] for i in range(0, len(texts), 1000)]
    if jobs <= 1 or len(chunks) <= 1:
        results = [_tag_chunk(c) for c in chunks]
    else:
        context = multiprocessing.get_context('fork')
        with context.Pool(jobs, initializer=_init_worker) as pool:
            results = pool.map(_tag_chunk, chunks, chunksize=1)
    return [tokens for chunk in results for tokens in chunk]


class CorpusCounts:
    """Counts over the sentences as the segmenter sees them.

    The plain stream holds dictionary words, and single characters for the
    words the dictionary lacks: what the first segmentation works on. The
    class stream also merges numbers and times and stands unknown person and
    place names for "未##人" and "未##地": what the second segmentation and
    the tagger work on.
    """

    def __init__(self):
        self.sentences = 0
        self.tokens = 0                                 # class-stream words, markers excluded
        self.plain_counts = collections.Counter()       # every word after the start marker
        self.plain_pairs = collections.Counter()
        self.class_counts = collections.Counter()
        self.class_pairs = collections.Counter()        # pairs holding a class word
        self.tag_pairs = collections.Counter()          # (tag code, tag code)


def _streams(tokens, vocabulary):
    """Returns the plain and the class stream of one tagged sentence."""
    plain, classed = [], []
    for word, flag in tokens:
        pieces = [word] if word in vocabulary else list(word)
        plain.extend(pieces)
        if word not in vocabulary and len(word) >= 2 and flag in PERSON_TAGS:
            classed.append(S.PERSON)
        elif word not in vocabulary and len(word) >= 2 and flag in PLACE_TAGS:
            classed.append(S.PLACE)
        else:
            classed.extend(pieces)
    return plain, S.merge_numbers(classed)


def _storable(word):
    return split_key(word[0].encode('gbk', errors='replace')) is not None


def count_corpus(sentence_counts, tagged, vocabulary, pos_of):
    """Counts the streams of every sentence, weighted by how often it occurs."""
    counts = CorpusCounts()
    for (text, weight), tokens in zip(sentence_counts, tagged):
        plain, classed = _streams(tokens, vocabulary)
        counts.sentences += weight
        counts.tokens += weight * len(classed)
        plain = [S.START] + plain + [S.END]
        classed = [S.START] + classed + [S.END]
        for a, b in zip(plain, plain[1:]):
            counts.plain_counts[b] += weight
            if _storable(a):
                counts.plain_pairs[(a, b)] += weight
        for a, b in zip(classed, classed[1:]):
            counts.class_counts[b] += weight
            if a in S.CLASS_WORDS or b in S.CLASS_WORDS:
                counts.class_pairs[(a, b)] += weight
        tags = [START_ELEMENT] + [pos_of(w) for w in classed]
        for p, c in zip(tags, tags[1:]):
            counts.tag_pairs[(p, c)] += weight
    return counts


# ---------------------------------------------------------------- core

class CoreDictionary:
    """The core dictionary with the numbers derived on the way."""

    def __init__(self):
        self.dct = DctBuilder()
        self.marker_freq = 0
        self.class_freq = {}
        self.scale = 0.0
        self.total = 0


def _scaled(freqs, budget):
    """Returns the factor k for which Σ max(1, round(f·k)) is about `budget`."""
    k = budget / sum(freqs)
    for _ in range(8):
        total = sum(max(1, round(f * k)) for f in freqs)
        k *= budget / total
    return k


def lexicon_prior(lexicon, counts):
    """Returns the factor that makes the lexicon's frequencies weigh
    LEXICON_WEIGHT times the text's words."""
    text_total = sum(counts.plain_counts[word] for word in lexicon.words)
    lexicon_total = sum(freq for _, freq in lexicon.words.values())
    return LEXICON_WEIGHT * text_total / lexicon_total


def word_weights(lexicon, counts):
    """Returns the weight of every lexicon word: its count in the text plus
    its lexicon frequency as the prior."""
    prior = lexicon_prior(lexicon, counts)
    return {word: counts.plain_counts[word] + prior * freq for word, (_, freq) in lexicon.words.items()}


def unseen_share(counts):
    """The share of the text's word pair occurrences that no stored pair
    holds (the occurrences of pairs seen fewer than MIN_PAIR_COUNT times,
    Good-Turing's estimate of how often a pair is new), over the pairs after
    a word (not after the start marker)."""
    after_words = [c for (a, _), c in counts.plain_pairs.items() if a != S.START]
    rare = sum(c for c in after_words if c < MIN_PAIR_COUNT)
    return rare / sum(after_words) if after_words else 1.0


def core_total(counts):
    """What the core frequencies add up to. Without a stored pair, the cost of
    a word after a is −ln(s(Fa + 1)/N + (1 − s)/T): the total makes s·Fa/N
    the frequency of a times the unseen share, the probability that a pair
    with a is one the text never showed (between s and 1)."""
    return round(TOTAL_FREQUENCY * min(1.0, max(SMOOTHING, unseen_share(counts))) / SMOOTHING)


def build_core(lexicon, counts, punctuation):
    """Builds the core dictionary: the lexicon's words with their weights on
    the cost's scale, the sentence markers and class words with their corpus
    shares (tag 2 for the class words), and full-width punctuation with tag
    w."""
    core = CoreDictionary()
    total = core_total(counts)
    stream = counts.tokens + 2 * counts.sentences
    share = total / stream
    core.marker_freq = max(1, round(counts.sentences * share))
    for word in S.CLASS_WORDS:
        core.class_freq[word] = max(1, round(counts.class_counts[word] * share))
    marks = {ch: max(1, round(punctuation[ch] * share)) for ch in PUNCTUATION}
    budget = (total - 2 * core.marker_freq - sum(core.class_freq.values())
              - sum(marks.values()))
    weights = word_weights(lexicon, counts)
    words = sorted(lexicon.words.items())
    core.scale = _scaled([weights[word] for word, _ in words], budget)
    for word, (tag, _) in words:
        core.dct.add(word, tag, max(1, round(weights[word] * core.scale)))
    core.dct.add(S.START, START_TAG, core.marker_freq)
    core.dct.add(S.END, END_TAG, core.marker_freq)
    for word, freq in core.class_freq.items():
        core.dct.add(word, CLASS_ENTRY_TAG, freq)
    for ch, freq in marks.items():
        core.dct.add(ch, 'w', freq)
    core.total = sum(f for _, tags in core.dct.words() for f in tags.values())
    return core


def word_frequency(core, word):
    """Fa of the bigram cost: the class entry of a class word, else the sum
    of the word's entries."""
    tags = core.dct.tags_of(word)
    if word in S.CLASS_WORDS:
        return tags.get(CLASS_ENTRY_TAG, 0)
    return sum(tags.values())


def pair_count(fa, probability):
    """Returns the Fab for which the bigram cost of a word of frequency `fa`
    and its follower,
        −ln(s(Fa + 1)/N + (1 − s)((1 − 1/T)·Fab/(Fa + 1) + 1/T)),
    is −ln `probability`; 0 when the cost without a pair is already as low."""
    fallback = SMOOTHING * (fa + 1) / TOTAL_FREQUENCY + (1 - SMOOTHING) * PAIR_FLOOR
    if probability <= fallback:
        return 0
    return round((probability - fallback) * (fa + 1) / ((1 - SMOOTHING) * (1 - PAIR_FLOOR)))


def build_bigrams(core, counts, min_count=MIN_PAIR_COUNT):
    """Builds the word-pair dictionary as a backward model: a pair a@b seen c
    times gets the Fab that makes its cost −ln P(a | b), with
    P(a | b) = (c − d) / c(b) the text's share of a among the words before b.
    Without a pair the cost falls back to a's own frequency, the backward
    model's unigram."""
    bigrams = DctBuilder()
    skipped = 0
    for pairs, following in ((counts.plain_pairs, counts.plain_counts),
                             (counts.class_pairs, counts.class_counts)):
        for (a, b), c in sorted(pairs.items()):
            if c < min_count:
                continue
            fab = pair_count(word_frequency(core, a), (c - PAIR_DISCOUNT) / following[b])
            if fab < 1:
                continue
            try:
                bigrams.add(a + '@' + b, BIGRAM_TAG, fab)
            except ValueError:
                skipped += 1        # too long a key, or no GBK form
    return bigrams, skipped


# ---------------------------------------------------------------- tag statistics

def _model_rows(lexicon, tags):
    """Word-level tag transitions and sentence starts of jieba's character
    tagging model, mapped onto `tags` (codes) and normalised.

    The model's states are (B|M|E|S, tag); a word of tag t1 ends in E or S,
    and the next word of tag t2 begins in B or S, so
        P(t2 | t1) = Σ_{s∈{E,S}} w_s(t1) Σ_{s2∈{B,S}} P((s2,t2) | (s,t1)),
    with w_S(t1) the share of one-character words among jieba's words of t1.
    Tags the model lacks borrow the rows and columns of x.
    """
    from jieba.posseg.prob_start import P as start_p
    from jieba.posseg.prob_trans import P as trans_p
    model_tags = sorted({t for _, t in trans_p})
    ours = {h: tag_code(L.map_tag(h)) for h in model_tags}
    rows = collections.defaultdict(lambda: collections.defaultdict(float))
    weights = collections.Counter()
    for h in model_tags:
        total = lexicon.raw_tag_freq[h]
        single = lexicon.raw_tag_single[h] / total if total else 0.5
        weight = total if total else 1
        row = rows[ours[h]]
        for state, share in (('E', 1.0 - single), ('S', single)):
            for (state2, h2), logp in trans_p.get((state, h), {}).items():
                if state2 in 'BS' and logp > -1e100:
                    row[ours[h2]] += weight * share * math.exp(logp)
        weights[ours[h]] += weight
    start = collections.defaultdict(float)
    for (state, h), logp in start_p.items():
        if state in 'BS' and logp > -1e100:
            start[ours[h]] += math.exp(logp)
    x = tag_code('x')

    def complete(row):
        out = {c: row.get(c, row.get(x, 0.0) if c not in ours.values() else 0.0) for c in tags}
        total = sum(out.values())
        return {c: v / total for c, v in out.items()} if total > 0 else {c: 1.0 / len(tags) for c in tags}

    table = {}
    for p in tags:
        source = rows[p] if p in rows and weights[p] else rows[x]
        table[p] = complete(source)
    return table, complete(start)


def build_lexical(core, counts, lexicon):
    """Builds "lexical.ctx": F(t) is the sum of the core frequencies of tag t
    (the class words counted under their tags, the start element and both
    markers under the marker frequency), and row p of the transitions is
        trans[p][c] = F(p) · (n(p,c) + α·prior(c|p)) / (n(p) + α)
    with n the counts of the tagged corpus and the prior from jieba's model
    (sentence starts for row 1, the corpus's share of sentence ends for
    column 4)."""
    freq = collections.Counter()
    for _, tags in core.dct.words():
        for code, f in tags.items():
            if code not in (START_TAG, END_TAG, CLASS_ENTRY_TAG):
                freq[code] += f
    for word, f in core.class_freq.items():
        freq[tag_code(CLASS_POS[word])] += f
    x = tag_code('x')
    freq[OTHER_CHAR_TAG] = freq[x]
    for code in (START_ELEMENT, START_TAG, END_TAG):
        freq[code] = core.marker_freq
    interior = sorted(c for c in freq if c not in (START_ELEMENT, START_TAG, END_TAG))
    model, model_start = _model_rows(lexicon, interior)

    row_counts = collections.Counter()
    for (p, _), n in counts.tag_pairs.items():
        row_counts[p] += n
    ends = sum(n for (p, c), n in counts.tag_pairs.items() if c == END_TAG and p != START_TAG)
    end_share = ends / max(1, sum(row_counts[p] for p in interior))

    table = CtxBuilder(list(freq))
    record = table.add_record(0, sum(freq.values()))
    record.freq = dict(freq)
    record.trans[(START_ELEMENT, START_TAG)] = freq[START_ELEMENT]
    for p in [START_TAG] + interior:
        if p == START_TAG:
            prior = dict(model_start)
        else:
            prior = {c: (1.0 - end_share) * v for c, v in model[p].items()}
            prior[END_TAG] = end_share
        n_row = row_counts[p]
        for c, prior_c in prior.items():
            value = round(freq[p] * (counts.tag_pairs[(p, c)] + PRIOR_WEIGHT * prior_c)
                          / (n_row + PRIOR_WEIGHT))
            if value > 0:
                record.trans[(p, c)] = value
    return table


# ---------------------------------------------------------------- stop words

def select_stopwords(lexicon):
    """Returns the stop words: jieba words whose jieba tag and frequency
    mark them as function words, as sorted GBK bytes."""
    chosen = []
    for word, freq, flag in lexicon.entries():
        least = STOP_TAGS.get(flag)
        if least is not None and freq >= least and word not in STOP_EXCLUDED:
            chosen.append(word.encode('gbk'))
    return sorted(chosen)


def single_characters(stopwords):
    """The one-character words among GBK `stopwords`, as a set of str."""
    return {word.decode('gbk') for word in stopwords if len(word) == 2}


# ---------------------------------------------------------------- recognizers

class RecognizerTables:
    """The optional role files of one name recognizer ("nr", "ns" or "tr"):
    a role dictionary and its role statistics, written as base + ".dct" and
    base + ".ctx". No recognizer tables are built yet; a builder for one
    fills `dct` and `ctx` from the lexicon and the tagged corpus and is
    listed in `recognizer_tables`."""

    def __init__(self, base, dct, ctx):
        self.base = base
        self.dct = dct
        self.ctx = ctx


def recognizer_tables(lexicon, tagged_corpus, core):
    """Returns the RecognizerTables to write: the person, place and
    transliterated-name tables of build_roles, and their SOURCES.txt lines."""
    built = build_roles.build_tables(lexicon.entries(), tagged_corpus, core)
    return ([RecognizerTables(base, dct, ctx) for base, dct, ctx, _ in built],
            build_roles.sources_lines([summary for _, _, _, summary in built]))


# ---------------------------------------------------------------- output

def _atomic_write(path, data):
    temporary = path + '.tmp'
    with open(temporary, 'wb') as f:
        f.write(data)
    os.replace(temporary, path)


def sources_text(lexicon, counts, documents, core, bigrams, skipped):
    """Returns SOURCES.txt: where the data come from and what they hold."""
    version = textsources.package_version
    lines = [
        'Segmenter data: sources',
        '',
        'Built by tools/build_data.py from these Debian packages:',
        '  python3-jieba %s (Expat): dictionary %s and its part-of-speech model'
        % (version('python3-jieba'), L.JIEBA_DICT),
        '  manpages-zh %s (GFDL-1.2+ and others): Chinese manual pages' % version('manpages-zh'),
        '  fortunes-zh %s (GPL-3.0+): Chinese fortune files' % version('fortunes-zh'),
    ] + ['  %s %s (%s): %s' % (package, version(package), *MANUAL_SOURCES[package])
         for package in COUNTED_MANUALS] + [
        'The Chinese text of %s %s (%s, %s) is not counted: the' % (
            textsources.HELD_OUT_MANUAL, version(textsources.HELD_OUT_MANUAL),
            *MANUAL_SOURCES[textsources.HELD_OUT_MANUAL]),
        'segmenter\'s agreement benchmark measures on it.',
        '',
        'coreDict.dct: %d entries; jieba words made of GB2312 hanzi (%d of %d lines),'
        % (len(core.dct), len(lexicon.jieba), lexicon.lines),
        '  %d words jieba finds in the counted text beyond its lexicon, %d missing hanzi'
        % (lexicon.new_words, lexicon.added_hanzi),
        '  with tag x. A word\'s frequency is its count in jieba\'s segmentation of the',
        '  counted text plus its lexicon frequency times %.3g (the lexicon weighing %g times'
        % (lexicon_prior(lexicon, counts), LEXICON_WEIGHT),
        '  the text), all times %.6g, at least 1; markers at %d each, class words %s;'
        % (core.scale, core.marker_freq, ' '.join('%s=%d' % kv for kv in core.class_freq.items())),
        '  total %d: %d times %.4f, the share of the pairs in the text after a word that'
        % (core.total, TOTAL_FREQUENCY / SMOOTHING, unseen_share(counts)),
        '  were seen only once, so that the cost without a stored pair rests on the',
        '  probability of the word before times that share.',
        '  Left out of jieba\'s lexicon: %d fragments, entries of %d or more characters and'
        % (len(lexicon.left_out.get(FRAGMENTS, ())), L.FRAGMENT_MIN_CHARS),
        '  frequency %d or less that the counted text never shows whole but shows across the'
        % L.FRAGMENT_MAX_FREQ,
        '  boundary of two neighbouring words both more frequent (动鼠标 in 拖动/鼠标); %d person entries of'
        % len(lexicon.left_out.get(CONJOINED, ())),
        '  three characters and frequency %d or less whose middle character is a conjunction'
        % L.FRAGMENT_MAX_FREQ,
        '  (%s) forming no word with either neighbour (王和李).' % ''.join(sorted(L.CONJUNCTIONS)),
        '  Added: words of %d to %d hanzi that jieba gives at least %d times in the counted'
        % (L.NEW_WORD_CHARS[0], L.NEW_WORD_CHARS[-1], L.NEW_WORD_MIN_COUNT),
        '  text, that its lexicon lacks and that hold no one-character stop word, with the',
        '  tag jieba gave them most often.',
        'BigramDict.dct: %d pairs seen at least %d times in %d sentences of %d documents,'
        % (len(bigrams), MIN_PAIR_COUNT, counts.sentences, documents),
        '  segmented and tagged by jieba, stored as a backward model: the pair a@b makes',
        '  the cost of b after a that of P(a|b) = (count - %g) / count of b, where this is'
        % PAIR_DISCOUNT,
        '  above the cost without a pair (which rests on the frequency of a); the pairs',
        '  with the sentence markers are counted as they occur. %d pairs could not be' % skipped,
        '  stored.',
        'lexical.ctx: tag frequencies from coreDict.dct, transitions from the same tagged',
        '  sentences with the word-level transitions of jieba\'s model as prior.',
        'stopwords.txt: jieba words of function-word tags above a frequency per tag.',
        '',
    ]
    return '\r\n'.join(lines).encode('utf-8')


def main(argv=None):
    parser = argparse.ArgumentParser(description='Builds the segmenter data folder.')
    parser.add_argument('--out', required=True, help='folder to write the data files into')
    parser.add_argument('--jobs', type=int, default=os.cpu_count() or 1,
                        help='processes for tagging (default: one per core)')
    parser.add_argument('--man-dir', default=textsources.MAN_DIR)
    parser.add_argument('--fortune-dir', default=textsources.FORTUNE_DIR)
    parser.add_argument('--jieba-dict', default=L.JIEBA_DICT)
    args = parser.parse_args(argv)
    started = time.time()
    os.makedirs(args.out, exist_ok=True)

    lexicon = L.load_lexicon(args.jieba_dict)
    lexicon.leave_out(CONJOINED, L.conjunction_names(lexicon))
    texts = counted_texts(args.man_dir, args.fortune_dir, COUNTED_MANUALS)
    sentence_counts, punctuation, documents = collect_sentences(texts)
    if not sentence_counts:
        log('no Chinese text found under %s or %s' % (args.man_dir, args.fortune_dir))
        return 1
    sentence_counts = sorted(sentence_counts.items())
    log('%d words, %d documents, %d distinct sentences' % (len(lexicon.words), documents, len(sentence_counts)))
    tagged = tag_sentences([text for text, _ in sentence_counts], max(1, args.jobs))
    log('tagged in %.1f s' % (time.time() - started))
    weighted = list(zip((weight for _, weight in sentence_counts), tagged))
    lexicon.leave_out(FRAGMENTS, L.fragments(lexicon, weighted))
    stopwords = select_stopwords(lexicon)
    L.add_new_words(lexicon, L.new_words(lexicon, weighted, single_characters(stopwords)))

    vocabulary = lexicon.words
    class_pos = {w: tag_code(t) for w, t in CLASS_POS.items()}
    special = {S.START: START_TAG, S.END: END_TAG}
    special.update(class_pos)

    def pos_of(word):
        if word in special:
            return special[word]
        entry = vocabulary.get(word)
        return tag_code(entry[0]) if entry else OTHER_CHAR_TAG

    counts = count_corpus(sentence_counts, tagged, vocabulary, pos_of)
    core = build_core(lexicon, counts, punctuation)
    bigrams, skipped = build_bigrams(core, counts)
    lexical = build_lexical(core, counts, lexicon)
    tables, table_sources = recognizer_tables(lexicon, (sentence_counts, tagged), core)

    out = args.out
    _atomic_write(os.path.join(out, 'coreDict.dct'), core.dct.to_bytes())
    _atomic_write(os.path.join(out, 'BigramDict.dct'), bigrams.to_bytes())
    _atomic_write(os.path.join(out, 'lexical.ctx'), lexical.to_bytes())
    _atomic_write(os.path.join(out, 'stopwords.txt'), b''.join(w + b'\r\n' for w in stopwords))
    for table in tables:
        _atomic_write(os.path.join(out, table.base + '.dct'), table.dct.to_bytes())
        _atomic_write(os.path.join(out, table.base + '.ctx'), table.ctx.to_bytes())
    _atomic_write(os.path.join(out, 'SOURCES.txt'),
                  sources_text(lexicon, counts, documents, core, bigrams, skipped)
                  + ''.join(line + '\r\n' for line in table_sources).encode('utf-8'))
    log('core %d entries, %d pairs, %d tags, %d stop words in %.1f s'
        % (len(core.dct), len(bigrams), len(lexical.symbols), len(stopwords), time.time() - started))
    return 0


if __name__ == '__main__':
    sys.exit(main())
