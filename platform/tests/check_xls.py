#!/usr/bin/python3
"""Reads the workbooks of xls_fixture back and compares every cell.

    check_xls.py XLS_FIXTURE               # with xlrd: format version, sheet
                                           # names, sizes, text cells, bytes
                                           # that do not change between runs
    check_xls.py --libreoffice XLS_FIXTURE # each sheet of texts.xls as CSV
                                           # through LibreOffice (77: absent)
"""

import csv
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

SKIP = 77


def expected_texts():
    """The sheets of texts.xls as (name, rows), as xls_fixture writes them."""
    overview = [["特征选择", "初始维度"], ["CHI", "1000"]]
    texts = [
        ["", "abc", "中文", "a\ufffdb", "类/R"],
        ["字" * 32767, "x" * 20000],
        ["c%d" % c for c in range(256)],
        [],
        ["after a blank row"],
    ]
    numbers = [[str(r), "第%d" % (r * 7)] for r in range(3000)]
    return [("总体", overview), ("文字", texts), ("数字", numbers)]


def large_cell(r, c):
    return str((r * 12 + c) % 1000)


def write_fixtures(fixture, folder, texts_only=False):
    subprocess.run([fixture, folder] + (["texts"] if texts_only else []), check=True)
    return os.path.join(folder, "texts.xls"), os.path.join(folder, "large.xls")


def padded(rows):
    """Rows as xlrd gives them: every row as wide as the widest, blanks empty."""
    width = max(len(r) for r in rows)
    return [r + [""] * (width - len(r)) for r in rows]


def check_with_xlrd(fixture):
    import xlrd

    failures = []
    with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
        texts, large = write_fixtures(fixture, first)
        texts_again, _ = write_fixtures(fixture, second, texts_only=True)
        if not filecmp.cmp(texts, texts_again, shallow=False):
            failures.append("two runs wrote different bytes")

        book = xlrd.open_workbook(texts)
        if book.biff_version != 80:
            failures.append("biff_version %r" % book.biff_version)
        expected = expected_texts()
        if book.sheet_names() != [name for name, _ in expected]:
            failures.append("sheet names %r" % book.sheet_names())
        for (name, rows), sheet in zip(expected, book.sheets()):
            want = padded(rows)
            if (sheet.nrows, sheet.ncols) != (len(want), len(want[0])):
                failures.append("%s: size %dx%d" % (name, sheet.nrows, sheet.ncols))
                continue
            for r, row in enumerate(want):
                for c, text in enumerate(row):
                    cell = sheet.cell(r, c)
                    ctype = xlrd.XL_CELL_EMPTY if r < len(rows) and c >= len(rows[r]) else xlrd.XL_CELL_TEXT
                    if cell.ctype != ctype or cell.value != text:
                        failures.append("%s (%d,%d): %r %r" % (name, r, c, cell.ctype, cell.value[:20]))

        book = xlrd.open_workbook(large)
        sheet = book.sheet_by_index(0)
        if book.sheet_names() != ["大"] or (sheet.nrows, sheet.ncols) != (65536, 12):
            failures.append("large: %r %dx%d" % (book.sheet_names(), sheet.nrows, sheet.ncols))
        else:
            for r in list(range(0, 65536, 997)) + [65535]:
                for c in range(12):
                    cell = sheet.cell(r, c)
                    if cell.ctype != xlrd.XL_CELL_TEXT or cell.value != large_cell(r, c):
                        failures.append("large (%d,%d): %r" % (r, c, cell.value))
    return failures


def libreoffice_sheets(path, names, folder):
    """Each sheet `names` of the workbook `path` as CSV rows through
    LibreOffice (a missing sheet gives None), or None without LibreOffice."""
    soffice = shutil.which("soffice") or shutil.which("libreoffice")
    if not soffice:
        return None
    # UTF-8 (76), every sheet into its own file (-1).
    filt = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1"
    profile = "file://" + os.path.join(folder, "profile")
    subprocess.run([soffice, "-env:UserInstallation=" + profile, "--headless", "--convert-to", filt,
                    "--outdir", folder, path], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   timeout=300)
    stem = os.path.splitext(os.path.basename(path))[0]
    sheets = {}
    for name in names:
        csv_path = os.path.join(folder, "%s-%s.csv" % (stem, name))
        if os.path.exists(csv_path):
            with open(csv_path, newline="", encoding="utf-8") as f:
                sheets[name] = [row for row in csv.reader(f)]
        else:
            sheets[name] = None
    return sheets


def compare_csv(name, got, rows):
    """Failures of the CSV rows `got` against the cells `rows` of sheet `name`."""
    if got is None:
        return ["no CSV for sheet %s" % name]
    want = [list(r) for r in padded(rows)]
    got = [r + [""] * (len(want[0]) - len(r)) for r in got]
    if got == want:
        return []
    bad = next(i for i in range(max(len(got), len(want))) if i >= len(got) or i >= len(want) or got[i] != want[i])
    return ["%s: CSV differs from row %d" % (name, bad)]


def check_with_libreoffice(fixture):
    with tempfile.TemporaryDirectory() as folder:
        texts, _ = write_fixtures(fixture, folder, texts_only=True)
        expected = expected_texts()
        sheets = libreoffice_sheets(texts, [name for name, _ in expected], folder)
        if sheets is None:
            print("LibreOffice is not installed: skipped")
            return None
        failures = []
        for name, rows in expected:
            failures += compare_csv(name, sheets[name], rows)
    return failures


def run(argv, usage, with_xlrd, with_libreoffice):
    """The command line of both checkers: [--libreoffice] PROGRAM. Returns the
    exit code: 0 passed, 1 failed, 2 usage, SKIP without LibreOffice."""
    args = argv[1:]
    libreoffice = args and args[0] == "--libreoffice"
    if libreoffice:
        args = args[1:]
    if len(args) != 1:
        print(usage)
        return 2
    failures = with_libreoffice(args[0]) if libreoffice else with_xlrd(args[0])
    if failures is None:
        return SKIP
    for failure in failures[:20]:
        print("FAIL", failure)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(run(sys.argv, __doc__, check_with_xlrd, check_with_libreoffice))
