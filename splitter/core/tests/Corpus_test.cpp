// Counting folder entries and scanning a dataset.
#include "splitcore/Corpus.h"

#include <gtest/gtest.h>

#include "testsupport/TempDir.h"

namespace {

const char kSport[] = "\xCC\xE5\xD3\xFD";  // 体育 in GBK

}  // namespace

// Only a.txt and b are plain files; deeper.txt inside sub is never reached, and the unwritable
// name counts only without the files-only flag, which gives 4.
TEST(Corpus, CountsEntriesOrOnlyPlainFiles) {
  CTempDir dir;
  dir.WriteFile("c/a.txt", "a");
  dir.WriteFile("c/b", "b");
  dir.MakeFolder("c/sub");
  dir.WriteFile("c/sub/deeper.txt", "d");
  dir.WriteFile("c/\xF0\x9F\x98\x80.txt", "x");  // a name GBK cannot write
  const std::string folder = dir.Folder() + "c";
  int nUnrepresentable = 0;
  EXPECT_EQ(CountFiles(folder, true, &nUnrepresentable), 2);
  EXPECT_EQ(nUnrepresentable, 1);
  EXPECT_EQ(CountFiles(folder, false), 4);
  // A missing folder and an empty one both give 0, so the result cannot tell them apart.
  EXPECT_EQ(CountFiles(dir.Folder() + "missing", false), 0);
  dir.MakeFolder("empty");
  EXPECT_EQ(CountFiles(dir.Folder() + "empty", false), 0);
}

TEST(Corpus, ScanKeepsEveryCategoryFolderAndIgnoresLooseFiles) {
  CTempDir dir;
  dir.WriteFile("data/体育/1.txt", "1");
  dir.WriteFile("data/体育/2.txt", "2");
  dir.WriteFile("data/体育/inner/3.txt", "3");
  dir.MakeFolder("data/empty");
  dir.WriteFile("data/loose.txt", "x");
  dir.WriteFile("data/art/x.seg", "x");
  dir.WriteFile("data/art/\xF0\x9F\x98\x80.txt", "x");
  dir.MakeFolder("data/\xF0\x9F\x98\x81");
  // The test expects art, empty, then the GBK-named category; loose.txt, inner/3.txt and the
  // unwritable sub-folder add no category or document.
  const DatasetScan scan = ScanDataset(dir.Folder() + "data");
  ASSERT_EQ(scan.classes.size(), 3u);
  EXPECT_EQ(scan.classes[0].strName, "art");
  EXPECT_EQ(scan.classes[0].nDocs, 1);
  EXPECT_EQ(scan.classes[1].strName, "empty");
  EXPECT_EQ(scan.classes[1].nDocs, 0);
  EXPECT_EQ(scan.classes[2].strName, kSport);
  EXPECT_EQ(scan.classes[2].nDocs, 2);
  EXPECT_EQ(scan.nTotal, 3);
  // One unwritable file inside art and one unwritable sub-folder of data: both levels feed the
  // same counter.
  EXPECT_EQ(scan.nUnrepresentable, 2);

  // A dataset folder that does not exist scans as empty, not as an error.
  const DatasetScan missing = ScanDataset(dir.Folder() + "nothing");
  EXPECT_TRUE(missing.classes.empty());
  EXPECT_EQ(missing.nTotal, 0);
}
