#include "platform/FileLines.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "testsupport/FailingReads.h"
#include "testsupport/TempDir.h"

namespace {

// The block a CFileLines reads at once.
constexpr size_t kBlock = size_t{1} << 16;

// Short lines, CR LF and bare LF, a NUL inside a line, a line longer than
// the reader's block, and a last line ended by a bare CR.
const std::string kText = std::string("1 2:0.5\r\n\n# c\r\nlonger line of text\nnul ") + '\0' + "inside\n" +
                          std::string(600000, 'x') + "\n" + "last\r";

// The lines NextLine hands out from the file `name` of `dir`, and whether
// the last one ended with a line end.
std::vector<std::string> ReadLines(const CTempDir& dir, const std::string& name, bool* pLastEnded = nullptr) {
  OwnedFile pFile(fs_gbk::OpenFile(dir.Folder() + name, "rb"));
  CFileLines lines(pFile.get());
  std::vector<std::string> read;
  for (std::string line; lines.NextLine(line);) read.push_back(line);
  EXPECT_FALSE(lines.Failed());
  if (pLastEnded) *pLastEnded = lines.LineEnded();
  return read;
}

// A stream over the file `name` of `dir` whose read fails from byte `nGood` on.
OwnedFile FailingStream(const CTempDir& dir, const std::string& name, size_t nGood) {
  const int fd = ::open((dir.Folder() + name).c_str(), O_RDONLY | O_CLOEXEC);
  std::FILE* pFile = fd < 0 ? nullptr : CFailingReads::Stream(fd, nGood);
  if (pFile == nullptr && fd >= 0) ::close(fd);
  return OwnedFile(pFile);
}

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
  std::string line;
  while (lines.NextLine(line)) {
    actual.push_back(line);
    EXPECT_TRUE(lines.LineEnded()) << actual.size();
  }
  const std::vector<std::string> expected = {"1 2:0.5", "", "# c", "longer line of text",
                                             std::string("nul ") + '\0' + "inside", std::string(600000, 'x'), "last"};
  EXPECT_EQ(actual, expected);
  EXPECT_FALSE(lines.NextLine(line));
  EXPECT_TRUE(lines.LineEnded());
  EXPECT_FALSE(lines.Failed());

  // The rest after a few lines holds what the block had read ahead, then the file.
  OwnedFile pAgain(fs_gbk::OpenFile(dir.Folder() + "lines.txt", "rb"));
  CFileLines again(pAgain.get());
  ASSERT_TRUE(again.NextLine(line) && again.NextLine(line));
  std::vector<char> rest;
  ASSERT_TRUE(again.Rest(rest));
  EXPECT_EQ(std::string(rest.begin(), rest.end()), kText.substr(kText.find("# c")));
  ASSERT_TRUE(again.Rest(rest));
  EXPECT_TRUE(rest.empty());
  EXPECT_FALSE(again.NextLine(line));
}

// LF, CR LF and a bare CR each end one line; only a last line without any
// of them was cut short.
TEST(FileLinesTest, EveryKindOfLineEnd) {
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
    bool bLastEnded;
  } cases[] = {
      {"LF", "a:1\nb:2\n", {"a:1", "b:2"}, true},
      {"CR LF", "a:1\r\nb:2\r\n", {"a:1", "b:2"}, true},
      {"CR", "a:1\rb:2\r", {"a:1", "b:2"}, true},
      {"mixed", "a\rb\nc\r\nd", {"a", "b", "c", "d"}, false},
      {"CR, then CR LF: an empty line between", "a\r\r\nb", {"a", "", "b"}, false},
      {"LF, then CR: an empty line between", "a\n\rb\n", {"a", "", "b"}, true},
      {"lone ends", "\n\r\r\n", {"", "", ""}, true},
      {"no line end at all", "alone", {"alone"}, false},
      {"empty", "", {}, true},
  };
  CTempDir dir;
  for (const auto& c : cases) {
    dir.WriteFile("ends.txt", c.text);
    bool bLastEnded = false;
    EXPECT_EQ(ReadLines(dir, "ends.txt", &bLastEnded), c.lines) << c.what;
    EXPECT_EQ(bLastEnded, c.bLastEnded) << c.what;
  }
}

