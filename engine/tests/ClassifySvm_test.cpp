#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "SegCorpus.h"
#include "engine/ResultFiles.h"
#include "testsupport/FileSizeLimit.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Three linearly separable categories on features 1, 2 and 3, and two
// documents to classify, one on feature 3 and one on feature 1.
struct CSvmFolder {
  CSvmFolder() {
    dir.MakeFolder("model");
    dir.WriteFile("model/train.dat",
                  "1 1:1.000000\r\n1 1:0.900000 4:0.100000\r\n2 2:1.000000\r\n2 2:0.800000 4:0.200000\r\n"
                  "3 3:1.000000\r\n3 3:0.900000 4:0.300000\r\n");
    dir.WriteFile("model/test.dat", "3 3:1.000000\r\n1 1:1.000000\r\n");
    dir.WriteFile("model/example.dat", "0 2:1.000000\r\n0 3:1.000000\r\n");
    engine.m_strResultFolder = dir.Folder() + "model/";
    engine.m_vecClasses = {{"c0", 0}, {"c1", 0}, {"c2", 0}};
    engine.m_nClassCount = 3;
    engine.m_nVectorMode = 1;
    SetRecords(2);
  }
  void SetRecords(size_t n) {
    engine.m_lstResults.assign(n, DocResult{0, 7, "d.txt"});
    engine.m_lstScores.assign(n, std::vector<double>(3, 0.0));
  }
  void Params(const std::string& content) const { dir.WriteFile("model/params.dat", content); }
  void DefaultParams() const {
    result_files::ClassifierParams p;
    result_files::WriteSvmParams(dir.Folder() + "model/params.dat", p);
  }
  int Assigned(size_t i) const { return engine.m_lstResults[i].nAssignedClass; }

  CTempDir dir;
  CTextClassifier engine;
};

}  // namespace

TEST(ClassifySvm, LargestDecisionValueWinsLowestCategoryOnTies) {
  struct Case {
    std::vector<double> values;
    uint32_t k;
    int best;
  } const cases[] = {
      {{-0.3, 0.7, 0.7}, 3, 1},
      {{-1.2, -0.4, -0.9}, 3, 1},
      {{kNaN, 0.5}, 2, 0},        // a NaN first stays the best
      {{0.2, kNaN, 0.1}, 3, 0},   // a NaN never becomes the best
      {{0.5, 0.9}, 1, 0},         // one category: always 0
      {{}, 0, 0},
      {{0.1, 0.2, 0.3}, 5, 2},    // fewer values than categories: only those compared
  };
  for (const Case& c : cases) EXPECT_EQ(BestCategory(c.values, c.k), c.best);
}

TEST(ClassifySvm, TrainsOneModelPerCategoryAndClassifiesByVectorMode) {
  struct Case {
    int mode;
    int first, second;
  } const cases[] = {{1, 2, 0}, {2, 1, 2}, {0, 1, 2}};  // modes 0 and 2 read "example.dat"
  for (const Case& c : cases) {
    CSvmFolder f;
    f.DefaultParams();
    f.engine.m_nVectorMode = c.mode;
    f.engine.Classify();
    for (const char* name : {"model/model1.mdl", "model/model2.mdl", "model/model3.mdl"})
      EXPECT_EQ(f.dir.ReadFile(name).rfind("SVM-model Version V3.50", 0), 0u) << name;
    EXPECT_FALSE(f.dir.Exists("model/model4.mdl"));
    EXPECT_EQ(f.Assigned(0), c.first) << c.mode;
    EXPECT_EQ(f.Assigned(1), c.second) << c.mode;
    // Every document keeps one decision value per category; its own is positive.
    EXPECT_GT(f.engine.m_lstScores[0][c.first], 0.0);
    EXPECT_LT(f.engine.m_lstScores[0][(c.first + 1) % 3], 0.0);
    EXPECT_EQ(f.engine.m_svm.m_param.m_strTestFile,
              f.engine.m_strResultFolder + (c.mode == 1 ? "test.dat" : "example.dat"));
    EXPECT_EQ(f.engine.m_svm.m_param.m_strModelFile, f.engine.m_strResultFolder + "model3.mdl");
    EXPECT_EQ(f.engine.m_svm.m_param.m_strTrainFile, f.engine.m_strResultFolder + "train.dat");
  }
}

