// Raw-text documents and word lists whose read fails partway: a document is
// one that cannot be read, left out as one that cannot be opened is, and a
// word list that does not read whole fails its step as one that cannot be
// opened does; no part of either is taken for the whole.

#include <gtest/gtest.h>
#include <unistd.h>

#include "RawTextRoad.h"
#include "testsupport/FailingReads.h"

namespace {

using namespace raw_text_road;

class RawTextReads : public RawTextRoad {};

}  // namespace

TEST_F(RawTextReads, ADocumentWhoseReadFailsIsOneThatCannotBeRead) {
  // Left out, it is as if it were not there.
  CTempDir without;
  WriteCorpus(without);
  for (const char* name : {"train/music/m1.txt", "test/music/m1.txt"})
    ASSERT_EQ(::unlink((without.Folder() + name).c_str()), 0);
  CTextClassifier reference;
  RunRoad(without, reference);
  const auto expected = Files(without);

  for (size_t nGood : {size_t{0}, size_t{4}}) {
    SCOPED_TRACE(nGood);
    CTempDir dir;
    WriteCorpus(dir);
    CTextClassifier engine;
    {
      const CFailingReads failing("/music/m1.txt", nGood);
      RunRoad(dir, engine);
    }
    // Of the documents to classify: this one and the link to nothing.
    EXPECT_EQ(engine.m_leftOut.nUnreadable, 2);
    auto files = Files(dir);
    ASSERT_EQ(files.erase("train/music/m1.txt") + files.erase("test/music/m1.txt"), 2u);
    EXPECT_EQ(files, expected);
  }
}

// A word list of the segmenter's that fails to read fails the step, as one
// that cannot be opened does.
TEST_F(RawTextReads, AWordListWhoseReadFailsFailsTheStep) {
  CTempDir dir;
  WriteCorpus(dir);
  CTextClassifier engine;
  engine.m_strTrainingFolder = dir.Folder() + "train/";
  engine.m_strResultFolder = dir.Folder() + "model/";
  engine.m_nTextFormat = 0;
  engine.m_nClassCount = 3;
  {
    const CFailingReads failing(".cla", 2);
    EXPECT_EQ(engine.PreprocessTraining(), 0);
  }
  EXPECT_EQ(engine.PreprocessTraining(), 1);
}
