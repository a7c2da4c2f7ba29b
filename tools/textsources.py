"""Plain Chinese text from Debian's manual pages (manpages-zh), fortune files
(fortunes-zh) and Chinese HTML manuals (debian-reference-zh-cn,
debian-faq-zh-cn, gimp-help-zh-cn, kicad-doc-zh), with roff, terminal and
HTML markup removed.

Shared by the data builder and the benchmark corpus script.
"""

import fnmatch
import gzip
import html.parser
import os
import re
import subprocess

MAN_DIR = '/usr/share/man/zh_CN'
FORTUNE_DIR = '/usr/share/games/fortunes'
FORTUNE_FILES = ('chinese', 'song100', 'tang300')

# Chinese HTML manuals: package -> (folder, file name pattern).
HTML_MANUALS = {
    'debian-reference-zh-cn': ('/usr/share/debian-reference', '*.zh-cn.html'),
    'debian-faq-zh-cn': ('/usr/share/doc/debian/FAQ/zh-cn', '*.zh-cn.html'),
    'gimp-help-zh-cn': ('/usr/share/gimp/2.0/help/zh_CN', '*.html'),
    'kicad-doc-zh': ('/usr/share/doc/kicad/help/zh', '*.html'),
}
# The manual the data builder leaves out of its counts, so that the
# agreement benchmark measures on text the data never saw.
HELD_OUT_MANUAL = 'kicad-doc-zh'

# Macros whose arguments are running text.
_TEXT_MACROS = {
    'SH', 'SS', 'B', 'I', 'BR', 'BI', 'IB', 'IR', 'RB', 'RI', 'SM', 'SB',
    'IP', 'TP', 'TQ', 'HP', 'UR', 'MT', 'OP', 'Nm', 'Nd', 'Ar', 'Fl', 'Op',
    'Xr', 'Pa', 'Dt', 'Em', 'Sy', 'Li', 'Dq', 'Qq', 'Sq', 'Va', 'Fn', 'Ic',
    'Cm', 'Ev', 'Er', 'Ft', 'Fa', 'Vt', 'It', 'Sh', 'Ss',
}
# Requests that open a block of their own lines up to "..".
_BLOCK_REQUESTS = {'de', 'de1', 'ig', 'am', 'am1', 'ds', 'ds1'}

_ESCAPES = re.compile(r"""
    \\" .*                               # comment to the end of the line
  | \\[fF] (?: \[[^\]]*\] | \(.. | . )    # font change
  | \\s (?: [+-]? \( .. | [+-]? '[^']*' | [+-]? \[[^\]]*\] | [+-]? [0-9]{1,2} )   # size
  | \\\* (?: \[[^\]]*\] | \(.. | . )      # string
  | \\n [+-]? (?: \[[^\]]*\] | \(.. | . ) # number register
  | \\[hvwoxlLDXZbRNSCAu] '[^']*'        # motions, widths and drawings
  | \\[kgmMYV$] (?: \[[^\]]*\] | \(.. | . )
  | \\ \( ..                             # special character
  | \\ \[ [^\]]* \]                      # special character, long form
  | \\ .                                 # any other escape
""", re.VERBOSE)

_SIMPLE = {'\\-': '-', '\\e': '\\', '\\\\': '\\', '\\ ': ' ', '\\~': ' ', '\\0': ' ',
           '\\t': '\t', "\\'": "'", '\\`': '`', '\\.': '.'}
_SPECIAL = {'em': '\u2014', 'en': '-', 'lq': '\u201c', 'rq': '\u201d', 'oq': '\u2018',
            'cq': '\u2019', 'dq': '"', 'aq': "'", 'bu': '\u00b7', 'mi': '-', 'hy': '-',
            'co': '(C)', 'rg': '(R)', 'tm': '(TM)', 'da': 'v', 'ua': '^', 'ra': '->',
            'la': '<-', 'lA': '<=', 'rA': '=>', 'ti': '~', 'ha': '^', 'sl': '/', 'rs': '\\',
            'ga': '`', 'aa': "'", 'de': '\u00b0', 'mu': '\u00d7', 'di': '\u00f7',
            'pl': '+', 'eq': '=', 'ge': '>=', 'le': '<=', 'sq': '\u25a1', 'ci': '\u25cb'}


def _replace_escape(match):
    text = match.group(0)
    if text in _SIMPLE:
        return _SIMPLE[text]
    if text.startswith('\\(') and len(text) == 4:
        return _SPECIAL.get(text[2:], ' ')
    if text.startswith('\\['):
        return _SPECIAL.get(text[2:-1], ' ')
    return ''


def strip_inline(line):
    """Removes roff escapes from one line of text."""
    return _ESCAPES.sub(_replace_escape, line)


def _macro_text(args):
    """Joins the arguments of a text macro, dropping their quotes."""
    parts = re.findall(r'"((?:[^"]|"")*)"|(\S+)', args)
    return ' '.join((q.replace('""', '"') if q else w) for q, w in parts)


def strip_roff(source):
    """Returns the running text of a manual page's roff source, one output
    line per text line; requests, macro definitions, conditionals and
    escapes are removed, and the arguments of text macros are kept."""
    out = []
    skip_until_dots = False
    brace_depth = 0
    for line in source.splitlines():
        if skip_until_dots:
            if line.startswith('..'):
                skip_until_dots = False
            continue
        if brace_depth > 0:
            brace_depth += line.count('\\{') - line.count('\\}')
            continue
        if line[:1] in ('.', "'"):
            body = line[1:].lstrip()
            name, _, args = body.partition(' ')
            name = name.strip()
            if name in _BLOCK_REQUESTS and name not in ('ds', 'ds1'):
                skip_until_dots = True
                continue
            if name in ('if', 'ie', 'el', 'while'):
                brace_depth = max(0, line.count('\\{') - line.count('\\}'))
                continue
            if name in _TEXT_MACROS:
                out.append(strip_inline(_macro_text(args)))
            continue
        out.append(strip_inline(line))
    return '\n'.join(out)


