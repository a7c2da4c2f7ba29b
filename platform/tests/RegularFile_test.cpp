#include "platform/RegularFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/FileLines.h"
#include "testsupport/FailingReads.h"
#include "testsupport/TempDir.h"

// Only a regular file (through a link, too) opens; a pipe without a writer
// is refused at once rather than waited on, a device rather than read
// without end. The opener tells which it found: a document that cannot be
// read apart from a pipe or a device named like one.
TEST(RegularFile, OpensOnlyRegularFilesAndNeverWaits) {
  CTempDir dir;
  dir.WriteFile("doc.txt", "words");
  dir.MakeFolder("folder.txt");
  ASSERT_EQ(::mkfifo((dir.Folder() + "pipe.txt").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir.Folder() + "zero.txt");
  std::filesystem::create_symlink(dir.Folder() + "doc.txt", dir.Folder() + "link.txt");
  std::filesystem::create_symlink(dir.Folder() + "nowhere.txt", dir.Folder() + "dangling.txt");
  const struct {
    const char* name;
    RegularFileOpen outcome;
  } cases[] = {{"doc.txt", RegularFileOpen::kOpened},         {"link.txt", RegularFileOpen::kOpened},
               {"pipe.txt", RegularFileOpen::kNotRegular},    {"zero.txt", RegularFileOpen::kNotRegular},
               {"folder.txt", RegularFileOpen::kNotRegular},  {"missing.txt", RegularFileOpen::kUnreadable},
               {"dangling.txt", RegularFileOpen::kUnreadable}};
  for (const auto& c : cases) {
    const bool bOpens = c.outcome == RegularFileOpen::kOpened;
    const OwnedFile file(OpenRegularFile((dir.Folder() + c.name).c_str()));
    EXPECT_EQ(file != nullptr, bOpens) << c.name;
    RegularFileOpen outcome = RegularFileOpen::kOpened;
    const OwnedFile told(OpenRegularFile((dir.Folder() + c.name).c_str(), outcome));
    EXPECT_EQ(outcome, c.outcome) << c.name;
    EXPECT_EQ(told != nullptr, bOpens) << c.name;
    std::vector<char> read = {'x'};
    EXPECT_EQ(ReadRegularFile((dir.Folder() + c.name).c_str(), read), c.outcome) << c.name;
    EXPECT_EQ(std::string(read.begin(), read.end()), bOpens ? "words" : "") << c.name;
    if (!file) continue;
    std::vector<char> bytes;
    ASSERT_TRUE(ReadFileRest(file.get(), bytes)) << c.name;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "words") << c.name;
  }
  EXPECT_EQ(OpenRegularFile(nullptr), nullptr);
  RegularFileOpen outcome = RegularFileOpen::kOpened;
  EXPECT_EQ(OpenRegularFile(nullptr, outcome), nullptr);
  EXPECT_EQ(outcome, RegularFileOpen::kUnreadable);
}

TEST(RegularFile, AFileWithoutTheRightToReadItCannotBeRead) {
  CTempDir dir;
  dir.WriteFile("locked.txt", "words");
  const std::string path = dir.Folder() + "locked.txt";
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  if (::access(path.c_str(), R_OK) == 0) GTEST_SKIP() << "this user reads a file without read permission (root)";
  RegularFileOpen outcome = RegularFileOpen::kOpened;
  EXPECT_EQ(OpenRegularFile(path.c_str(), outcome), nullptr);
  EXPECT_EQ(outcome, RegularFileOpen::kUnreadable);
}

// A file whose read fails partway reads as one that cannot be read, with
// none of its bytes kept.
TEST(RegularFile, AFileWhoseReadFailsIsReadAsUnreadable) {
  CTempDir dir;
  dir.WriteFile("doc.txt", std::string(100000, 'w'));
  for (size_t nGood : {size_t{0}, size_t{10}, size_t{70000}}) {
    SCOPED_TRACE(nGood);
    const CFailingReads failing("doc.txt", nGood);
    std::vector<char> bytes;
    EXPECT_EQ(ReadRegularFile((dir.Folder() + "doc.txt").c_str(), bytes), RegularFileOpen::kUnreadable);
    EXPECT_TRUE(bytes.empty());
  }
}
