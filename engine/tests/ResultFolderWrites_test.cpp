// Every step that writes a file of the result folder, with the file system
// made to fail for real under it: the step reports its failure, and no file
// under a real name is partial. A file that could not be rewritten keeps
// what it held, except the vector files, which go: they were made from
// other features or documents than the engine holds afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "SegCorpus.h"
#include "engine/ResultFiles.h"
#include "engine/TextClassifier.h"
#include "testsupport/WriteFailure.h"

namespace {

using Names = std::vector<std::string>;

// What the tests put under a file's name before its step runs again.
const char kOld[] = "old\r\n";

// A segmented corpus of two categories and its whole road, by k nearest
// neighbours, into the result folder "model/".
class CRoad {
 public:
  CRoad() {
    m_corpus.Add("train/ball/a.seg", "goal:2\r\nteam:1\r\n");
    m_corpus.Add("train/ball/b.seg", "team:3\r\nplayer:1\r\n");
    m_corpus.Add("train/bank/c.seg", "loan:2\r\nrate:1\r\n");
    m_corpus.Add("train/bank/d.seg", "rate:2\r\nmoney:1\r\n");
    m_corpus.Add("test/ball/e.seg", "goal:1\r\n");
    m_corpus.Add("test/bank/f.seg", "loan:1\r\nrate:1\r\n");
  }

  std::string Model() const { return m_corpus.Folder("model"); }

  // Runs every step in the workbench's order; false at the first that fails.
  bool Run(CTextClassifier& engine, int32_t nMethod) const {
    if (m_corpus.Preprocess(engine) != 1) return false;
    engine.BuildFeatureIndex();
    engine.m_nFSMethod = nMethod;
    engine.m_nNewDimension = 4;
    if (!engine.SelectFeatures() || !engine.WriteVectorFile()) return false;
    if (!result_files::WriteKnnParams(engine.m_strResultFolder + "params.dat", 1, 0)) return false;
    engine.m_strOriginalFolder = m_corpus.Folder("test/");
    engine.m_nVectorMode = 1;
    return engine.PreprocessOriginal() == 1 && engine.WriteVectorFile() && engine.Classify() && engine.WriteResult();
  }

  std::string Read(const std::string& name) const { return m_corpus.Read("model/" + name); }
  void Write(const std::string& name, const std::string& bytes) const { m_corpus.Add("model/" + name, bytes); }
  bool Exists(const std::string& name) const { return m_corpus.Exists("model/" + name); }
  Names ModelNames() const { return m_corpus.Names("model"); }

 private:
  CSegCorpus m_corpus;
};

// One step that writes `file`, run again after the road: true when it succeeded.
struct WriteStep {
  const char* file;
  int32_t nMethod;  // the feature-selection method of the road
  std::function<bool(CTextClassifier&)> run;
};

const WriteStep kSteps[] = {
    {"classes.txt", 0, [](CTextClassifier& e) { return e.PreprocessTraining() == 1; }},
    {"features.txt", 0, [](CTextClassifier& e) { return e.SelectFeatures(); }},
    {"features.txt", 3, [](CTextClassifier& e) { return e.SelectFeatures(); }},  // the rough-set writer
    {"train.dat", 0,
     [](CTextClassifier& e) {
       e.m_nVectorMode = 0;
       return e.WriteVectorFile();
     }},
    {"test.dat", 0, [](CTextClassifier& e) { return e.WriteVectorFile(); }},
    {"params.dat", 0,
     [](CTextClassifier& e) {
       result_files::ClassifierParams params;
       params.strClassifier = "SVM";
       return result_files::WriteSvmParams(e.m_strResultFolder + "params.dat", params);
     }},
    {"fsinfo.dat", 0,
     [](CTextClassifier& e) {
       return result_files::WriteLines(e.m_strResultFolder + "fsinfo.dat",
                                       result_files::FormatFSInfoLines(e.m_nFSMethod, e.m_nOldDimension,
                                                                       e.m_nNewDimension));
     }},
    {"result.dat", 0, [](CTextClassifier& e) { return e.WriteResult(); }},
};

bool IsVectorFile(const std::string& name) { return name == "train.dat" || name == "test.dat"; }

class ResultFolderWriteFailure : public ::testing::TestWithParam<WriteFailure> {};

}  // namespace

// Every step of kSteps run again on a fresh road whose result folder is made
// to fail. A vector file goes, as it does wherever files can still be
// removed; in a read-only folder the old files can be neither replaced nor
// removed.
TEST_P(ResultFolderWriteFailure, EveryStepFails) {
  const bool bRemovable = GetParam() != WriteFailure::kReadOnlyFolder;
  for (const WriteStep& step : kSteps) {
    SCOPED_TRACE(std::string(step.file) + " after method " + std::to_string(step.nMethod));
    CRoad road;
    CFailingFolder failing(GetParam(), road.Model());
    CTextClassifier engine;
    ASSERT_TRUE(road.Run(engine, step.nMethod));
    road.Write(step.file, kOld);
    if (!failing.Fail(3)) GTEST_SKIP() << failing.Why();
    const Names before = road.ModelNames();
    const bool bDone = step.run(engine);
    failing.Restore();
    EXPECT_FALSE(bDone);
    Names expected = before;
    if (bRemovable && IsVectorFile(step.file)) {
      EXPECT_FALSE(road.Exists(step.file));
      std::erase(expected, step.file);
    } else {
      EXPECT_EQ(road.Read(step.file), kOld);
    }
    EXPECT_EQ(road.ModelNames(), expected) << "no temporary file is left";
  }
}

INSTANTIATE_TEST_SUITE_P(WriteFailure, ResultFolderWriteFailure, ::testing::ValuesIn(kWriteFailures),
                         WriteFailureName);

// The folder gone: nothing can be created, and nothing is left.
TEST(ResultFolderWrites, AMissingFolderFailsEveryStep) {
  for (const WriteStep& step : kSteps) {
    SCOPED_TRACE(step.file);
    CRoad road;
    CTextClassifier engine;
    ASSERT_TRUE(road.Run(engine, step.nMethod));
    std::filesystem::remove_all(road.Model());
    EXPECT_FALSE(step.run(engine));
    EXPECT_FALSE(road.Exists(""));
  }
}
