// Writes the workbooks that check_xls.py reads back with xlrd and
// LibreOffice: OUT_DIR/texts.xls (Chinese, empty, undecodable, overlong and
// cut texts, a row past the column limit, a blank row, a string table long
// enough for several CONTINUE records) and OUT_DIR/large.xls (a sheet past
// the row limit, big enough for an extended sector allocation list); with
// "texts" only the first.
//
//   xls_fixture OUT_DIR [texts]

#include <cstdio>
#include <string>
#include <vector>

#include "platform/Gbk.h"
#include "platform/XlsWorkbook.h"

namespace {

std::string G(const char* utf8) { return gbk::FromUtf8(utf8).value_or(std::string()); }

std::vector<xls::Sheet> TextSheets() {
  xls::Sheet overview{G("总体"), {{G("特征选择"), G("初始维度")}, {"CHI", "1000"}}};
  xls::Sheet texts{G("文字"), {}};
  texts.rows.push_back({"", "abc", G("中文"), "a\xFF" "b", G("类/R")});
  std::string han;
  for (int i = 0; i < 40000; ++i) han += G("字");
  texts.rows.push_back({han, std::string(20000, 'x')});
  std::vector<std::string> wide;
  for (int c = 0; c < 300; ++c) wide.push_back("c" + std::to_string(c));
  texts.rows.push_back(wide);
  texts.rows.push_back({});
  texts.rows.push_back({"after a blank row"});
  xls::Sheet numbers{G("数字"), {}};
  for (int r = 0; r < 3000; ++r) numbers.rows.push_back({std::to_string(r), G("第") + std::to_string(r * 7)});
  return {overview, texts, numbers};
}

std::vector<xls::Sheet> LargeSheets() {
  xls::Sheet large{G("大"), {}};
  for (int r = 0; r < 65546; ++r) {
    std::vector<std::string> row;
    for (int c = 0; c < 12; ++c) row.push_back(std::to_string((r * 12 + c) % 1000));
    large.rows.push_back(std::move(row));
  }
  return {large};
}

}  // namespace

int main(int argc, char** argv) {
  const bool bTextsOnly = argc == 3 && std::string(argv[2]) == "texts";
  if (argc != 2 && !bTextsOnly) {
    std::fprintf(stderr, "usage: xls_fixture OUT_DIR [texts]\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  const bool bTexts = xls::WriteWorkbook(folder + "texts.xls", TextSheets());
  const bool bLarge = bTextsOnly || xls::WriteWorkbook(folder + "large.xls", LargeSheets());
  return bTexts && bLarge ? 0 : 1;
}
