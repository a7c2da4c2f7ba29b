#include "svm/CategoryModels.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

#include "testsupport/TempDir.h"

namespace {

// A training file of `nDocs` unit vectors over `nFeatures` features in
// `nClasses` categories, each category leaning on features of its own.
std::string SyntheticVectors(int nDocs, int nFeatures, int nClasses, unsigned seed) {
  std::mt19937 rng(seed);
  std::ostringstream out;
  for (int d = 0; d < nDocs; ++d) {
    const int label = d % nClasses + 1;
    std::vector<double> w(static_cast<size_t>(nFeatures) + 1, 0.0);
    for (int i = 0; i < 8; ++i) {
      const bool bOwn = rng() % 3 != 0;
      const int f = bOwn ? (label - 1) * (nFeatures / nClasses) + 1 + static_cast<int>(rng() % (nFeatures / nClasses))
                         : 1 + static_cast<int>(rng() % nFeatures);
      w[static_cast<size_t>(f)] += 1.0 + rng() % 4;
    }
    double norm = 0.0;
    for (double v : w) norm += v * v;
    out << label;
    for (int f = 1; f <= nFeatures; ++f) {
      if (w[static_cast<size_t>(f)] == 0.0) continue;
      char pair[48];
      std::snprintf(pair, sizeof pair, " %d:%.6f", f, w[static_cast<size_t>(f)] / std::sqrt(norm));
      out << pair;
    }
    out << "\r\n";
  }
  return out.str();
}

// One learner working in a folder of its own.
struct LearnerRun {
  CTempDir dir;
  CSVM svm;
  std::vector<std::string> models;
  std::vector<CategoryTraining> outcomes;
  std::vector<std::vector<double>> values;
  std::vector<int> results;  // of classifying with each model

  LearnerRun(const std::string& train, const std::string& test, int nClasses, int nKernel, double dGamma = 1.0) {
    if (!train.empty()) dir.WriteFile("train.dat", train);
    dir.WriteFile("test.dat", test);
    svm.m_param.m_strTrainFile = dir.Folder() + "train.dat";
    svm.m_param.m_strTestFile = dir.Folder() + "test.dat";
    svm.m_param.m_nKernelType = nKernel;
    svm.m_param.m_dRbfGamma = dGamma;
    for (int k = 1; k <= nClasses; ++k) models.push_back(dir.Folder() + "model" + std::to_string(k) + ".mdl");
  }

