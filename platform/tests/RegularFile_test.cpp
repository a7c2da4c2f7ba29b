#include "platform/RegularFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/FileLines.h"
#include "testsupport/TempDir.h"

// Only a regular file (through a link, too) opens; a pipe without a writer
// is refused at once rather than waited on, a device rather than read
// without end.
TEST(RegularFile, OpensOnlyRegularFilesAndNeverWaits) {
  CTempDir dir;
  dir.WriteFile("doc.txt", "words");
  dir.MakeFolder("folder.txt");
  ASSERT_EQ(::mkfifo((dir.Folder() + "pipe.txt").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir.Folder() + "zero.txt");
  std::filesystem::create_symlink(dir.Folder() + "doc.txt", dir.Folder() + "link.txt");
  const struct {
    const char* name;
    bool bOpens;
  } cases[] = {{"doc.txt", true},     {"link.txt", true},     {"pipe.txt", false},
               {"zero.txt", false},   {"folder.txt", false},  {"missing.txt", false}};
  for (const auto& c : cases) {
    const OwnedFile file(OpenRegularFile((dir.Folder() + c.name).c_str()));
    EXPECT_EQ(file != nullptr, c.bOpens) << c.name;
    if (!file) continue;
    std::vector<char> bytes;
    ASSERT_TRUE(ReadFileRest(file.get(), bytes)) << c.name;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "words") << c.name;
  }
  EXPECT_EQ(OpenRegularFile(nullptr), nullptr);
}
