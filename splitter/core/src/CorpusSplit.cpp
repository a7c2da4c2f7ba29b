#include "splitcore/CorpusSplit.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/FileSystem.h"

namespace {

enum class Side { kTrain, kTest, kNone };

// Copies the plain files of category `name`, in listing order, each to the
// side that `choose()` names, until it names none. The targets start empty,
// so a target name that is taken can only be a second document of the same
// name as the file system sees it (names differing only in case on a
// case-insensitive disk): it is not overwritten but counted as failed. A
// category folder that cannot be listed is counted, not taken for an empty one.
template <class Choose>
void SplitCategory(const SplitFolders& folders, const std::string& name, CRandomSource& random, Choose choose,
                   const SplitProgress& progress, SplitOutcome& outcome) {
  const std::string trainFolder = JoinPath(folders.strTrain, name);
  const std::string testFolder = JoinPath(folders.strTest, name);
  fs_gbk::CreateFolder(trainFolder);
  fs_gbk::CreateFolder(testFolder);
  const std::string source = JoinPath(folders.strDataset, name);
  const std::optional<std::vector<std::string>> files = fs_gbk::TryListFileNames(JoinPath(source, "*.*"));
  random.Reseed();
  if (!files) {
    ++outcome.nUnlisted;
    return;
  }
  for (const std::string& file : *files) {
    const Side side = choose();
    if (side == Side::kNone) break;
    const std::string& target = side == Side::kTrain ? trainFolder : testFolder;
    if (fs_gbk::CopyFile(JoinPath(source, file), JoinPath(target, file), true))
      ++outcome.nCopied;
    else
      ++outcome.nFailed;
    if (progress) progress(outcome.nCopied + outcome.nFailed);
  }
}

bool IsEven(int n) { return n % 2 == 0; }

}  // namespace

SplitQuota RatioQuota(int nDocs, double dRatio) {
  return {static_cast<int>(nDocs * dRatio), static_cast<int>(nDocs * (1 - dRatio))};
}

SplitOutcome SplitByRatio(const SplitFolders& folders, const std::vector<DocClass>& classes, double dRatio,
                          CRandomSource& random, const SplitProgress& progress) {
  SplitOutcome outcome;
  for (const DocClass& docClass : classes) {
    const SplitQuota quota = RatioQuota(docClass.nDocs, dRatio);
    int nToTrain = 0;
    int nToTest = 0;
    auto choose = [&] {
      if (nToTrain < quota.nTrain && (nToTest >= quota.nTest || IsEven(random.Draw()))) {
        ++nToTrain;
        return Side::kTrain;
      }
      ++nToTest;
      return Side::kTest;
    };
    SplitCategory(folders, docClass.strName, random, choose, progress, outcome);
  }
  return outcome;
}

SplitOutcome SplitByCount(const SplitFolders& folders, const std::vector<DocClass>& classes, unsigned nTrainPerClass,
                          unsigned nTestPerClass, CRandomSource& random, const SplitProgress& progress) {
  SplitOutcome outcome;
  for (const DocClass& docClass : classes) {
    unsigned nToTrain = 0;
    unsigned nToTest = 0;
    auto choose = [&] {
      const bool bTrainRoom = nToTrain < nTrainPerClass;
      const bool bTestRoom = nToTest < nTestPerClass;
      if (!bTrainRoom && !bTestRoom) return Side::kNone;
      const bool bPreferTrain = !IsEven(random.Draw());
      if ((bPreferTrain && bTrainRoom) || !bTestRoom) {
        ++nToTrain;
        return Side::kTrain;
      }
      ++nToTest;
      return Side::kTest;
    };
    SplitCategory(folders, docClass.strName, random, choose, progress, outcome);
  }
  return outcome;
}

int CountSplitDocs(const std::vector<DocClass>& classes, unsigned nTrainPerClass, unsigned nTestPerClass) {
  const uint64_t nPerClass = uint64_t{nTrainPerClass} + nTestPerClass;
  int nDocs = 0;
  for (const DocClass& docClass : classes)
    nDocs += static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(std::max(docClass.nDocs, 0)), nPerClass));
  return nDocs;
}
