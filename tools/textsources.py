"""Plain Chinese text from Debian's manual pages (manpages-zh) and fortune
files (fortunes-zh), with roff and terminal markup removed.

Shared by the data builder and the benchmark corpus script.
"""

import gzip
import os
import re
import subprocess

MAN_DIR = '/usr/share/man/zh_CN'
FORTUNE_DIR = '/usr/share/games/fortunes'
FORTUNE_FILES = ('chinese', 'song100', 'tang300')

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


def package_version(package):
    """Returns the installed version of a Debian package, or 'not installed'."""
    try:
        result = subprocess.run(['dpkg-query', '-W', '-f=${Version}', package],
                                capture_output=True, text=True, check=False)
    except OSError:
        return 'unknown'
    return result.stdout.strip() if result.returncode == 0 and result.stdout.strip() else 'not installed'
