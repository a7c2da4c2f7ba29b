#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include "testsupport/TempDir.h"

TEST(TextFile, WritesCrLfAndReplacesTheFile) {
  CTempDir dir;
  dir.WriteFile("out.txt", "old content that is longer");
  CTextFileWriter writer;
  ASSERT_TRUE(writer.Open(dir.Folder() + "out.txt"));
  writer.Printf("%u %s\n", 0u, "a b");
  writer.Write("x\ny");
  EXPECT_TRUE(writer.Close());
  EXPECT_EQ(dir.ReadFile("out.txt"), "0 a b\r\nx\r\ny");
}

TEST(TextFile, ReadsCrLfAndBareLfAlike) {
  CTempDir dir;
  dir.WriteFile("in.txt", "one\r\ntwo\nthree\r\n\r\nlast");
  CTextFileReader reader;
  ASSERT_TRUE(reader.Open(dir.Folder() + "in.txt"));
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "", "last"}));
  CTextFileReader again;
  ASSERT_TRUE(again.Open(dir.Folder() + "in.txt"));
  EXPECT_EQ(again.ReadAll(), "one\ntwo\nthree\n\nlast");
  CTextFileReader missing;
  EXPECT_FALSE(missing.Open(dir.Folder() + "none.txt"));
  EXPECT_FALSE(missing.ReadLine(line));
}

TEST(TextFile, LongFormattedLinesAreWhole) {
  CTempDir dir;
  CTextFileWriter writer;
  ASSERT_TRUE(writer.Open(dir.Folder() + "long.txt"));
  std::string word(2000, 'w');
  writer.Printf("%s:%u\n", word.c_str(), 3u);
  writer.Close();
  EXPECT_EQ(dir.ReadFile("long.txt"), word + ":3\r\n");
}