TEST(ClassifySvm, ParamsReachTheLearnerAndAnyOtherWordSelectsIt) {
  CSvmFolder f;
  f.Params("SVM # Classifier\r\n0 # Biased Hyperplane\r\n1 # Kernel Type\r\n0.001000 # Epsion\r\n"
           "3 # Kernel Parameter -d\r\n0.500000 # Kernel Parameter -g\r\n1.000000 # Kernel Parameter -s\r\n"
           "0.000000 # Kernel Parameter -c\r\n");
  f.engine.Classify();
  const CCompute_Param& p = f.engine.m_svm.m_param;
  EXPECT_EQ(p.m_nBiasedHyperplane, 0);
  EXPECT_EQ(p.m_nKernelType, 1);
  EXPECT_EQ(p.m_dEpsilon, 0.001);
  EXPECT_EQ(p.m_nPolyDegree, 3);
  EXPECT_EQ(p.m_dRbfGamma, 0.5);
  EXPECT_EQ(p.m_dKernelScale, 1.0);
  EXPECT_EQ(p.m_dKernelOffset, 0.0);

  // Small letters are not "KNN": the support-vector path runs with the
  // settings of the earlier run where the file stops.
  CSvmFolder g;
  g.Params("knn # Classifier\r\n2 # Biased Hyperplane\r\nx # Kernel Type\r\n");
  g.engine.m_svm.m_param.m_nKernelType = 0;
  g.engine.Classify();
  EXPECT_EQ(g.engine.m_svm.m_param.m_nBiasedHyperplane, 2);
  EXPECT_EQ(g.engine.m_svm.m_param.m_nKernelType, 0);
  EXPECT_EQ(g.engine.m_knn.m_nK, 20u);
  EXPECT_TRUE(g.dir.Exists("model/model3.mdl"));
  EXPECT_EQ(g.Assigned(0), 2);
}

// A model file that cannot be written whole fails the classification: a
// full disk (a file-size limit) or a folder under a model's name. No record
// is assigned, and no model file nor temporary file is left.
TEST(ClassifySvm, AModelFileThatCannotBeWrittenFailsTheClassification) {
  struct Case {
    const char* name;
    bool bFullDisk;
    std::vector<std::string> names;  // the result folder afterwards
  } const cases[] = {
      {"a full disk", true, {"example.dat", "params.dat", "test.dat", "train.dat"}},
      {"a folder under a model's name", false, {"example.dat", "model1.mdl", "model2.mdl", "model3.mdl", "params.dat",
                                                "test.dat", "train.dat"}},
  };
  for (const Case& c : cases) {
    CSvmFolder f;
    f.DefaultParams();
    bool bClassified = true;
    if (c.bFullDisk) {
      const CFileSizeLimit limit(100);  // below the size of every model file
      ASSERT_TRUE(limit.IsSet());
      bClassified = f.engine.Classify();
    } else {
      f.dir.MakeFolder("model/model2.mdl");
      bClassified = f.engine.Classify();
    }
    EXPECT_FALSE(bClassified) << c.name;
    EXPECT_FALSE(f.engine.KernelNotFinite()) << c.name;
    EXPECT_EQ(f.dir.Names("model"), c.names) << c.name;
    EXPECT_EQ(f.dir.Names("model/model2.mdl"), std::vector<std::string>{}) << c.name;
    EXPECT_EQ(f.Assigned(0), 7) << c.name;
    EXPECT_EQ(f.Assigned(1), 7) << c.name;
  }
}

// The models are written, but the vector file to classify cannot be read
// by them: no document is classified, instead of every one scoring 0.
TEST(ClassifySvm, AVectorFileThatCannotBeReadFailsTheClassification) {
  CSvmFolder f;
  f.DefaultParams();
  std::filesystem::remove(f.dir.Folder() + "model/test.dat");
  EXPECT_FALSE(f.engine.Classify());
  EXPECT_TRUE(f.dir.Exists("model/model3.mdl"));
  EXPECT_EQ(f.Assigned(0), 7);
  EXPECT_EQ(f.Assigned(1), 7);
}

