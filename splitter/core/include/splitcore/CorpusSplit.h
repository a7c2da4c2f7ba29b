#pragma once
// Splitting a dataset into a training and a test folder. For every category
// of the scan, in order, the folders train/<name> and test/<name> are created
// (one level each) and the category's plain files, in listing order, are
// copied to one side or the other, or left out; a document is never copied
// twice. The copying reports its progress after every file.

#include <functional>
#include <string>
#include <vector>

#include "splitcore/Corpus.h"
#include "splitcore/RandomSource.h"

// The three folders of a split (GBK, without a trailing '/').
struct SplitFolders {
  std::string strDataset;
  std::string strTrain;
  std::string strTest;
};

// Documents of one category meant for each side.
struct SplitQuota {
  int nTrain = 0;
  int nTest = 0;
};

// The quotas of `nDocs` documents at the training proportion `dRatio`:
// nTrain = trunc(nDocs * dRatio) and nTest = trunc(nDocs * (1 - dRatio)),
// each computed in double precision, so 100 documents at 0.67 give (67, 32)
// and one document gives (0, 0).
SplitQuota RatioQuota(int nDocs, double dRatio);

// Called after every file the split tried to copy, with the number of files
// tried so far.
using SplitProgress = std::function<void(int nDone)>;

// What a split did.
struct SplitOutcome {
  int nCopied = 0;    // files copied
  int nFailed = 0;    // files that could not be copied (unreadable, no room, target not writable or taken)
  int nUnlisted = 0;  // category folders that could not be listed (no right to read, a path too long, gone):
                      // nothing was copied from them
};

// Copies every document of every category of `classes`: with the quotas of
// RatioQuota over the scanned count, a file goes to training while training
// has room and either test is full or a fresh draw is even; otherwise to
// test. A number is drawn only while both quotas have room, so training gets
// exactly nTrain documents and test the rest.
SplitOutcome SplitByRatio(const SplitFolders& folders, const std::vector<DocClass>& classes, double dRatio,
                          CRandomSource& random, const SplitProgress& progress);

// Copies the first nTrainPerClass + nTestPerClass documents of every category
// (all of them when it has fewer): an odd draw prefers training, an even draw
// test, and a full side sends the file to the other one; once both are full
// the rest of the category is left out without drawing.
SplitOutcome SplitByCount(const SplitFolders& folders, const std::vector<DocClass>& classes, unsigned nTrainPerClass,
                          unsigned nTestPerClass, CRandomSource& random, const SplitProgress& progress);

// The number of files SplitByCount copies from `classes` as scanned.
int CountSplitDocs(const std::vector<DocClass>& classes, unsigned nTrainPerClass, unsigned nTestPerClass);