// A CR LF whose two bytes fall into two blocks is one line end, for NextLine,
// for the fgets-like Next and for NextPiece; so is a CR at the end of a block
// that a CR LF follows. Every offset around the first and the second block
// end is tried.
TEST(FileLinesTest, ACrLfAcrossTheBlockEndIsOneLineEnd) {
  CTempDir dir;
  for (size_t nBoundary : {kBlock, 2 * kBlock}) {
    for (size_t nLength = nBoundary - 3; nLength <= nBoundary + 1; ++nLength) {
      for (const char* end : {"\r\n", "\r", "\r\r\n"}) {
        const std::string first(nLength, 'w');
        const std::string text = first + end + "next\r\nlast";
        SCOPED_TRACE(std::to_string(nLength) + (std::string(end) == "\r\n" ? " CR LF" : std::string(end) == "\r" ? " CR" : " CR CR LF"));
        dir.WriteFile("edge.txt", text);
        std::vector<std::string> expected = {first, "next", "last"};
        if (std::string(end) == "\r\r\n") expected.insert(expected.begin() + 1, "");
        EXPECT_EQ(ReadLines(dir, "edge.txt"), expected);

        // Next hands out each line with its own line end, as written.
        OwnedFile pFile(fs_gbk::OpenFile(dir.Folder() + "edge.txt", "rb"));
        CFileLines lines(pFile.get());
        std::vector<char> buffer(3 * kBlock);
        std::vector<std::string> withEnds;
        while (lines.Next(buffer.data(), static_cast<int>(buffer.size()))) withEnds.emplace_back(buffer.data());
        std::vector<std::string> expectedWithEnds = {first + end, "next\r\n", "last"};
        if (std::string(end) == "\r\r\n") expectedWithEnds = {first + "\r", "\r\n", "next\r\n", "last"};
        EXPECT_EQ(withEnds, expectedWithEnds);
      }
    }
  }
}

// A read that fails ends the reading as a failure, wherever it falls: in
// the first block, at a block's end or later, for every way of reading.
TEST(FileLinesTest, AReadThatFailsIsAFailureAndNoEndOfTheFile) {
  CTempDir dir;
  std::string text;
  while (text.size() < 3 * kBlock) text += "1 2:0.500000 7:0.250000\r\n";
  dir.WriteFile("vectors.dat", text);
  for (size_t nGood : {size_t{0}, size_t{5}, kBlock - 1, kBlock, kBlock + 1, 2 * kBlock + 100, text.size() - 1}) {
    SCOPED_TRACE(nGood);
    {
      OwnedFile pFile = FailingStream(dir, "vectors.dat", nGood);
      ASSERT_TRUE(pFile);
      CFileLines lines(pFile.get());
      size_t nLines = 0;
      for (std::string line; lines.NextLine(line);) ++nLines;
      EXPECT_TRUE(lines.Failed());
      EXPECT_LE(nLines * 25, nGood) << "no line past the failure";
      std::string line;
      EXPECT_FALSE(lines.NextLine(line));
      std::vector<char> rest = {'x'};
      EXPECT_FALSE(lines.Rest(rest));
      EXPECT_TRUE(rest.empty());
    }
    {
      OwnedFile pFile = FailingStream(dir, "vectors.dat", nGood);
      CFileLines lines(pFile.get());
      char buffer[64];
      while (lines.Next(buffer, sizeof buffer)) {
      }
      EXPECT_TRUE(lines.Failed());
    }
    {
      OwnedFile pFile = FailingStream(dir, "vectors.dat", nGood);
      CFileLines lines(pFile.get());
      std::string line;
      EXPECT_EQ(lines.NextLine(line), nGood >= kBlock) << "the first block reads whole or not at all";
      std::vector<char> rest;
      EXPECT_FALSE(lines.Rest(rest));
    }
    {
      OwnedFile pFile = FailingStream(dir, "vectors.dat", nGood);
      std::vector<char> bytes = {'x'};
      EXPECT_FALSE(ReadFileRest(pFile.get(), bytes));
      EXPECT_TRUE(bytes.empty());
    }
  }
  // The same stream without a failure inside the file reads whole.
  OwnedFile pFile = FailingStream(dir, "vectors.dat", text.size());
  std::vector<char> bytes;
  EXPECT_TRUE(ReadFileRest(pFile.get(), bytes));
  EXPECT_EQ(bytes.size(), text.size());
}

}  // namespace
