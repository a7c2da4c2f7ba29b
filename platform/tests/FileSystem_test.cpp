/*
 * Checks the fs_gbk layer, which takes and gives back file names as GBK bytes while the folders on
 * disk hold UTF-8 names. It covers pattern matching, sorted listing with folder flags, creating
 * and removing, file titles, whole-file copying and whether a path lies inside a folder. Each test
 * makes a fresh CTempDir and writes through its UTF-8 names, then reaches the same files through
 * GBK paths, or the reverse.
 */
#include "platform/FileSystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "testsupport/FileSizeLimit.h"
#include "testsupport/TempDir.h"

// Matching ignores case, and "*.txt" needs a name that ends in ".txt" with something before it:
// "txt" and "x.txt.bak" fail. "*.*" still takes "noext", a name without a dot, and "?" stands for
// exactly one character.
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

// Of the five entries written, the emoji name has no GBK form and c.seg fails the pattern, so four
// remain. A folder that matches the pattern is listed too, with bFolder set, and a link to nothing
// counts as no folder.
TEST(FileSystem, ListsSortedWithGbkNamesAndFolderFlags) {
  CTempDir dir;
  dir.WriteFile("corpus/体育/b.txt", "x");
  dir.WriteFile("corpus/体育/A.TXT", "x");
  dir.WriteFile("corpus/体育/c.seg", "x");
  dir.MakeFolder("corpus/体育/folder.txt");
  dir.WriteFile("corpus/体育/\xF0\x9F\x98\x80.txt", "x");  // no GBK form: skipped
  // A link to nothing is a file its reader cannot open.
  std::filesystem::create_symlink(dir.Folder() + "gone.txt", dir.Folder() + "corpus/体育/gone.txt");
  const std::string folder = dir.Folder() + "corpus/\xCC\xE5\xD3\xFD/";  // 体育 in GBK
  auto entries = fs_gbk::ListFolder(folder + "*.txt");
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].strName, "A.TXT");
  EXPECT_EQ(entries[1].strName, "b.txt");
  EXPECT_EQ(entries[2].strName, "folder.txt");
  EXPECT_EQ(entries[3].strName, "gone.txt");
  EXPECT_FALSE(entries[0].bFolder);
  EXPECT_TRUE(entries[2].bFolder);
  EXPECT_FALSE(entries[3].bFolder);
  // ListFileNames keeps only the entries that are not folders, so folder.txt drops out and the
  // dangling gone.txt stays.
  EXPECT_EQ(fs_gbk::ListFileNames(folder + "*.txt"), (std::vector<std::string>{"A.TXT", "b.txt", "gone.txt"}));
  // ListFolder gives the same empty list for a missing folder as for an empty one.
  EXPECT_TRUE(fs_gbk::ListFolder(dir.Folder() + "missing/*.*").empty());
  // Only TryListFolder tells a folder it cannot list from an empty one.
  dir.MakeFolder("empty");
  const auto empty = fs_gbk::TryListFolder(dir.Folder() + "empty/*.*");
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());
  EXPECT_FALSE(fs_gbk::TryListFolder(dir.Folder() + "missing/*.*").has_value());
  EXPECT_FALSE(fs_gbk::TryListFolder(folder + "A.TXT/*.*").has_value());  // a file
  // TryListFileNames alike: a folder holding only folders lists no file names.
  const auto noFiles = fs_gbk::TryListFileNames(dir.Folder() + "corpus/*.*");
  ASSERT_TRUE(noFiles.has_value());
  EXPECT_TRUE(noFiles->empty());
  EXPECT_FALSE(fs_gbk::TryListFileNames(dir.Folder() + "missing/*.txt").has_value());
  auto all = fs_gbk::ListFolder(dir.Folder() + "corpus/*.*");
  ASSERT_EQ(all.size(), 1u);
  // The one name comes back in its GBK form, the same bytes the test used to build `folder`.
  EXPECT_EQ(all[0].strName, "\xCC\xE5\xD3\xFD");
}

TEST(FileSystem, CreatesRemovesAndTitles) {
  CTempDir dir;
  const std::string sub = dir.Folder() + "\xC4\xA3\xD0\xCD";  // 模型
  EXPECT_TRUE(fs_gbk::CreateFolder(sub));
  // A second CreateFolder on an existing folder reports false.
  EXPECT_FALSE(fs_gbk::CreateFolder(sub));
  EXPECT_TRUE(fs_gbk::FolderExists(sub));
  EXPECT_TRUE(dir.Exists("模型"));
  dir.WriteFile("f.txt", "x");
  EXPECT_TRUE(fs_gbk::RemoveFile(dir.Folder() + "f.txt"));
  EXPECT_FALSE(fs_gbk::RemoveFile(dir.Folder() + "f.txt"));
  // FileTitle drops only the last extension.
  EXPECT_EQ(fs_gbk::FileTitle("a.b.txt"), "a.b");
  EXPECT_EQ(fs_gbk::FileTitle("plain"), "plain");
  // A lone lead byte has no UTF-8 form, so OpenFile gives null rather than opening some other
  // name.
  EXPECT_EQ(fs_gbk::OpenFile(dir.Folder() + "\xD6", "rb"), nullptr);  // not GBK
}

