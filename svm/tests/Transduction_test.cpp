#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "LearnFixture.h"
#include "SvmTestSupport.h"

namespace {

using namespace svm_internal;

using Pairs = std::vector<std::pair<int, double>>;

std::vector<SvmDoc> MakeDocs(const std::vector<Pairs>& vectors) {
  std::vector<SvmDoc> docs;
  for (size_t i = 0; i < vectors.size(); ++i) docs.push_back(MakeDoc(vectors[i], static_cast<int>(i)));
  return docs;
}

// A training run over hand-made documents, labels (+1, -1, 0 unlabelled),
// multipliers and linear components, with C = 2 for every labelled example.
struct RunFixture {
  RunFixture(const std::vector<Pairs>& vectors, std::vector<int32_t> y, std::vector<double> lin = {})
      : docs(MakeDocs(vectors)), labels(std::move(y)),
        run(docs.data(), labels.data(), static_cast<int>(labels.size()), 3, learn, kernel, nullptr, model) {
    const size_t n = labels.size();
    learn.dSvmC = 2.0;
    run.alpha.assign(n, 0.0);
    run.lin = lin.empty() ? std::vector<double>(n, 0.0) : std::move(lin);
    run.inconsistent.assign(n, 0);
    run.unlabeled.assign(n, 0);
    learn.pCosts.assign(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
      run.unlabeled[i] = labels[i] == 0;
      if (labels[i]) learn.pCosts[i] = 2.0;
    }
  }
  // Unlabelled examples with no features, labels as given.
  explicit RunFixture(const std::vector<int32_t>& y, std::vector<double> lin = {})
      : RunFixture(std::vector<Pairs>(y.size()), y, std::move(lin)) {}