// In one engine: a kernel setting that gives no finite value fails its own
// run, says why, and writes no model file; the default linear run after it
// gives the model files and the answers of a fresh engine.
TEST(ClassifySvm, AKernelThatGivesNoFiniteValueFailsOnlyItsOwnRun) {
  struct Case {
    const char* name;
    int32_t nKernel;
    int64_t nDegree;
    double dGamma, dScale;
  } const cases[] = {{"radial basis, g = -1", 2, 1, -1.0, 1.0}, {"polynomial, d = -3, s = 0", 1, -3, 1.0, 0.0}};
  CSvmFolder fresh;
  fresh.DefaultParams();
  ASSERT_TRUE(fresh.engine.Classify());
  for (const Case& c : cases) {
    CSvmFolder f;
    result_files::ClassifierParams p;
    p.nKernelType = c.nKernel;
    p.nPolyDegree = c.nDegree;
    p.dRbfGamma = c.dGamma;
    p.dKernelScale = c.dScale;
    result_files::WriteSvmParams(f.dir.Folder() + "model/params.dat", p);
    EXPECT_FALSE(f.engine.Classify()) << c.name;
    EXPECT_TRUE(f.engine.KernelNotFinite()) << c.name;
    EXPECT_FALSE(f.dir.Exists("model/model1.mdl")) << c.name;
    EXPECT_EQ(f.Assigned(0), 7) << c.name;

    f.DefaultParams();
    ASSERT_TRUE(f.engine.Classify()) << c.name;
    EXPECT_FALSE(f.engine.KernelNotFinite()) << c.name;
    for (const char* name : {"model/model1.mdl", "model/model2.mdl", "model/model3.mdl"})
      EXPECT_EQ(f.dir.ReadFile(name), fresh.dir.ReadFile(name)) << c.name << " " << name;
    EXPECT_EQ(f.Assigned(0), fresh.Assigned(0)) << c.name;
    EXPECT_EQ(f.Assigned(1), fresh.Assigned(1)) << c.name;
  }
}

// In one engine: polynomial kernels that overflow single precision, a huge
// weight in "train.dat" or in "test.dat", and kernels so large that no
// category's model keeps a support vector, each with the kernel cache and
// with one too small for a row. The run fails and says why, assigns no
// record, writes no model file where the training failed, leaves the
// learner's solver state as it found it, also where categories trained, and
// the default run after it gives the model files and answers of a fresh
// engine.
TEST(ClassifySvm, AnOverflowingOrHugeKernelFailsOnlyItsOwnRun) {
  enum Outcome { kNotFinite, kNoModel };
  struct Case {
    const char* name;
    int64_t nDegree;
    double dScale;
    const char* file;   // a vector file that gets the line `hugeLine` first, or none
    Outcome outcome;
    bool bModelsWritten;
  } const cases[] = {
      {"d = 20, s = 100", 20, 100.0, nullptr, kNotFinite, false},
      {"d = 10, s = 1e4", 10, 1e4, nullptr, kNotFinite, false},
      {"d = 3, s = 1e13", 3, 1e13, nullptr, kNotFinite, false},
      {"d = 3, a weight of 1e14 in train.dat", 3, 1.0, "model/train.dat", kNotFinite, false},
      {"d = 3, a weight of 1e14 in test.dat", 3, 1.0, "model/test.dat", kNotFinite, true},
      {"d = 4, s = 1e4", 4, 1e4, nullptr, kNoModel, false},
      {"d = 6, s = 1000", 6, 1000.0, nullptr, kNoModel, false},
  };
  const std::string hugeLine = "1 4:100000000000000\r\n";
  CSvmFolder fresh;
  fresh.DefaultParams();
  ASSERT_TRUE(fresh.engine.Classify());
  for (const Case& c : cases) {
    for (int32_t nCacheSize : {40, 0}) {
      const std::string name = std::string(c.name) + (nCacheSize ? ", cache" : ", no cache row");
      CSvmFolder f;
      const std::string original = c.file ? f.dir.ReadFile(c.file) : "";
      if (c.file) f.dir.WriteFile(c.file, hugeLine + original);
      f.engine.m_svm.m_param.m_nCacheSize = nCacheSize;
      result_files::ClassifierParams p;
      p.nKernelType = 1;
      p.nPolyDegree = c.nDegree;
      p.dKernelScale = c.dScale;
      result_files::WriteSvmParams(f.dir.Folder() + "model/params.dat", p);
      EXPECT_FALSE(f.engine.Classify()) << name;
      EXPECT_TRUE(SameSolverState(f.engine.m_svm.GetSolverState(), CSVM().GetSolverState())) << name;
      EXPECT_EQ(f.engine.KernelNotFinite(), c.outcome == kNotFinite) << name;
      EXPECT_EQ(f.engine.KernelTrainsNoModel(), c.outcome == kNoModel) << name;
      EXPECT_EQ(f.dir.Exists("model/model1.mdl"), c.bModelsWritten) << name;
      EXPECT_EQ(f.Assigned(0), 7) << name;
      EXPECT_EQ(f.Assigned(1), 7) << name;

      if (c.file) f.dir.WriteFile(c.file, original);
      f.DefaultParams();
      ASSERT_TRUE(f.engine.Classify()) << name;
      EXPECT_FALSE(f.engine.KernelNotFinite() || f.engine.KernelTrainsNoModel()) << name;
      for (const char* model : {"model/model1.mdl", "model/model2.mdl", "model/model3.mdl"})
        EXPECT_EQ(f.dir.ReadFile(model), fresh.dir.ReadFile(model)) << name << " " << model;
      EXPECT_EQ(f.engine.m_lstScores, fresh.engine.m_lstScores) << name;
    }
  }
}