_ANSI = re.compile(r'\x1b\[[0-9;]*[A-Za-z]')
# Characters of the sources that GBK lacks, by the nearest GBK character.
_GBK_SUBSTITUTES = str.maketrans({'\u00a0': ' ', '\u2027': '\u00b7', '\u30fb': '\u00b7'})


def normalize(text):
    """Replaces the sources' no-break spaces and middle dots that GBK lacks."""
    return text.translate(_GBK_SUBSTITUTES)


def strip_terminal(text):
    """Removes ANSI colour sequences."""
    return _ANSI.sub('', text)


def man_sections(man_dir=MAN_DIR):
    """Returns the sorted names of the section folders ("man1", ...)."""
    if not os.path.isdir(man_dir):
        return []
    return sorted(d for d in os.listdir(man_dir)
                  if d.startswith('man') and os.path.isdir(os.path.join(man_dir, d)))


def read_man_page(path):
    """Returns the running text of one (possibly gzipped) manual page, or ''
    when the page is only a link to another page (".so")."""
    opener = gzip.open if path.endswith('.gz') else open
    with opener(path, 'rb') as f:
        source = f.read().decode('utf-8', errors='replace')
    lines = [l for l in source.splitlines() if l.strip() and not l.startswith('.\\"')]
    if len(lines) <= 2 and any(l.startswith('.so ') for l in lines):
        return ''
    return normalize(strip_roff(source))


def man_pages(man_dir=MAN_DIR):
    """Yields (section folder, page file name, text) for every page, in
    sorted order; link pages are skipped."""
    for section in man_sections(man_dir):
        folder = os.path.join(man_dir, section)
        for name in sorted(os.listdir(folder)):
            path = os.path.join(folder, name)
            if os.path.islink(path) or not os.path.isfile(path):
                continue
            text = read_man_page(path)
            if text.strip():
                yield section, name, text


def fortune_entries(fortune_dir=FORTUNE_DIR, names=FORTUNE_FILES):
    """Yields (file name, entry number, text) for every entry of the fortune
    files, in order; entries are separated by lines holding only "%"."""
    for name in names:
        path = os.path.join(fortune_dir, name)
        if not os.path.isfile(path):
            continue
        with open(path, 'rb') as f:
            text = normalize(strip_terminal(f.read().decode('utf-8', errors='replace')))
        entry, number = [], 0
        for line in text.splitlines() + ['%']:
            if line.strip() == '%':
                if any(l.strip() for l in entry):
                    yield name, number, '\n'.join(entry)
                    number += 1
                entry = []
            else:
                entry.append(line)


class _HtmlText(html.parser.HTMLParser):
    """Collects the running text of an HTML page: a line break after every
    block element, nothing from the head, scripts, styles, the navigation
    bars every page repeats and the table of contents."""

    _BLOCKS = {'p', 'div', 'br', 'li', 'dt', 'dd', 'tr', 'td', 'th', 'pre', 'table',
               'h1', 'h2', 'h3', 'h4', 'h5', 'h6', 'blockquote', 'title'}
    _HIDDEN = {'head', 'script', 'style'}
    _HIDDEN_DIVS = {'navheader', 'navfooter', 'toc'}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.parts = []
        self._hidden = 0            # open hidden elements
        self._divs = []             # for every open div: whether it hides its content

    def handle_starttag(self, tag, attrs):
        if tag == 'div':
            names = set((dict(attrs).get('class') or '').split()) | {dict(attrs).get('id') or ''}
            hides = bool(names & self._HIDDEN_DIVS)
            self._divs.append(hides)
            self._hidden += hides
        elif tag in self._HIDDEN:
            self._hidden += 1
        if tag in self._BLOCKS:
            self.parts.append('\n')

    def handle_endtag(self, tag):
        if tag == 'div' and self._divs:
            self._hidden -= self._divs.pop()
        elif tag in self._HIDDEN and self._hidden > 0:
            self._hidden -= 1
        if tag in self._BLOCKS:
            self.parts.append('\n')

    def handle_data(self, data):
        if not self._hidden:
            self.parts.append(data)


def html_text(source):
    """Returns the running text of an HTML page (a str)."""
    parser = _HtmlText()
    parser.feed(source)
    parser.close()
    text = re.sub(r'[ \t\r\f\v]*\n\s*', '\n', ''.join(parser.parts))
    return normalize(text.strip())


def html_pages(package, manuals=None):
    """Yields (file name, text) for every page of one HTML manual, in sorted
    order; pages without text are skipped. `manuals` maps packages to
    (folder, pattern) as HTML_MANUALS does."""
    folder, pattern = (manuals or HTML_MANUALS)[package]
    if not os.path.isdir(folder):
        return
    for name in sorted(fnmatch.filter(os.listdir(folder), pattern)):
        path = os.path.join(folder, name)
        if not os.path.isfile(path):
            continue
        with open(path, 'rb') as f:
            text = html_text(f.read().decode('utf-8', errors='replace'))
        if text:
            yield name, text


def package_version(package):
    """Returns the installed version of a Debian package, or 'not installed'."""
    try:
        result = subprocess.run(['dpkg-query', '-W', '-f=${Version}', package],
                                capture_output=True, text=True, check=False)
    except OSError:
        return 'unknown'
    return result.stdout.strip() if result.returncode == 0 and result.stdout.strip() else 'not installed'