  std::vector<SvmDoc> docs;
  std::vector<int32_t> labels;
  TrainingSettings learn;
  KernelSettings kernel;
  SvmModel model;
  TrainingRun run;
};

// The count of a switch message, -1 without one.
long SwitchCount(const char* szMessage) {
  long n = -1;
  return std::sscanf(szMessage, "Number of switches: %ld\n", &n) == 1 ? n : -1;
}

TEST(TransductionTest, FirstLabellingGivesTheShareOfPositivesToTheLargestDecisions) {
  struct Case {
    const char* name;
    double dRatio;
    std::vector<int32_t> labels;
    std::vector<double> lin;
    std::vector<int32_t> expected;
    double dCostRatio;  // (1 - p) / p, 1 when p = 0
  } cases[] = {
      {"the default ratio 1", 1.0, {1, -1, 0, 0}, {1, -1, 0.3, -0.2}, {1, -1, 1, 1}, 0.0},
      {"k = 3 x 0.5 + 0.5 = 2", 0.5, {0, 0, 0}, {0.1, 0.5, 0.4}, {-1, 1, 1}, 1.0},
      {"earlier positions win ties", 0.5, {0, 0, 0, 0}, {0.5, 0.1, 0.5, 0.5}, {1, -1, 1, -1}, 1.0},
      {"the labelled share 1/4", -1.0, {1, -1, -1, -1, 0, 0, 0, 0}, {1, -1, -1, -1, 0.2, 0.7, -0.1, 0.6},
       {1, -1, -1, -1, -1, 1, -1, -1}, 3.0},
      {"ratio 0", 0.0, {1, -1, 0, 0}, {1, -1, 0.9, 0.8}, {1, -1, -1, -1}, 1.0},
      {"no labelled example: share 0", -1.0, {0, 0}, {0.9, 0.8}, {-1, -1}, 1.0},
      {"above 1 taken as 1", 2.0, {1, -1, 0, 0}, {1, -1, 0.3, -0.2}, {1, -1, 1, 1}, 0.0},
  };
  for (const Case& c : cases) {
    RunFixture f(c.labels, c.lin);
    f.learn.dTransductionPosRatio = c.dRatio;
    EXPECT_EQ(TransductionStep(f.run, 0), Retrain::kRelabelled) << c.name;
    EXPECT_EQ(f.labels, c.expected) << c.name;
    EXPECT_DOUBLE_EQ(f.learn.dUnlabeledCostRatio, c.dCostRatio) << c.name;
    for (size_t i = 0; i < f.labels.size(); ++i) {
      if (c.labels[i]) continue;  // labelled examples keep their bound
      const double dExpected = (f.labels[i] > 0 ? c.dCostRatio : 1.0) * 2.0 * 1e-5;
      EXPECT_DOUBLE_EQ(f.learn.pCosts[i], dExpected) << c.name << " " << i;
    }
  }
}

TEST(TransductionTest, SwitchingApplyingRaisingTheBoundAndTheEnd) {
  CTempDir dir;
  RunFixture f({1, -1, 0, 0, 0, 0}, {1.5, -1.5, 0.8, -0.3, 0.2, -0.9});
  f.learn.dTransductionPosRatio = 0.5;
  std::snprintf(f.learn.szPredictionFile, sizeof f.learn.szPredictionFile, "%s", (dir.Folder() + "pred").c_str());
  ASSERT_EQ(TransductionStep(f.run, 0), Retrain::kRelabelled);
  ASSERT_EQ(f.labels, (std::vector<int32_t>{1, -1, 1, -1, 1, -1}));

  // Give example 3 a positive label below example 4's negative one.
  f.labels[3] = 1;
  f.labels[4] = -1;
  EXPECT_EQ(TransductionStep(f.run, 1), Retrain::kRestart);
  EXPECT_EQ(f.run.unlabeled, (std::vector<int32_t>{0, 0, 2, 3, 2, 3}));
  EXPECT_EQ(f.run.inconsistent, (std::vector<int32_t>{0, 0, 0, 1, 1, 0}));

  // The driver's restart drops the pair's labels and flags; applying gives them the switched ones.
  f.labels[3] = f.labels[4] = 0;
  f.run.inconsistent.assign(6, 0);
  EXPECT_EQ(TransductionStep(f.run, 2), Retrain::kRelabelled);
  EXPECT_EQ(f.labels, (std::vector<int32_t>{1, -1, 1, -1, 1, -1}));
  EXPECT_EQ(f.run.unlabeled, (std::vector<int32_t>{0, 0, 1, 1, 1, 1}));
  EXPECT_DOUBLE_EQ(f.learn.dTolerance, 0.01);

  // No pair left: the bound of the unlabelled examples doubles.
  EXPECT_EQ(TransductionStep(f.run, 3), Retrain::kRelabelled);
  EXPECT_DOUBLE_EQ(f.learn.dUnlabeledBound, 2e-5);
  EXPECT_DOUBLE_EQ(f.learn.pCosts[2], 2.0 * 2e-5);
  EXPECT_DOUBLE_EQ(f.learn.pCosts[3], 2.0 * 2e-5);
  EXPECT_EQ(f.run.report.szMessage[0], '\0');

  // At the full bound the last rounds use the working tolerance, and the end
  // writes the labels and the message.
  f.learn.dUnlabeledBound = 0.75;
  EXPECT_EQ(TransductionStep(f.run, 5), Retrain::kRelabelled);
  EXPECT_DOUBLE_EQ(f.learn.dUnlabeledBound, 1.0);
  EXPECT_EQ(TransductionStep(f.run, 6), Retrain::kRelabelled);
  EXPECT_DOUBLE_EQ(f.learn.dTolerance, 0.001);
  f.run.alpha = {2.0, 2.0, 0.5, 0.0, 1.0, 0.0};
  EXPECT_EQ(TransductionStep(f.run, 7), Retrain::kNone);
  EXPECT_EQ(f.run.unlabeled, (std::vector<int32_t>{0, 0, 1, 1, 1, 1}));
  EXPECT_GE(SwitchCount(f.run.report.szMessage), 2);
  // a_max = 1: example 2 gives 1 - 0.001 - 0.5 / 2, example 4 1 - 0.001 - 1 / 2,
  // the others their decision values.
  EXPECT_EQ(dir.ReadFile("pred"), "0.749:+1 \r\n0.3:-1 \r\n0.499:+1 \r\n0.9:-1 \r\n");
}

TEST(TransductionTest, WithoutAPairOfBothLabelsNothingIsSwitched) {
  // Only positive unlabelled examples, with decision values beyond the
  // searches' starting values: no example of the other label is made up.
  RunFixture f({1, -1, 0, 0}, {1, -1, -200000.0, -300000.0});
  f.learn.dTransductionPosRatio = 1.0;
  ASSERT_EQ(TransductionStep(f.run, 0), Retrain::kRelabelled);
  EXPECT_EQ(TransductionStep(f.run, 1), Retrain::kRelabelled);
  EXPECT_EQ(f.labels, (std::vector<int32_t>{1, -1, 1, 1}));
  EXPECT_EQ(f.run.unlabeled, (std::vector<int32_t>{0, 0, 2, 2}));
  EXPECT_EQ(f.run.inconsistent, (std::vector<int32_t>{0, 0, 0, 0}));
}

// Two labelled documents far out on feature 2, and two clusters of
// unlabelled ones at x1 = -1 and x1 = +1 whose x2 values overlap. The
// inductive model ranks by x2 alone, so half of them taken by rank puts
// (1, 0.2) among the positives and (-1, -0.2) among the negatives. The
// clusters are split by the much wider margin w = (-1.02, 0.1), b = 0 (the
// smallest w with 10 w2 >= 1 and -w1 - 0.2 w2 >= 1): one switch.
const char* const kClusters =
    "1 2:10\n2 2:-10\n"
    "0 1:-1 2:0.6\n0 1:-1 2:0.4\n0 1:-1 2:-0.2\n"
    "0 1:1 2:0.2\n0 1:1 2:-0.4\n0 1:1 2:-0.6\n";

TEST(TransductionTest, LearnSwitchesOnePairToSplitTheClusters) {
  LearnFixture f;
  f.svm.m_param.m_dSvmC = 10.0;
  f.svm.m_param.m_dTransductionPosRatio = 0.5;
  // First a set that needs no switch: the labelled pair already orders the clusters.
  f.dir.WriteFile("train.dat", "1 1:-2\n2 1:2\n0 1:-1 2:0.5\n0 1:-1 2:-0.5\n0 1:1 2:0.5\n0 1:1 2:-0.5\n");
  ASSERT_EQ(f.svm.Learn(1), 0);
  const long nBefore = SwitchCount(f.svm.m_szMessage);
  ASSERT_GE(nBefore, 0);
  const std::vector<double> plain = f.Classify("0 1:-1 2:0.5\n0 1:-1 2:-0.5\n0 1:1 2:0.5\n0 1:1 2:-0.5\n");
  ASSERT_EQ(plain.size(), 4u);
  EXPECT_GT(plain[0], 0.0);
  EXPECT_GT(plain[1], 0.0);
  EXPECT_LT(plain[2], 0.0);
  EXPECT_LT(plain[3], 0.0);

  f.dir.WriteFile("train.dat", kClusters);
  ASSERT_EQ(f.svm.Learn(1), 0);
  EXPECT_EQ(SwitchCount(f.svm.m_szMessage), nBefore + 2);
  const std::vector<double> v = f.Classify(kClusters);
  const double expected[] = {1.0, -1.0, 1.08, 1.06, 1.0, -1.0, -1.06, -1.08};
  ASSERT_EQ(v.size(), 8u);
  for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(v[i], expected[i], 0.002) << i;
}

TEST(TransductionTest, FilesWithoutBothLabelsEnd) {
  const char* files[] = {
      "0 1:1\n0 2:1\n0 1:0.6 2:0.8\n",                        // unlabelled lines only
      "1 1:1\n0 2:1\n0 1:0.6 2:0.8\n1 1:0.8 2:0.6\n0 1:-1\n",  // one category and unlabelled lines
  };
  for (const char* text : files) {
    for (int k : {1, 2}) {
      for (double dRatio : {1.0, -1.0, 0.5, 0.0}) {
        LearnFixture f;
        f.dir.WriteFile("train.dat", text);
        f.svm.m_param.m_dTransductionPosRatio = dRatio;
        ASSERT_EQ(f.svm.Learn(k), 0) << text << k << dRatio;
        EXPECT_GE(SwitchCount(f.svm.m_szMessage), 0) << text << k << dRatio;  // the transductive step came to its end
        const std::vector<double> v = f.Classify(text);
        ASSERT_EQ(v.size(), 5u - (text[0] == '0' ? 2u : 0u));
        for (double d : v) EXPECT_TRUE(std::isfinite(d)) << text << k << dRatio;
      }
    }
  }
}

TEST(RadiusTest, KernelSpaceLengthsFromTheNullDocument) {
  // Lengths sqrt(K(x,x) - 2 K(x,0) + K(0,0)) of |x|^2 = 1, 4 and 0.
  const std::vector<Pairs> vectors = {{{1, 0.6}, {3, 0.8}}, {{2, 2.0}}, {}};
  struct Case {
    int nKernel;
    double dUnit, dMax;  // the lengths of |x|^2 = 1 and 4
  } cases[] = {
      {0, 1.0, 2.0},
      {2, 0.8870956, 1.3150397},             // gamma 0.5: sqrt(2 - 2 exp(-|x|^2 / 2))
      {1, std::sqrt(3.0), std::sqrt(24.0)},  // (<a, b> + 1)^2: sqrt((|x|^2 + 1)^2 - 1)
  };
  const std::vector<SvmDoc> docs = MakeDocs(vectors);
  for (const Case& c : cases) {
    KernelTally tally;
    KernelSettings kernel;
    kernel.nKernelType = c.nKernel;
    kernel.dRbfGamma = 0.5;
    kernel.nPolyDegree = 2;
    kernel.dOffset = 1.0;
    EXPECT_NEAR(MaxDocumentRadius(3, kernel, docs.data(), tally), c.dMax, 1e-6) << c.nKernel;
    EXPECT_NEAR(MeanDocumentRadius(3, kernel, docs.data(), tally), (c.dUnit + c.dMax) / 3, 1e-6)
        << c.nKernel;
    SvmModel model;
    EXPECT_EQ(SupportVectorRadius(model, kernel, tally), 0.0);
    model.nSvCount = 3;
    model.ppSupportVectors = {nullptr, &docs[2], &docs[0]};
    EXPECT_NEAR(SupportVectorRadius(model, kernel, tally), c.dUnit, 1e-6) << c.nKernel;
  }
}

// Four unit-length documents with multipliers, linear components and the
// threshold 0 set by hand, C = 2, rho = 1, so R^2 = 1:
//   x0 = (0.8, 0.6) +  a 0.5  lin  1.5  xi 0    0.5 + 0 < 1: never an error
//   x1 = (0.6, 0.8) +  a 1    lin  0.5  xi 0.5  1 + 0.5 >= 1: a candidate
//   x2 = (-1, 0)    -  a 2    lin  0.2  xi 1.2  a candidate
//   x3 = (0, -1)    -  a 0    lin -0.5  xi 0.5  0 + 0.5 < 1: never an error
// The free support vectors are x0 and x1 (x2 is at its bound).
struct XiAlphaFixture : RunFixture {
  XiAlphaFixture()
      : RunFixture({{{1, 0.8}, {2, 0.6}}, {{1, 0.6}, {2, 0.8}}, {{1, -1.0}}, {{2, -1.0}}}, {1, 1, -1, -1},
                   {1.5, 0.5, 0.2, -0.5}) {
    run.alpha = {0.5, 1.0, 2.0, 0.0};
    model.nSvCount = 4;
    model.ppSupportVectors = {nullptr, &docs[0], &docs[1], &docs[2]};
    model.pAlpha = {0.0, 0.5, 1.0, -2.0};
  }
};

TEST(XiAlphaTest, GreedySpreadOverTheFreeSupportVectors) {
  // t = 1: depth 0 tries x0 only, |x0|^2 / 2 - K(x1, x0) = 0.5 - 0.96 = -0.46,
  // below the threshold (1 - 0.5 - 1) / 2 = -0.25: the search stops there.
  // t = 2: depth 0 gives 0.5 + 0.8 for x0 and 0.5 + 0.6 = 1.1 for x1; depth
  // 1 adds x0 to x1: (1 + 1 + 2 x 0.96) / 8 + (0.6 + 0.8) / 2 = 1.19; no
  // vector is left for depth 2. The smallest value is 1.1.
  struct Case {
    int t, nDepth;
    double dThreshold, dExpected;
  } cases[] = {{1, 2, -0.25, -0.46}, {2, 1, -0.55, 1.1}, {2, 3, -0.55, 1.1}};
  for (const Case& c : cases) {
    const int32_t kFree[] = {0, 1};
    XiAlphaFixture f;
    f.learn.nXaDepth = c.nDepth;
    EXPECT_NEAR(SpreadAlphaGreedily(f.run, kFree, 2, c.t, c.dThreshold), c.dExpected, 1e-6)
        << c.t << " " << c.nDepth;
  }
}

TEST(XiAlphaTest, ErrorRecallAndPrecision) {
  // Depth 0 counts both candidates: E = 2 of 4, one positive of two, one
  // negative. With depth 2, x1 has a x |x1|^2 + 2 a s + xi = 1 - 0.92 + 0.5 < 1
  // and is no error; x2 has 2 + 4 x 1.1 + 1.2 >= 1.
  struct Case {
    int nDepth;
    double dError, dRecall, dPrecision;
  } cases[] = {{0, 50.0, 50.0, 50.0}, {2, 25.0, 100.0, 200.0 / 3}};
  for (const Case& c : cases) {
    XiAlphaFixture f;
    f.learn.nXaDepth = c.nDepth;
    double dError = 0, dRecall = 0, dPrecision = 0;
    EstimateXiAlpha(f.run, dError, dRecall, dPrecision);
    EXPECT_NEAR(dError, c.dError, 1e-9) << c.nDepth;
    EXPECT_NEAR(dRecall, c.dRecall, 1e-9) << c.nDepth;
    EXPECT_NEAR(dPrecision, c.dPrecision, 1e-9) << c.nDepth;
  }
}

TEST(XiAlphaTest, TheDriverEstimatesOnlyWhenAskedAndNotTransductively) {
  struct Case {
    int nSkipFinalOptCheck, nUnlabelledLabel;
    bool bEstimated;
  } cases[] = {{1, -1, false}, {0, -1, true}, {0, 0, false}};
  for (const Case& c : cases) {
    CSubproblemSolver solver;
    RunFixture f({{{1, 1.0}}, {{2, 1.0}}, {{1, 0.6}, {2, 0.8}}}, {1, -1, c.nUnlabelledLabel});
    f.learn.nSkipFinalOptCheck = c.nSkipFinalOptCheck;
    f.learn.dSvmC = 0.0;
    Train(f.run, solver);
    EXPECT_EQ(f.model.dXaError >= 0.0, c.bEstimated) << c.nSkipFinalOptCheck << c.nUnlabelledLabel;
  }
}

TEST(XiAlphaTest, SharesOfNothingAreNotComputed) {
  // Only unlabelled examples: no labelled, no positive example, no divisor.
  RunFixture f({0, 0});
  double dError = 0, dRecall = 0, dPrecision = 0;
  EstimateXiAlpha(f.run, dError, dRecall, dPrecision);
  EXPECT_EQ(dError, -1.0);
  EXPECT_EQ(dRecall, -1.0);
  EXPECT_EQ(dPrecision, -1.0);
}

}  // namespace
