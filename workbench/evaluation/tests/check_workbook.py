#!/usr/bin/python3
"""Writes a result folder, runs eval_bench --xls on it and reads "分类评价.xls"
back.

    check_workbook.py EVAL_BENCH               # with xlrd: format version,
                                               # sheet names, sizes, every cell
                                               # a text cell with its text; the
                                               # benchmark's last line; no
                                               # workbook without "params.dat"
    check_workbook.py --libreoffice EVAL_BENCH # each sheet as CSV through
                                               # LibreOffice (77: absent)
"""

import os
import subprocess
import sys
import tempfile

import xlrd

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "platform", "tests"))
from check_xls import compare_csv, libreoffice_sheets, run  # noqa: E402

CLASSES = ["体育", "经济 新闻", "空"]
# 4, 3 and 0 test documents; one of 体育 went to 经济 新闻, one of 经济 新闻 to 空.
RESULTS = [(0, 0)] * 3 + [(0, 1)] + [(1, 1)] * 2 + [(1, 2)]

EXPECTED = {
    "总体": [
        ["特征选择", "初始维度", "约简维度", "降维度", "分类算法", "宏平均R", "宏平均P", "宏F1值", "微平均R", "微平均P", "微F1值"],
        # recall 3/4, 2/3, 0 and precision 1, 2/3, 0 over three counted categories
        ["CHI", "1000", "50", "95.00", "KNN", "47.22", "55.56", "51.05", "71.43", "71.43", "71.43"],
    ],
    "类别": [
        ["体育/R", "体育/P", "经济 新闻/R", "经济 新闻/P", "空/R", "空/P"],
        ["75.00", "100.00", "66.67", "66.67", "0.00", "0.00"],
    ],
    "混淆矩阵": [
        ["\\", "体育", "经济 新闻", "空"],
        ["体育", "3", "1", "0"],
        ["经济 新闻", "0", "2", "1"],
        ["空", "0", "0", "0"],
    ],
}


def write_folder(folder, with_params):
    def write(name, text):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(text.replace("\n", "\r\n").encode("gbk"))

    write("classes.txt", "".join("%d %s\n" % (i, name) for i, name in enumerate(CLASSES)))
    write("result.dat", "".join("d%d.txt %d %d\n" % (i, t, a) for i, (t, a) in enumerate(RESULTS)))
    write("fsinfo.dat", "CHI # FSMode\n1000 # Old Dimensionality\n50 # New Dimensionality\n")
    if with_params:
        write("params.dat", "KNN # Classifier\n20 # Neighbor\n0 # Similarity\n")


def check_with_xlrd(bench):
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        write_folder(folder, True)
        run = subprocess.run([bench, folder, "--xls"], capture_output=True, text=True)
        last = run.stdout.strip().splitlines()[-1] if run.stdout.strip() else ""
        if run.returncode != 0 or last != "macro_f1=0.5105 micro_f1=0.7143":
            failures.append("eval_bench: exit %d, last line %r" % (run.returncode, last))
        book = xlrd.open_workbook(os.path.join(folder, "分类评价.xls"))
        if book.biff_version != 80:
            failures.append("biff_version %r" % book.biff_version)
        if book.sheet_names() != list(EXPECTED):
            failures.append("sheets %r" % book.sheet_names())
        for sheet in book.sheets():
            want = EXPECTED.get(sheet.name, [])
            if (sheet.nrows, sheet.ncols) != (len(want), len(want[0]) if want else 0):
                failures.append("%s: %dx%d" % (sheet.name, sheet.nrows, sheet.ncols))
                continue
            for r, row in enumerate(want):
                for c, text in enumerate(row):
                    cell = sheet.cell(r, c)
                    if cell.ctype != xlrd.XL_CELL_TEXT or cell.value != text:
                        failures.append("%s (%d,%d): %r %r" % (sheet.name, r, c, cell.ctype, cell.value))

    with tempfile.TemporaryDirectory() as folder:
        write_folder(folder, False)
        run = subprocess.run([bench, folder, "--xls"], capture_output=True, text=True)
        written = os.path.exists(os.path.join(folder, "分类评价.xls"))
        if run.returncode == 0 or written:
            failures.append("without params.dat: exit %d, workbook %s" % (run.returncode, written))
    return failures


def check_with_libreoffice(bench):
    with tempfile.TemporaryDirectory() as folder:
        write_folder(folder, True)
        subprocess.run([bench, folder, "--xls"], check=True, stdout=subprocess.DEVNULL)
        sheets = libreoffice_sheets(os.path.join(folder, "分类评价.xls"), list(EXPECTED), folder)
        if sheets is None:
            print("LibreOffice is not installed: skipped")
            return None
        failures = []
        for name, rows in EXPECTED.items():
            failures += compare_csv(name, sheets[name], rows)
    return failures


if __name__ == "__main__":
    sys.exit(run(sys.argv, __doc__, check_with_xlrd, check_with_libreoffice))
