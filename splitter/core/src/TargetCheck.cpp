/*
 * Checks the split folders, returning the first problem found.
 */
#include "splitcore/TargetCheck.h"

#include "platform/FileSystem.h"

TargetProblem CheckTargets(const SplitFolders& folders) {
  const std::string& train = folders.strTrain;
  const std::string& test = folders.strTest;
  // Mutual containment also catches folders that the string comparison sees as different.
  if (train == test || (fs_gbk::IsSameOrInside(train, test) && fs_gbk::IsSameOrInside(test, train)))
    return TargetProblem::kSameFolder;
  // Sub-folders and unwritable names count too; a missing folder counts as empty.
  if (CountFiles(train, false) > 0 || CountFiles(test, false) > 0) return TargetProblem::kNotEmpty;
  if (fs_gbk::IsSameOrInside(train, folders.strDataset) || fs_gbk::IsSameOrInside(test, folders.strDataset))
    return TargetProblem::kInsideDataset;
  return TargetProblem::kNone;
}
