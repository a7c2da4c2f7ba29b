#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include "testsupport/TempDir.h"

TEST(FileSystem, MatchesPatternsLikeTheOriginalPlatform) {
  struct Case {
    const char* name;
    const char* pattern;
    bool expected;
  };
  const Case cases[] = {
      {"a.txt", "*.txt", true},     {"A.TXT", "*.txt", true},     {"a.seg", "*.txt", false},
      {"a.b.txt", "*.txt", true},   {"noext", "*.*", true},       {"x.txt.bak", "*.txt", false},
      {"txt", "*.txt", false},      {"a.Seg", "*.seg", true},     {"ab.txt", "?b.txt", true},
  };
  for (const Case& c : cases) EXPECT_EQ(fs_gbk::MatchesPattern(c.name, c.pattern), c.expected) << c.name << " " << c.pattern;
}

TEST(FileSystem, ListsSortedWithGbkNamesAndFolderFlags) {
  CTempDir dir;
  dir.WriteFile("corpus/体育/b.txt", "x");
  dir.WriteFile("corpus/体育/A.TXT", "x");
  dir.WriteFile("corpus/体育/c.seg", "x");
  dir.MakeFolder("corpus/体育/folder.txt");
  dir.WriteFile("corpus/体育/\xF0\x9F\x98\x80.txt", "x");  // no GBK form: skipped
  const std::string folder = dir.Folder() + "corpus/\xCC\xE5\xD3\xFD/";  // 体育 in GBK
  auto entries = fs_gbk::ListFolder(folder + "*.txt");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].strName, "A.TXT");
  EXPECT_EQ(entries[1].strName, "b.txt");
  EXPECT_EQ(entries[2].strName, "folder.txt");
  EXPECT_FALSE(entries[0].bFolder);
  EXPECT_TRUE(entries[2].bFolder);
  EXPECT_EQ(fs_gbk::ListFileNames(folder + "*.txt"), (std::vector<std::string>{"A.TXT", "b.txt"}));
  EXPECT_TRUE(fs_gbk::ListFolder(dir.Folder() + "missing/*.*").empty());
  auto all = fs_gbk::ListFolder(dir.Folder() + "corpus/*.*");
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].strName, "\xCC\xE5\xD3\xFD");
}

TEST(FileSystem, CreatesRemovesAndTitles) {
  CTempDir dir;
  const std::string sub = dir.Folder() + "\xC4\xA3\xD0\xCD";  // 模型
  EXPECT_TRUE(fs_gbk::CreateFolder(sub));
  EXPECT_FALSE(fs_gbk::CreateFolder(sub));
  EXPECT_TRUE(fs_gbk::FolderExists(sub));
  EXPECT_TRUE(dir.Exists("模型"));
  dir.WriteFile("f.txt", "x");
  EXPECT_TRUE(fs_gbk::RemoveFile(dir.Folder() + "f.txt"));
  EXPECT_FALSE(fs_gbk::RemoveFile(dir.Folder() + "f.txt"));
  EXPECT_EQ(fs_gbk::FileTitle("a.b.txt"), "a.b");
  EXPECT_EQ(fs_gbk::FileTitle("plain"), "plain");
  EXPECT_EQ(fs_gbk::OpenFile(dir.Folder() + "\xD6", "rb"), nullptr);  // not GBK
}
