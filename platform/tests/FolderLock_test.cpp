#include "platform/FolderLock.h"

#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <memory>

#include "testsupport/ChildProcess.h"
#include "testsupport/TempDir.h"

// One holder at a time, also within one process: a second lock on the same
// folder (under any of its names) is refused until the first is released,
// taken elsewhere or destroyed; and holding adds nothing to the folder.
TEST(FolderLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  CTempDir dir;
  dir.MakeFolder("model");
  dir.MakeFolder("other");
  std::filesystem::create_symlink(dir.Folder() + "model", dir.Folder() + "link");
  const std::string model = dir.Folder() + "model/";

  auto first = std::make_unique<CFolderLock>();
  ASSERT_TRUE(first->Take(model));
  EXPECT_TRUE(first->IsHeld());
  EXPECT_TRUE(dir.Names("model").empty()) << "the lock adds no file";
  for (const std::string& name : {model, dir.Folder() + "model", dir.Folder() + "link/", dir.Folder() + "./model/"}) {
    CFolderLock second;
    EXPECT_FALSE(second.Take(name)) << name;
    EXPECT_FALSE(second.IsHeld()) << name;
  }
  // Taking the folder again lets go of it first.
  EXPECT_TRUE(first->Take(model));

  CFolderLock second;
  ASSERT_TRUE(first->Take(dir.Folder() + "other/"));
  EXPECT_TRUE(second.Take(model)) << "taking another folder lets go of the first";
  second.Release();
  EXPECT_FALSE(second.IsHeld());
  ASSERT_TRUE(first->Take(model));
  first->Release();
  EXPECT_TRUE(second.Take(model)) << "released";
  second.Release();
  ASSERT_TRUE(first->Take(model));
  first.reset();
  EXPECT_TRUE(second.Take(model)) << "destroyed";
}

// What cannot be opened as a folder is used without the lock, as before:
// nothing held, nothing refused, and a pipe of that name does not block.
TEST(FolderLock, WhatIsNoFolderIsTakenWithoutTheLock) {
  CTempDir dir;
  dir.WriteFile("file", "x");
  ASSERT_EQ(::mkfifo((dir.Folder() + "pipe").c_str(), 0600), 0);
  for (const std::string& name : {dir.Folder() + "missing/", dir.Folder() + "file", dir.Folder() + "pipe",
                                  std::string(), std::string("\xFF/")}) {
    CFolderLock lock;
    CFolderLock again;
    EXPECT_TRUE(lock.Take(name)) << name;
    EXPECT_FALSE(lock.IsHeld()) << name;
    EXPECT_TRUE(again.Take(name)) << name;
  }
}

namespace {

// Makes every flock of this process fail with ENOLCK, as a file system that
// takes no locks answers; false when the system cannot filter calls.
bool RefuseFlock() {
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_flock, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (ENOLCK & SECCOMP_RET_DATA)),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

}  // namespace

// A file system that refuses flock is used without the lock: the folder is
// taken, not held, and not taken for one in use.
TEST(FolderLock, AFileSystemThatRefusesLocksIsUsedWithoutThem) {
  CTempDir dir;
  dir.MakeFolder("model");
  CChildProcess child;
  const char answer = child.Run([&] {
    if (!RefuseFlock()) return 's';
    CFolderLock lock;
    return lock.Take(dir.Folder() + "model/") && !lock.IsHeld() ? 'y' : 'n';
  });
  if (answer == 's') GTEST_SKIP() << "system calls cannot be filtered here";
  EXPECT_EQ(answer, 'y');
}
