#pragma once
// The checks a split makes of its folders before it copies anything.

#include "splitcore/CorpusSplit.h"

enum class TargetProblem {
  kNone,
  kSameFolder,     // training and test are one folder (also through links or "..")
  kNotEmpty,       // the training or the test folder holds a file or folder
  kInsideDataset,  // the training or the test folder lies in the dataset, which would take the copies in
};

// Returns the first problem of `folders`, in the order of the enumeration.
TargetProblem CheckTargets(const SplitFolders& folders);
