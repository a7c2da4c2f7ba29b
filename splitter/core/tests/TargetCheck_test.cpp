// The checks of the training and test folders before a split.
#include "splitcore/TargetCheck.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testsupport/TempDir.h"

// Builds one tree and checks each pair of targets against the same dataset folder, data.
TEST(TargetCheck, RefusesOneFolderTwiceFullTargetsAndTargetsInTheDataset) {
  CTempDir dir;
  dir.WriteFile("data/sport/1.txt", "1");
  dir.MakeFolder("data/empty");
  dir.MakeFolder("train");
  dir.MakeFolder("test");
  dir.WriteFile("full/x.txt", "x");
  dir.MakeFolder("holder/sub");
  dir.MakeFolder("odd/\xF0\x9F\x98\x81");  // holds only a name GBK cannot write
  // alias links to train, so train and alias are one folder only through the link.
  std::filesystem::create_directory_symlink(dir.Folder() + "train", dir.Folder() + "alias");
  const std::string base = dir.Folder();
  struct Case {
    std::string train, test;
    TargetProblem expected;
  };
  // data as training is non-empty, and that is reported before it lies in the dataset; holder/sub
  // against holder is non-empty, not one folder; odd is non-empty through its unwritable name
  // alone.
  const Case cases[] = {
      {base + "train", base + "test", TargetProblem::kNone},
      {base + "train", base + "train", TargetProblem::kSameFolder},
      {base + "train", base + "alias", TargetProblem::kSameFolder},
      {base + "train", base + "test/../train", TargetProblem::kSameFolder},
      {base + "full", base + "test", TargetProblem::kNotEmpty},
      {base + "train", base + "holder", TargetProblem::kNotEmpty},
      {base + "holder/sub", base + "holder", TargetProblem::kNotEmpty},
      {base + "train", base + "odd", TargetProblem::kNotEmpty},
      {base + "data", base + "test", TargetProblem::kNotEmpty},
      {base + "data/empty", base + "test", TargetProblem::kInsideDataset},
      {base + "train", base + "data/new", TargetProblem::kInsideDataset},
  };
  // data/new does not exist, yet it still counts as lying inside the dataset.
  for (const Case& c : cases)
    EXPECT_EQ(CheckTargets({base + "data", c.train, c.test}), c.expected) << c.train << " / " << c.test;
}
