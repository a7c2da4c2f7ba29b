#!/usr/bin/python3
"""Writes Chinese text as GBK ".txt" documents for the segmentation benchmark.

    make_seg_sample.py [--messages | --manual PACKAGE] TEXT_DIR [MAX_DOCUMENTS]

By default one document per Chinese manual page (manpages-zh) with its roff
markup removed; the segmenter's data are built from these pages too. With
--messages one document per Simplified-Chinese message catalogue of the
installed programs (/usr/share/locale/zh_CN), text the data never saw. With
--manual one document per page of a Chinese HTML manual (a package of
textsources.HTML_MANUALS): kicad-doc-zh is the one the data builder holds
out, the others are counted.
"""

import gettext
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tools'))
import textsources  # noqa: E402

LOCALE_DIR = '/usr/share/locale/zh_CN/LC_MESSAGES'


def message_catalogues():
    """Yields (name, text) for every message catalogue: its translations, one per line."""
    if not os.path.isdir(LOCALE_DIR):
        return
    for name in sorted(os.listdir(LOCALE_DIR)):
        if not name.endswith('.mo'):
            continue
        try:
            with open(os.path.join(LOCALE_DIR, name), 'rb') as f:
                catalogue = gettext.GNUTranslations(f)
        except (OSError, UnicodeDecodeError, gettext.error if hasattr(gettext, 'error') else OSError):
            continue
        lines = [v for k, v in sorted(catalogue._catalog.items(), key=lambda kv: str(kv[0])) if k and v]
        yield name[:-3], '\n'.join(lines)


def gbk_bytes(text):
    """The document as written: CR LF line ends, GBK, unencodable characters as '?'."""
    return text.replace('\n', '\r\n').encode('gbk', errors='replace')


def man_documents():
    for section, name, text in textsources.man_pages():
        yield '%s_%s' % (section, name.replace('.gz', '')), text


def manual_documents(package):
    for name, text in textsources.html_pages(package):
        yield name[:-len('.html')], text


def documents(args):
    """Returns the documents the options choose and the remaining arguments."""
    if args[:1] == ['--messages']:
        return message_catalogues(), args[1:]
    if args[:1] == ['--manual']:
        if len(args) < 2 or args[1] not in textsources.HTML_MANUALS:
            sys.exit(__doc__)
        return manual_documents(args[1]), args[2:]
    return man_documents(), args


def main():
    chosen, args = documents(sys.argv[1:])
    if len(args) not in (1, 2):
        sys.exit(__doc__)
    out_dir = args[0]
    limit = int(args[1]) if len(args) == 2 else None
    os.makedirs(out_dir, exist_ok=True)
    count = total = 0
    for title, text in chosen:
        if limit is not None and count >= limit:
            break
        data = gbk_bytes(text)
        with open(os.path.join(out_dir, title.replace('/', '_') + '.txt'), 'wb') as f:
            f.write(data)
        count += 1
        total += len(data)
    print('documents=%d bytes=%d' % (count, total))


if __name__ == '__main__':
    main()
