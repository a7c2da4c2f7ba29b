"""How the segmenter sees raw text, for counting statistics that match it.

The segmenter cuts a GBK document into tokens; only runs of Chinese
characters of two or more characters are segmented, each as one sentence
between the markers "始##始" and "末##末". ASCII, every full-width symbol,
digit and letter, and the character "的" end such a run; blanks and line
ends inside it are skipped. After segmentation, a run of words spelling a
Chinese number becomes the class word "未##数", or "未##时" when it reads as
a time (followed by 月日时分秒, 月份 or a year's 年, or ending in 点).
"""

START = '始##始'
END = '末##末'
NUMBER = '未##数'
TIME = '未##时'
STRING = '未##串'
PERSON = '未##人'
PLACE = '未##地'
CLASS_WORDS = (NUMBER, TIME, STRING, PERSON, PLACE)

# Longest run the segmenter's fixed arrays take comfortably (words per list).
MAX_SENTENCE_CHARS = 600

_SKIP, _KEEP, _BREAK = 0, 1, 2

# Separator rows of the GBK symbol area: lead -> (lowest, highest) second byte.
_SEPARATOR_ROWS = {0xA1: (0xA2, 0xFE), 0xA2: (0xA1, 0xFC), 0xA3: (0xA1, 0xFE),
                   0xA4: (0xA1, 0xF3), 0xA5: (0xA1, 0xF6), 0xA6: (0xA1, 0xF5),
                   0xA7: (0xA1, 0xF1), 0xA8: (0x40, 0xE9), 0xA9: (0x40, 0xEF),
                   0xAA: (0xA5, 0xA5)}


def _char_kind(ch):
    if ch in ' \r\n\u3000':
        return _SKIP
    if ord(ch) < 0x80:
        return _BREAK
    try:
        raw = ch.encode('gbk')
    except UnicodeEncodeError:
        return _BREAK           # written as '?' in a GBK document
    if len(raw) != 2 or ch == '的':
        return _BREAK
    lead, second = raw
    row = _SEPARATOR_ROWS.get(lead)
    if row and row[0] <= second <= row[1]:
        return _BREAK
    return _KEEP if second >= 0x80 else _SKIP


class TokenCutter:
    """Cuts text into the Chinese tokens the segmenter would form."""

    def __init__(self):
        self._kinds = {}

    def tokens(self, text):
        """Yields every Chinese token of `text` (a str), in order."""
        kinds = self._kinds
        current = []
        for ch in text:
            kind = kinds.get(ch)
            if kind is None:
                kind = kinds[ch] = _char_kind(ch)
            if kind == _KEEP:
                current.append(ch)
            elif kind == _BREAK and current:
                yield ''.join(current)
                current = []
        if current:
            yield ''.join(current)

    def sentences(self, text):
        """Yields the tokens that are segmented as sentences: two or more
        characters and no longer than the segmenter's arrays take."""
        for token in self.tokens(text):
            if 2 <= len(token) <= MAX_SENTENCE_CHARS:
                yield token


_NUMERALS = set('零○一二两三四五六七八九十廿百千万亿壹贰叁肆伍陆柒捌玖拾佰仟∶·．／点')
_NUMBER_STARTS = set('几数第上成')
_YEAR_DIGITS = set('零○一二三四五六七八九壹贰叁肆伍陆柒捌玖')
_TIME_UNITS = set('月日时分秒')


def is_chinese_number(text):
    """True when `text` is a Chinese number: numerals and 分之, with one of
    几数第上成 allowed first. The empty text is a number."""
    i = 0
    while i < len(text):
        if text.startswith('分之', i):
            i += 2
            continue
        ch = text[i]
        if ch not in _NUMERALS and not (i == 0 and ch in _NUMBER_STARTS):
            return False
        i += 1
    return True


def is_year_text(number):
    """True when a Chinese number followed by 年 names a year."""
    n = len(number)
    if n >= 2 and all(ch in _YEAR_DIGITS for ch in number):
        return True
    if n == 4:
        return sum(ch in '千仟零○' for ch in number) == 2
    if n == 1:
        return number in '千仟'
    return False


def merge_numbers(words):
    """Returns `words` with every run that spells a Chinese number replaced
    the way the segmenter merges it: by "未##时" (swallowing the time unit or
    year character that follows) or by "未##数". Class words are kept."""
    out = []
    i, n = 0, len(words)
    while i < n:
        word = words[i]
        if word in CLASS_WORDS or not is_chinese_number(word):
            out.append(word)
            i += 1
            continue
        joined, j = word, i + 1
        while j < n and words[j] not in CLASS_WORDS and is_chinese_number(joined + words[j]):
            joined += words[j]
            j += 1
        following = words[j] if j < n else ''
        if len(joined) == 2 and joined in '第上成':
            out.append(joined)          # kept as text with the first word's data
        elif following in _TIME_UNITS or following == '月份':
            out.append(TIME)
            j += 1
        elif following == '年':
            if is_year_text(joined):
                out.append(TIME)
                j += 1
            else:
                out.append(NUMBER)
        elif joined.endswith('点'):
            out.append(TIME)
        else:
            out.append(NUMBER)
        i = j
    return out
