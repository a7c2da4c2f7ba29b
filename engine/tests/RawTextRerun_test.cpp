// The raw-text road run again in place after the corpus was edited reads the
// documents the corpus holds now, and only them: ".seg" files left beside
// the documents by the first run, of documents moved or deleted since or
// carried in without their text, change nothing.

#include <gtest/gtest.h>

#include <algorithm>

#include "RawTextRoad.h"

namespace {

using namespace raw_text_road;

// Moves one training document to the other category, deletes another, and
// adds a ".seg" file without its text, as a split of the corpus made after
// the first run can carry over from the test side.
void EditCorpus(const CTempDir& dir) {
  fs::rename(dir.Folder() + "train/sport/s1.txt", dir.Folder() + "train/music/s1.txt");
  fs::remove(dir.Folder() + "train/music/m2.txt");
  dir.WriteFile("train/sport/stray.seg", dir.ReadFile("test/music/m0.seg"));
  fs::rename(dir.Folder() + "test/music/m3.txt", dir.Folder() + "test/sport/m3.txt");
}

// The documents of the corpus in `from` without anything a run wrote.
void CopyTexts(const CTempDir& from, const CTempDir& to) {
  for (const auto& entry : fs::recursive_directory_iterator(from.Folder())) {
    const std::string relative = fs::relative(entry.path(), from.Folder()).string();
    if (entry.is_directory()) to.MakeFolder(relative);
    else if (entry.path().extension() == ".txt" && !entry.is_symlink()) to.WriteFile(relative, from.ReadFile(relative));
  }
  to.MakeFolder("model");
}

}  // namespace

TEST_F(RawTextRoad, ARunInPlaceAfterEditsGivesTheFilesOfAFreshCopy) {
  // Chi-square, and the rough-set selection, whose objects are the training
  // documents too.
  for (int32_t nMethod : {0, 3}) {
    SCOPED_TRACE("method " + std::to_string(nMethod));
    CTempDir edited, fresh;
    WriteCorpus(edited);
    CTextClassifier engine;
    RunRoad(edited, engine, nMethod);
    EditCorpus(edited);
    RunRoad(edited, engine, nMethod);
    CopyTexts(edited, fresh);
    CTextClassifier freshEngine;
    RunRoad(fresh, freshEngine, nMethod);

    for (const char* name : {"model/features.txt", "model/train.dat", "model/test.dat", "model/result.dat"}) {
      ASSERT_TRUE(fresh.Exists(name)) << name;
      EXPECT_EQ(edited.ReadFile(name), fresh.ReadFile(name)) << name;
    }
    // 3 sport and 4 music documents; the link to nothing cannot be read.
    EXPECT_EQ(engine.m_nTrainingDocs, 7u);
    const std::string train = edited.ReadFile("model/train.dat");
    EXPECT_EQ(std::count(train.begin(), train.end(), '\n'), 7);
    EXPECT_EQ(freshEngine.m_vecClasses.size(), engine.m_vecClasses.size());
  }
}
