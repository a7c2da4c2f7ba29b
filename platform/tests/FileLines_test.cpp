#include "platform/FileLines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "testsupport/TempDir.h"

namespace {

// Short lines, CR LF and bare LF, a NUL inside a line, a line longer than
// the reader's block, and a last line without a line feed.
const std::string kText = std::string("1 2:0.5\r\n\n# c\r\nlonger line of text\nnul ") + '\0' + "inside\n" +
                          std::string(600000, 'x') + "\n" + "last\r";

TEST(FileLinesTest, HandsOutTheLinesAsFgetsReadsThem) {
  CTempDir dir;
  dir.WriteFile("lines.txt", kText);
  for (int nSize : {1, 2, 3, 5, 8, 64, 1 << 20}) {
    std::vector<char> line(static_cast<size_t>(nSize) + 1);
    std::vector<std::string> expected, actual;
    OwnedFile pFile(fs_gbk::OpenFile(dir.Folder() + "lines.txt", "r"));
    ASSERT_TRUE(pFile);
    for (int i = 0; i < 100 && std::fgets(line.data(), nSize, pFile.get()); ++i) expected.emplace_back(line.data());
    OwnedFile pOther(fs_gbk::OpenFile(dir.Folder() + "lines.txt", "r"));
    CFileLines lines(pOther.get());
    for (int i = 0; i < 100 && lines.Next(line.data(), nSize); ++i) actual.emplace_back(line.data());
    EXPECT_EQ(actual, expected) << nSize;
  }
}

TEST(FileLinesTest, LinesWithoutTheirEndsAndTheRest) {
  CTempDir dir;
  dir.WriteFile("lines.txt", kText);
  OwnedFile pFile(fs_gbk::OpenFile(dir.Folder() + "lines.txt", "rb"));
  ASSERT_TRUE(pFile);
  CFileLines lines(pFile.get());
  std::vector<std::string> actual;
  std::vector<bool> ended;
  std::string line;
  while (lines.NextLine(line)) {
    actual.push_back(line);
    ended.push_back(lines.LineEnded());
  }
  const std::vector<std::string> expected = {"1 2:0.5", "", "# c", "longer line of text",
                                             std::string("nul ") + '\0' + "inside", std::string(600000, 'x'), "last"};
  EXPECT_EQ(actual, expected);
  // Only the last line was cut short, and finding the end changes nothing.
  EXPECT_EQ(ended, (std::vector<bool>{true, true, true, true, true, true, false}));
  EXPECT_FALSE(lines.NextLine(line));
  EXPECT_FALSE(lines.LineEnded());

  // The rest after a few lines holds what the block had read ahead, then the file.
  OwnedFile pAgain(fs_gbk::OpenFile(dir.Folder() + "lines.txt", "rb"));
  CFileLines again(pAgain.get());
  ASSERT_TRUE(again.NextLine(line) && again.NextLine(line));
  const std::vector<char> rest = again.Rest();
  EXPECT_EQ(std::string(rest.begin(), rest.end()), kText.substr(kText.find("# c")));
  EXPECT_TRUE(again.Rest().empty());
  EXPECT_FALSE(again.NextLine(line));
}

}  // namespace
