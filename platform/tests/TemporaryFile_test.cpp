/*
 * Tests CreateTemporaryFile, which opens a new file beside a target and reports its name through
 * the second argument. The name is the target's name, then "~", the process id, "-" and a number.
 * The tests check that form, and that a missing folder or an empty target gives a null file. They
 * also check that a number already present on disk is passed over for the next one, leaving that
 * file's content as it was. Threads of one process calling at once must each get a distinct file.
 */
#include "platform/TemporaryFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/TempDir.h"

namespace {

// The number that ends the temporary name `path` ("...~pid-n").
unsigned NumberOf(const std::string& path) {
  // rfind takes the last '-', so a '-' in the folder or target name does not matter:
  // ".../doc.cla.~1234-7" gives "7", read as 7. std::stoul throws when no digits follow.
  return static_cast<unsigned>(std::stoul(path.substr(path.rfind('-') + 1)));
}

}  // namespace

TEST(TemporaryFile, IsNamedAfterItsTargetWithThisProcessAndANumber) {
  CTempDir dir;
  dir.WriteFile("doc.cla", "the user's own");
  std::string temporary;
  std::FILE* pFile = CreateTemporaryFile(dir.Folder() + "doc.cla", temporary);
  ASSERT_NE(pFile, nullptr);
  std::fclose(pFile);
  // Only the prefix is compared, because the number after '-' depends on what was created before.
  const std::string prefix = dir.Folder() + "doc.cla.~" + std::to_string(::getpid()) + "-";
  EXPECT_EQ(temporary.substr(0, prefix.size()), prefix);
  EXPECT_EQ(dir.ReadFile("doc.cla"), "the user's own");
  EXPECT_EQ(CreateTemporaryFile(dir.Folder() + "missing/doc.cla", temporary), nullptr);
  EXPECT_EQ(CreateTemporaryFile("", temporary), nullptr);
}

// A file under the next names, left by an earlier process of the same id,
// is neither opened nor emptied: the next free number is taken.
TEST(TemporaryFile, ANameThatIsTakenIsPassedOver) {
  CTempDir dir;
  const std::string target = dir.Folder() + "doc.cla";
  std::string first;
  std::fclose(CreateTemporaryFile(target, first));
  const std::string stem = first.substr(0, first.rfind('-') + 1);
  const unsigned n = NumberOf(first);
  // Both names are relative to the folder, as WriteFile takes them. They hold the two numbers
  // after the first file's, so they exist on disk before the next call.
  const std::string name1 = stem.substr(dir.Folder().size()) + std::to_string(n + 1);
  const std::string name2 = stem.substr(dir.Folder().size()) + std::to_string(n + 2);
  dir.WriteFile(name1, "left 1");
  dir.WriteFile(name2, "left 2");
  std::string next;
  std::FILE* pFile = CreateTemporaryFile(target, next);
  ASSERT_NE(pFile, nullptr);
  std::fputs("new", pFile);
  std::fclose(pFile);
  // Numbers n+1 and n+2 are occupied, so the call must land on n+3.
  EXPECT_EQ(NumberOf(next), n + 3);
  EXPECT_EQ(dir.ReadFile(name1), "left 1");
  EXPECT_EQ(dir.ReadFile(name2), "left 2");
}

TEST(TemporaryFile, WritersOnSeveralThreadsGetANameEach) {
  CTempDir dir;
  constexpr int kThreads = 4, kEach = 50;
  std::vector<std::vector<std::string>> names(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        std::string name;
        if (std::FILE* pFile = CreateTemporaryFile(dir.Folder() + "doc.cla", name)) {
          std::fclose(pFile);
          names[t].push_back(name);
        }
      }
    });
  for (std::thread& thread : threads) thread.join();
  std::set<std::string> distinct;
  for (const auto& list : names) distinct.insert(list.begin(), list.end());
  // The set of returned names and the folder listing must both hold 200 entries, so no two threads
  // got one name and no file was lost or overwritten.
  EXPECT_EQ(distinct.size(), size_t{kThreads * kEach});
  EXPECT_EQ(dir.Names().size(), size_t{kThreads * kEach});
}
