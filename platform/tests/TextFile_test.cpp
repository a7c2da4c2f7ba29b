/*
 * Tests the text file writer and reader. The writer turns each "\n" into CR LF and replaces an
 * existing file's content whole. The reader ends lines at CR LF, a bare LF or a bare CR and
 * returns each line without its end, while ReadAll returns the text with "\n" line ends. A read
 * failure injected by CFailingReads partway through a file must show as a failure, never as the
 * end of the file.
 */
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include "testsupport/FailingReads.h"
#include "testsupport/TempDir.h"

TEST(TextFile, WritesCrLfAndReplacesTheFile) {
  CTempDir dir;
  dir.WriteFile("out.txt", "old content that is longer");
  CTextFileWriter writer;
  ASSERT_TRUE(writer.Open(dir.Folder() + "out.txt"));
  writer.Printf("%u %s\n", 0u, "a b");
  writer.Write("x\ny");
  EXPECT_TRUE(writer.Close());
  // The old content was longer, yet nothing of it remains, so the file's former length does not
  // survive the write.
  EXPECT_EQ(dir.ReadFile("out.txt"), "0 a b\r\nx\r\ny");
}

TEST(TextFile, ReadsCrLfBareLfAndBareCrAlike) {
  CTempDir dir;
  dir.WriteFile("in.txt", "one\r\ntwo\nthree\r\n\r\nlast");
  CTextFileReader reader;
  ASSERT_TRUE(reader.Open(dir.Folder() + "in.txt"));
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  // The empty line between the two CR LF pairs is kept, and the last line is returned although no
  // line end follows it.
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "", "last"}));
  CTextFileReader again;
  ASSERT_TRUE(again.Open(dir.Folder() + "in.txt"));
  std::string all;
  ASSERT_TRUE(again.ReadAll(all));
  EXPECT_EQ(all, "one\ntwo\nthree\n\nlast");
  dir.WriteFile("cr.txt", "one\rtwo\r\rlast");
  CTextFileReader cr;
  ASSERT_TRUE(cr.Open(dir.Folder() + "cr.txt"));
  lines.clear();
  while (cr.ReadLine(line)) lines.push_back(line);
  // The two CRs in a row give one empty line, because each bare CR ends a line by itself.
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "last"}));
  CTextFileReader missing;
  EXPECT_FALSE(missing.Open(dir.Folder() + "none.txt"));
  // A reader whose Open failed yields no lines.
  EXPECT_FALSE(missing.ReadLine(line));
}

TEST(TextFile, LongFormattedLinesAreWhole) {
  CTempDir dir;
  CTextFileWriter writer;
  ASSERT_TRUE(writer.Open(dir.Folder() + "long.txt"));
  std::string word(2000, 'w');
  // A 2000-character field checks that Printf does not cut a long formatted line short.
  writer.Printf("%s:%u\n", word.c_str(), 3u);
  writer.Close();
  EXPECT_EQ(dir.ReadFile("long.txt"), word + ":3\r\n");
}

// A file whose read fails after some lines is one that could not be read:
// ReadLine stops and Failed says why, ReadAll and ReadTextFile fail, while
// another file read meanwhile reads whole.
TEST(TextFile, AReadThatFailsIsNoEndOfTheFile) {
  CTempDir dir;
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + "\r\n";
  dir.WriteFile("bad.txt", text);
  dir.WriteFile("good.txt", text);
  // Reads fail after 0 bytes, 10 bytes, 64 KiB and all but the last byte. So even a read one byte
  // short of whole must count as failed.
  for (size_t nGood : {size_t{0}, size_t{10}, size_t{65536}, text.size() - 1}) {
    SCOPED_TRACE(nGood);
    const CFailingReads failing("bad.txt", nGood);
    CTextFileReader reader;
    ASSERT_TRUE(reader.OpenRegular(dir.Folder() + "bad.txt"));
    size_t nLines = 0;
    std::string line;
    while (reader.ReadLine(line)) ++nLines;
    EXPECT_TRUE(reader.Failed());
    // Fewer than the 20000 lines come back, because the read breaks off before the end.
    EXPECT_LT(nLines, 20000u);
    CTextFileReader all;
    ASSERT_TRUE(all.OpenRegular(dir.Folder() + "bad.txt"));
    std::string bytes = "kept";
    EXPECT_FALSE(all.ReadAll(bytes));
    EXPECT_FALSE(ReadTextFile(dir.Folder() + "bad.txt", bytes));
    // Failed reads leave the output string as it was.
    EXPECT_EQ(bytes, "kept");

    // The good file is read while the failure for bad.txt is still in place, showing the failure
    // touches only the named file.
    CTextFileReader good;
    ASSERT_TRUE(good.OpenRegular(dir.Folder() + "good.txt"));
    nLines = 0;
    while (good.ReadLine(line)) ++nLines;
    EXPECT_FALSE(good.Failed());
    EXPECT_EQ(nLines, 20000u);
  }
}
