#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Gbk.h"
#include "platform/TextFile.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/TempDir.h"

using Names = std::vector<std::string>;

TEST(AtomicFile, TheTargetChangesOnlyWhenTheFileIsCommitted) {
  CTempDir dir;
  dir.WriteFile("out.dat", "old");
  CAtomicFile file;
  ASSERT_TRUE(file.Open(dir.Folder() + "out.dat"));
  std::fputs("new content", file.Stream());
  std::fflush(file.Stream());
  EXPECT_EQ(dir.ReadFile("out.dat"), "old");  // the bytes are still under the temporary name
  EXPECT_EQ(dir.Names().size(), 2u);
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(dir.ReadFile("out.dat"), "new content");
  EXPECT_EQ(dir.Names(), Names{"out.dat"});
  EXPECT_FALSE(file.Commit());  // nothing open any more
}

TEST(AtomicFile, ADiscardedOrUncommittedFileLeavesTheTargetAsItWas) {
  struct Case {
    const char* what;
    bool bExisting;
    void (*finish)(CAtomicFile&);
  };
  const Case cases[] = {
      {"discarded", true, [](CAtomicFile& f) { f.Discard(); }},
      {"commit of failed writes", true, [](CAtomicFile& f) { EXPECT_FALSE(f.Commit(true)); }},
      {"destroyed", false, [](CAtomicFile&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTempDir dir;
    if (c.bExisting) dir.WriteFile("out.dat", "old");
    {
      CAtomicFile file;
      ASSERT_TRUE(file.Open(dir.Folder() + "out.dat"));
      std::fputs("partial", file.Stream());
      c.finish(file);
    }
    EXPECT_EQ(dir.ReadFile("out.dat"), c.bExisting ? "old" : "");
    EXPECT_EQ(dir.Names(), c.bExisting ? Names{"out.dat"} : Names{});
  }
}

TEST(AtomicFile, ATargetThatCannotBeCreatedOrReplacedIsRefused) {
  CTempDir dir;
  dir.WriteFile("plain", "x");
  dir.MakeFolder("folder.dat");
  CAtomicFile file;
  EXPECT_FALSE(file.Open(dir.Folder() + "missing/out.dat"));  // no such folder
  EXPECT_FALSE(file.Open(dir.Folder() + "plain/out.dat"));    // a file is no folder
  EXPECT_EQ(file.Stream(), nullptr);
  ASSERT_TRUE(file.Open(dir.Folder() + "folder.dat"));  // a folder of that name cannot be replaced
  EXPECT_FALSE(file.Commit());
  EXPECT_EQ(dir.Names(), (Names{"folder.dat", "plain"}));
}

// A file-size limit makes the writes fail part-way, as a full disk does.
TEST(AtomicFile, AWriteCutShortLeavesNoPartialFile) {
  CTempDir dir;
  dir.WriteFile("out.txt", "old");
  bool bClosed = true;
  {
    CFileSizeLimit limit(4096);
    ASSERT_TRUE(limit.IsSet());
    CTextFileWriter writer;
    ASSERT_TRUE(writer.Open(dir.Folder() + "out.txt"));
    for (int i = 0; i < 2000; ++i) writer.Printf("%d line of the file\n", i);
    bClosed = writer.Close();
  }
  EXPECT_FALSE(bClosed);
  EXPECT_EQ(dir.ReadFile("out.txt"), "old");
  EXPECT_EQ(dir.Names(), Names{"out.txt"});
}

TEST(AtomicFile, ATextWriterDestroyedWithoutCloseWritesNothing) {
  CTempDir dir;
  {
    CTextFileWriter writer;
    ASSERT_TRUE(writer.Open(dir.Folder() + "a.txt"));
    writer.Write("first\n");
    ASSERT_TRUE(writer.Open(dir.Folder() + "b.txt"));  // Open closes the file before it
    writer.Write("second\n");
  }
  EXPECT_EQ(dir.ReadFile("a.txt"), "first\r\n");
  EXPECT_EQ(dir.Names(), Names{"a.txt"});
}

// A name as long as a folder may hold leaves no room for the temporary
// name's ending: the temporary name is cut, on a character's first byte,
// and the file still reaches its full name.
TEST(AtomicFile, ATargetOfTheLongestNameIsWritten) {
  std::string chinese;
  for (int i = 0; i < 83; ++i) chinese += "\xE6\x96\x87";  // U+6587, three bytes in UTF-8
  const std::string names[] = {std::string(251, 'a') + ".seg", chinese + ".seg"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name.size());
    CTempDir dir;
    CAtomicFile file;
    ASSERT_TRUE(file.OpenNative(dir.Folder() + name));
    std::fputs("whole", file.Stream());
    const Names during = dir.Names();
    ASSERT_EQ(during.size(), 1u);
    EXPECT_LE(during[0].size(), 255u);
    EXPECT_TRUE(gbk::FromUtf8(during[0]).has_value()) << "the temporary name is no text";
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(dir.Names(), Names{name});
    EXPECT_EQ(dir.ReadFile(name), "whole");
  }
}