// The settings hold every kernel parameter, also those the chosen kernel
// does not compute with, and the model files record them: such a parameter
// may be any number (the method dialog takes any, and one too large for it
// becomes infinite), and the run classifies as with the default value.
TEST(ClassifySvm, AParameterThatTheKernelDoesNotUseMayBeAnyNumber) {
  const double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    int32_t nKernel;
    double dGamma, dScale;
  } const cases[] = {{"linear, g infinite", 0, kInf, 1.0}, {"radial basis, s infinite", 2, 1.0, -kInf}};
  for (const Case& c : cases) {
    CSvmFolder usual, f;
    result_files::ClassifierParams p;
    p.nKernelType = c.nKernel;
    result_files::WriteSvmParams(usual.dir.Folder() + "model/params.dat", p);
    p.dRbfGamma = c.dGamma;
    p.dKernelScale = c.dScale;
    result_files::WriteSvmParams(f.dir.Folder() + "model/params.dat", p);
    ASSERT_TRUE(usual.engine.Classify()) << c.name;
    EXPECT_TRUE(f.engine.Classify()) << c.name;
    EXPECT_EQ(f.engine.m_svm.m_param.m_dRbfGamma, c.dGamma) << c.name;
    EXPECT_EQ(f.engine.m_svm.m_param.m_dKernelScale, c.dScale) << c.name;
    EXPECT_FALSE(f.engine.KernelNotFinite()) << c.name;
    EXPECT_EQ(f.engine.m_lstScores, usual.engine.m_lstScores) << c.name;
    EXPECT_EQ(f.Assigned(0), usual.Assigned(0)) << c.name;
  }
}

TEST(ClassifySvm, RecordsFollowTheScoreList) {
  // More vector lines than records: only the records' values are taken.
  CSvmFolder g;
  g.DefaultParams();
  g.SetRecords(1);
  g.engine.Classify();
  EXPECT_EQ(g.Assigned(0), 2);
  ASSERT_EQ(g.engine.m_lstScores.size(), 1u);

  // A record beyond the score list keeps its category.
  CSvmFolder h;
  h.DefaultParams();
  h.engine.m_lstScores.resize(1);
  h.engine.Classify();
  EXPECT_EQ(h.Assigned(0), 2);
  EXPECT_EQ(h.Assigned(1), 7);
}
