// The shared ways of making the writes into a folder fail: each makes a new
// file fail there and leaves the folder's files as they were, and after it
// every write succeeds again. The size limit, which needs no rights, and
// the read-only folder, which needs none but for root, are made for every
// user; only the others may report themselves skipped.
#include "testsupport/WriteFailure.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "testsupport/TempDir.h"

namespace {

// Whether `bytes` could be written whole to the new file `path`.
bool WriteNew(const std::string& path, const std::string& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool bWritten = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && bWritten;
}

// Whether `mode` can be made for whoever runs the test.
bool IsMadeForThisUser(WriteFailure mode) {
  return mode == WriteFailure::kSizeLimit || (mode == WriteFailure::kReadOnlyFolder && ::geteuid() != 0);
}

class FailingFolder : public ::testing::TestWithParam<WriteFailure> {};

}  // namespace

TEST_P(FailingFolder, FailsANewFileInTheFolderUntilItGoes) {
  const std::string bytes(8192, 'x');
  CTempDir dir;
  dir.MakeFolder("f");
  {
    CFailingFolder failing(GetParam(), dir.Folder() + "f");
    dir.WriteFile("f/old", "old");
    if (!failing.Fail(16)) {
      ASSERT_FALSE(IsMadeForThisUser(GetParam())) << failing.Why();
      GTEST_SKIP() << failing.Why();
    }
    EXPECT_FALSE(WriteNew(dir.Folder() + "f/new", bytes));
    for (const std::string& name : dir.Names("f")) EXPECT_TRUE(name == "old" || name == "new") << name;
    failing.Restore();
    EXPECT_EQ(dir.ReadFile("f/old"), "old");
    EXPECT_TRUE(WriteNew(dir.Folder() + "elsewhere", bytes)) << "the size limit is lifted";
  }
  EXPECT_TRUE(WriteNew(dir.Folder() + "f/after", bytes)) << "the folder is writable again";
}

INSTANTIATE_TEST_SUITE_P(WriteFailure, FailingFolder, ::testing::ValuesIn(kWriteFailures), WriteFailureName);