  void TrainAndClassify(unsigned nWorkers, size_t nDocs) {
    outcomes = LearnCategories(svm, models, nWorkers);
    results = ClassifyCategories(svm, models, nDocs, values, nWorkers);
  }
};

void ExpectSameRuns(const LearnerRun& one, const LearnerRun& many, const std::string& name) {
  ASSERT_EQ(one.outcomes.size(), many.outcomes.size()) << name;
  for (size_t k = 0; k < one.models.size(); ++k) {
    const std::string file = "model" + std::to_string(k + 1) + ".mdl";
    EXPECT_EQ(one.dir.Exists(file), many.dir.Exists(file)) << name << " " << file;
    EXPECT_EQ(one.dir.ReadFile(file), many.dir.ReadFile(file)) << name << " " << file;
    EXPECT_EQ(one.outcomes[k].nResult, many.outcomes[k].nResult) << name << " " << file;
    EXPECT_EQ(one.outcomes[k].nIterations, many.outcomes[k].nIterations) << name << " " << file;
  }
  EXPECT_EQ(one.results, many.results) << name;
  ASSERT_EQ(one.values.size(), many.values.size()) << name;
  for (size_t c = 0; c < one.values.size(); ++c)
    EXPECT_EQ(0, std::memcmp(one.values[c].data(), many.values[c].data(), one.values[c].size() * sizeof(double)))
        << name << " decision values of category " << c + 1;
  EXPECT_TRUE(SameSolverState(one.svm.GetSolverState(), many.svm.GetSolverState())) << name;
  EXPECT_EQ(one.svm.m_nIterations, many.svm.m_nIterations) << name;
  EXPECT_EQ(one.svm.m_nKernelEvaluations, many.svm.m_nKernelEvaluations) << name;
  EXPECT_EQ(one.svm.m_param.m_strModelFile.substr(one.dir.Folder().size()),
            many.svm.m_param.m_strModelFile.substr(many.dir.Folder().size()))
      << name;
}

struct Case {
  const char* name;
  std::string train;
  int nClasses;
  int nKernel;
  unsigned nWorkers;
  double dGamma = 1.0;
  bool bFails = false;  // every category's training fails
};

// Models, decision values and the learner's state afterwards are those of
// one learner training the categories in turn, also in a second run that
// starts from the state the first one left.
TEST(CategoryModelsTest, SeveralWorkersGiveTheFilesAndValuesOfOne) {
  const std::string synthetic = SyntheticVectors(240, 60, 5, 7);
  const Case cases[] = {
      {"linear", synthetic, 5, 0, 4},
      {"polynomial", synthetic, 5, 1, 3},
      {"radial basis", synthetic, 5, 2, 4},
      {"more workers than categories", synthetic, 2, 0, 8},
      // The long vector exhausts solver runs: the budget grows in category 1
      // and every later category must start from the grown one.
      {"growing solver limits", "1 1:1000\r\n2\r\n", 3, 0, 4},
      // Categories 2 and 3 have no document: all their examples are negative.
      {"empty categories", "1 1:0.6 2:0.8\r\n1 2:1\r\n1 1:1\r\n1 3:1\r\n", 3, 0, 4},
      {"training file missing", "", 3, 0, 4},
      // Every category meets a value that is not finite: no model file, and
      // each category starts from the state the run started from.
      {"radial basis with g = -1", synthetic, 5, 2, 4, -1.0, true},
  };
  for (const Case& c : cases) {
    const std::string test = c.train.empty() ? synthetic : c.train + synthetic.substr(0, 2000);
    const size_t nDocs = static_cast<size_t>(std::count(test.begin(), test.end(), '\n')) + 1;
    LearnerRun one(c.train, test, c.nClasses, c.nKernel, c.dGamma), many(c.train, test, c.nClasses, c.nKernel, c.dGamma);
    for (int pass = 1; pass <= 2; ++pass) {
      one.TrainAndClassify(1, nDocs);
      many.TrainAndClassify(c.nWorkers, nDocs);
      ExpectSameRuns(one, many, std::string(c.name) + ", run " + std::to_string(pass));
      if (c.bFails) {
        for (const CategoryTraining& o : many.outcomes) EXPECT_EQ(o.nResult, kLearnNotFinite) << c.name;
        EXPECT_TRUE(SameSolverState(many.svm.GetSolverState(), CSVM().GetSolverState())) << c.name;
      }
    }
  }
}

// Two equal documents of categories 1 and 2 leave category 3 subproblems
// that no dual solve answers: its threshold is the dual value that the
// training before it left, and a guessed start that holds the dual values
// of an earlier run on other data is wrong.
TEST(CategoryModelsTest, AThresholdCarriedOverFromTheCategoryBefore) {
  const std::string synthetic = SyntheticVectors(120, 30, 3, 11), equal = "1 1:1\r\n2 1:1\r\n";
  LearnerRun one(synthetic, equal, 3, 0), many(synthetic, equal, 3, 0);
  one.TrainAndClassify(1, 2);
  many.TrainAndClassify(4, 2);
  one.dir.WriteFile("train.dat", equal);
  many.dir.WriteFile("train.dat", equal);
  one.TrainAndClassify(1, 2);
  many.TrainAndClassify(4, 2);
  ExpectSameRuns(one, many, "equal documents after synthetic ones");
}

// A category that started from a guessed state that proved wrong is
// trained again, from the state the category before it left.
TEST(CategoryModelsTest, AWrongGuessIsTrainedAgain) {
  const std::string train = "1 1:1000\r\n2\r\n";
  LearnerRun one(train, train, 3, 0), many(train, train, 3, 0);
  one.svm.m_param.m_strModelFile = one.models[0];
  one.svm.Learn(1);
  const SolverState after = one.svm.GetSolverState();
  if (after.nMaxIterations == 200 && after.nPrecisionViolations == 0)
    GTEST_SKIP() << "category 1 leaves the limits unchanged";
  many.TrainAndClassify(3, 4);
  EXPECT_EQ(many.outcomes[0].nAttempts, 1);
  EXPECT_GE(many.outcomes[1].nAttempts, 2);
}

// A model that does not read whole (cut short of its last line end, or
// holding a number that is not finite) gives no values: its result is -1
// and its category's values stay 0, on one learner and on several.
TEST(CategoryModelsTest, AModelThatDoesNotReadFailsItsCategory) {
  const std::string synthetic = SyntheticVectors(120, 30, 3, 5);
  LearnerRun run(synthetic, synthetic, 3, 0);
  run.TrainAndClassify(1, 120);
  ASSERT_EQ(run.results, (std::vector<int>{0, 0, 0}));
  const std::string model = run.dir.ReadFile("model2.mdl");
  const size_t threshold = model.find(" # threshold b");
  const std::string cases[] = {model.substr(0, model.size() - 2),
                               model.substr(0, model.rfind('\n', threshold) + 1) + "nan" + model.substr(threshold)};
  for (const std::string& text : cases) {
    run.dir.WriteFile("model2.mdl", text);
    for (unsigned nWorkers : {1u, 3u}) {
      std::vector<std::vector<double>> values;
      EXPECT_EQ(ClassifyCategories(run.svm, run.models, 120, values, nWorkers), (std::vector<int>{0, -1, 0}));
      EXPECT_EQ(values[1], std::vector<double>(120, 0.0));
      EXPECT_EQ(values[0], run.values[0]);
    }
  }
}

}  // namespace