TEST(FileSystem, CountsTheNamesItCannotList) {
  CTempDir dir;
  dir.WriteFile("c/a.txt", "x");
  dir.WriteFile("c/\xF0\x9F\x98\x80.txt", "x");  // no GBK form
  dir.MakeFolder("c/\xF0\x9F\x98\x81");
  int nUnrepresentable = 0;
  // Names without a GBK form are counted whatever the pattern, for a file as for a folder: neither
  // matches "*.seg", yet both count, giving 2.
  EXPECT_EQ(fs_gbk::ListFolder(dir.Folder() + "c/*.seg", &nUnrepresentable).size(), 0u);
  EXPECT_EQ(nUnrepresentable, 2);
}

TEST(FileSystem, CopiesFilesWholeAndRefusesAnExistingTargetWhenAsked) {
  CTempDir dir;
  const std::string big(300000, '\xB0');
  dir.WriteFile("from/\xE6\x96\x87.txt", big);  // 文.txt
  dir.WriteFile("from/empty.txt", "");
  dir.MakeFolder("to");
  const std::string from = dir.Folder() + "from/\xCE\xC4.txt";
  // The source and the target are both named in GBK, and the copy is then checked under the UTF-8
  // name on disk.
  EXPECT_TRUE(fs_gbk::CopyFile(from, dir.Folder() + "to/\xCE\xC4.txt", true));
  EXPECT_EQ(dir.ReadFile("to/文.txt"), big);
  EXPECT_TRUE(fs_gbk::CopyFile(dir.Folder() + "from/empty.txt", dir.Folder() + "to/empty.txt", true));
  EXPECT_TRUE(dir.Exists("to/empty.txt"));
  EXPECT_EQ(dir.ReadFile("to/empty.txt"), "");

  dir.WriteFile("to/old.txt", "old");
  // With the third argument true an existing target is refused and kept as it was; with false it
  // is overwritten.
  EXPECT_FALSE(fs_gbk::CopyFile(from, dir.Folder() + "to/old.txt", true));
  EXPECT_EQ(dir.ReadFile("to/old.txt"), "old");
  EXPECT_TRUE(fs_gbk::CopyFile(from, dir.Folder() + "to/old.txt", false));
  EXPECT_EQ(dir.ReadFile("to/old.txt"), big);

  EXPECT_FALSE(fs_gbk::CopyFile(dir.Folder() + "from/missing.txt", dir.Folder() + "to/m.txt", false));
  EXPECT_FALSE(dir.Exists("to/m.txt"));
  // A missing source, a missing target folder or a folder as source fails, and leaves no target
  // behind.
  EXPECT_FALSE(fs_gbk::CopyFile(from, dir.Folder() + "nowhere/x.txt", false));
  EXPECT_FALSE(fs_gbk::CopyFile(dir.Folder() + "from", dir.Folder() + "to/folder.txt", false));  // a folder
  EXPECT_FALSE(dir.Exists("to/folder.txt"));
  // A pipe without a writer is refused at once instead of waiting for one.
  ASSERT_EQ(::mkfifo((dir.Folder() + "from/pipe").c_str(), 0600), 0);
  EXPECT_FALSE(fs_gbk::CopyFile(dir.Folder() + "from/pipe", dir.Folder() + "to/pipe", false));
  EXPECT_FALSE(dir.Exists("to/pipe"));
}

// A file-size limit makes the writes fail part-way, as a full disk does.
TEST(FileSystem, ACopyThatCannotBeWrittenWholeLeavesNoPartialFile) {
  CTempDir dir;
  dir.WriteFile("from/a.txt", std::string(300000, 'a'));
  dir.MakeFolder("to");
  bool bCopied = true;
  {
    // The 4096-byte limit is far below the 300000-byte source, so the copy fails part-way and the
    // partial target must be removed.
    CFileSizeLimit limit(4096);
    ASSERT_TRUE(limit.IsSet());
    bCopied = fs_gbk::CopyFile(dir.Folder() + "from/a.txt", dir.Folder() + "to/a.txt", true);
  }
  EXPECT_FALSE(bCopied);
  EXPECT_FALSE(dir.Exists("to/a.txt"));
}

TEST(FileSystem, TellsWhetherAPathLiesInsideAFolder) {
  CTempDir dir;
  dir.MakeFolder("data/sport");
  dir.MakeFolder("other");
  std::filesystem::create_directory_symlink(dir.Folder() + "data", dir.Folder() + "link");
  const std::string base = dir.Folder();
  struct Case {
    std::string path, folder;
    bool expected;
  };
  // Paths are compared by whole components after "..", links and trailing slashes are resolved:
  // "database" is not inside "data", a path not yet made still counts, and "/" holds everything.
  const Case cases[] = {
      {base + "data", base + "data", true},
      {base + "data/", base + "data", true},
      {base + "data/sport", base + "data", true},
      {base + "data/new/deeper", base + "data", true},  // not made yet
      {base + "other/../data/sport", base + "data", true},
      {base + "link/sport", base + "data", true},
      {base + "data", base + "data/sport", false},
      {base + "other", base + "data", false},
      {base + "database", base + "data", false},
      {base + "data", "/", true},
  };
  for (const Case& c : cases) EXPECT_EQ(fs_gbk::IsSameOrInside(c.path, c.folder), c.expected) << c.path << " in " << c.folder;
}
