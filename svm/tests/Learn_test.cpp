#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <sstream>

#include "LearnFixture.h"
#include "SvmTestSupport.h"
#include "platform/FileSystem.h"
#include "platform/Gbk.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/TempDir.h"

namespace {

// Coefficient of every support vector of the written model, by its pairs.
std::map<std::string, double> Coefficients(const std::vector<std::string>& lines) {
  std::map<std::string, double> coefficients;
  for (size_t i = 11; i < lines.size(); ++i) {
    std::string rest = lines[i].substr(lines[i].find(' ') + 1);
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' ')) rest.pop_back();
    coefficients[rest] = std::stod(lines[i]);
  }
  return coefficients;
}

TEST(LearnTest, TwoSeparablePoints) {
  // x+ = e1, x- = e2 with C = 10: a+ = a- = 1, w = e1 - e2, b = 0.
  LearnFixture f;
  f.svm.m_param.m_dSvmC = 10.0;
  f.dir.WriteFile("train.dat", "1 1:1\r\n2 2:1\r\n");
  ASSERT_EQ(f.svm.Learn(1), 0);
  const std::vector<std::string> lines = f.ModelLines();
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[9], "3 # number of support vectors plus 1 \r");
  std::map<std::string, double> coefficients = Coefficients(lines);
  EXPECT_NEAR(coefficients["1:1"], 1.0, 1e-6);
  EXPECT_NEAR(coefficients["2:1"], -1.0, 1e-6);
  EXPECT_NEAR(std::stod(lines[10]), 0.0, 1e-6);
  const std::vector<double> v = f.Classify("1 1:1\n2 2:1\n0 1:0.5 2:0.25\n");
  ASSERT_EQ(v.size(), 3u);
  EXPECT_NEAR(v[0], 1.0, 1e-6);
  EXPECT_NEAR(v[1], -1.0, 1e-6);
  EXPECT_NEAR(v[2], 0.25, 1e-6);
  EXPECT_LE(f.svm.m_dMaxDiff, 0.001);
  EXPECT_EQ(f.svm.m_nMisclassified, 0);
}

TEST(LearnTest, ThreePointsThatCannotBeSeparated) {
  // a = e1 (+1), b = e1 (-1), c = e2 (-1), C = 1 from the unit lengths:
  // a_a = a_b = C, a_c = 0, w = 0, and c's margin forces b = 1.
  LearnFixture f;
  f.dir.WriteFile("train.dat", "1 1:1\n2 1:1\n3 2:1\n");
  ASSERT_EQ(f.svm.Learn(1), 0);
  // a and b share their pairs: their coefficients are summed under one key.
  const std::vector<std::string> lines = f.ModelLines();
  double dA = 0.0, dB = 0.0, dC = 0.0;
  for (size_t i = 11; i < lines.size(); ++i) {
    const double coefficient = std::stod(lines[i]);
    if (lines[i].find(" 2:1") != std::string::npos) dC = coefficient;
    else if (coefficient > 0) dA = coefficient;
    else dB = coefficient;
  }
  EXPECT_NEAR(dA, 1.0, 1e-4);
  EXPECT_NEAR(dB, -1.0, 1e-4);
  EXPECT_NEAR(dC, 0.0, 1e-4);
  EXPECT_NEAR(std::stod(lines[10]), 1.0, 1e-3);
  const std::vector<double> v = f.Classify("1 1:1\n1 2:1\n");
  ASSERT_EQ(v.size(), 2u);
  EXPECT_NEAR(v[0], -1.0, 1e-3);
  EXPECT_NEAR(v[1], -1.0, 1e-3);
  EXPECT_EQ(f.svm.m_nMisclassified, 1);
}

// Overlapping clusters of unit-length documents, labels 1 and 2: each
// document draws `nDraws` features, three in four from the half of the
// `nFeatures` features that belongs to its label.
std::string RandomVectors(int n, unsigned nSeed, int nFeatures = 40, int nDraws = 8) {
  std::mt19937 rng(nSeed);
  std::ostringstream out;
  const int nHalf = nFeatures / 2;
  for (int i = 0; i < n; ++i) {
    const int nLabel = 1 + i % 2;
    std::map<int, double> x;
    for (int k = 0; k < nDraws; ++k) {
      const int f = 1 + static_cast<int>(rng() % static_cast<unsigned>(nHalf)) + (rng() % 4 == 0 ? 0 : nHalf * (nLabel - 1));
      x[f] += 1.0 + static_cast<double>(rng() % 100) / 50.0;
    }
    double norm = 0.0;
    for (const auto& [feature, w] : x) norm += w * w;
    out << nLabel;
    char pair[64];
    for (const auto& [feature, w] : x) {
      std::snprintf(pair, sizeof pair, " %d:%.6f", feature, w / std::sqrt(norm));
      out << pair;
    }
    out << "\r\n";
  }
  return out.str();
}

// Checks the optimality conditions of the written model on its own training
// file: a = 0 -> y f >= 1, 0 < a < C -> y f = 1, a = C -> y f <= 1, sum y a = 0.
void ExpectOptimal(LearnFixture& f, const std::string& train, double dTolerance, char cPositive = '1') {
  const std::map<std::string, double> coefficients = Coefficients(f.ModelLines());
  double dSum = 0.0, dC = 0.0;
  for (const auto& [pairs, coefficient] : coefficients) {
    dSum += coefficient;
    dC = std::max(dC, std::fabs(coefficient));
  }
  EXPECT_NEAR(dSum, 0.0, 1e-5);
  const std::vector<double> v = f.Classify(train, 1000);
  std::istringstream in(train);
  size_t j = 0;
  int nFree = 0;
  for (std::string line; std::getline(in, line); ++j) {
    ASSERT_LT(j, v.size());
    const double y = line[0] == cPositive ? 1.0 : -1.0, yf = y * v[j];
    std::string key = line.substr(line.find(' ') + 1);
    while (!key.empty() && key.back() == '\r') key.pop_back();
    const auto it = coefficients.find(key);
    const double a = it == coefficients.end() ? 0.0 : std::fabs(it->second);
    if (a == 0.0) {
      EXPECT_GE(yf, 1.0 - dTolerance) << j;
    } else if (a < dC * (1.0 - 1e-6)) {
      EXPECT_NEAR(yf, 1.0, dTolerance) << j;
      ++nFree;
    } else {
      EXPECT_LE(yf, 1.0 + dTolerance) << j;
    }
  }
  EXPECT_GT(nFree, 0);
}

std::string Canonical(const std::string& vectors) {
  // The model writes weights with %.8g: strip the trailing zeros of %.6f.
  std::string out;
  std::istringstream in(vectors);
  for (std::string line; std::getline(in, line);) {
    std::istringstream tokens(line);
    std::string token;
    tokens >> token;
    out += token;
    while (tokens >> token) {
      const size_t colon = token.find(':');
      char weight[32];
      std::snprintf(weight, sizeof weight, "%.8g", std::stod(token.substr(colon + 1)));
      out += " " + token.substr(0, colon + 1) + weight;
    }
    out += "\r\n";
  }
  return out;
}

TEST(LearnTest, ReachesTheOptimalityConditions) {
  struct Case {
    int nKernel;
    double dGamma;
  } cases[] = {{0, 1.0}, {2, 2.0}, {1, 1.0}};
  for (const Case& c : cases) {
    LearnFixture f;
    const std::string train = Canonical(RandomVectors(300, 7));
    f.dir.WriteFile("train.dat", train);
    f.svm.m_param.m_nKernelType = c.nKernel;
    f.svm.m_param.m_dRbfGamma = c.dGamma;
    ASSERT_EQ(f.svm.Learn(1), 0);
    EXPECT_LE(f.svm.m_dMaxDiff, 0.001) << c.nKernel;
    ExpectOptimal(f, train, 0.002);
  }
}

TEST(LearnTest, UnlabelledLinesLeaveTheSolutionAsItIs) {
  // With the default positive share 1 the transductive step labels every
  // unlabelled document positive with the bound (1 - 1) / 1 C = 0: they never
  // enter the model, and the decisions agree with training without them to
  // within the tolerance.
  LearnFixture f;
  const std::string train = Canonical(RandomVectors(120, 3));
  f.dir.WriteFile("train.dat", train);
  ASSERT_EQ(f.svm.Learn(2), 0);
  const std::vector<double> plain = f.Classify(train);
  f.dir.WriteFile("train.dat", "0 3:1\r\n" + train + "0 1:0.6 25:0.8\r\n");
  ASSERT_EQ(f.svm.Learn(2), 0);
  EXPECT_EQ(f.ModelLines()[8], "122 # number of training documents \r");
  EXPECT_EQ(Coefficients(f.ModelLines()).count("3:1"), 0u);
  const std::vector<double> unlabelled = f.Classify(train);
  ASSERT_EQ(plain.size(), unlabelled.size());
  for (size_t i = 0; i < plain.size(); ++i) EXPECT_NEAR(plain[i], unlabelled[i], 0.01) << i;
  ExpectOptimal(f, train, 0.002, '2');
}

TEST(LearnTest, DegenerateTrainingFilesStillGiveAModel) {
  const char* files[] = {"2 1:1\n3 2:1\n2 1:0.6 2:0.8\n",  // no positive example
                         "1 1:1\n1 2:1\n",                   // no negative example
                         "",                                 // no document
                         "# only a comment\n1\n2\n",        // documents without features
                         "1 1:1\n"};
  for (const char* text : files) {
    LearnFixture f;
    f.dir.WriteFile("train.dat", text);
    ASSERT_EQ(f.svm.Learn(1), 0) << text;
    const std::vector<double> v = f.Classify("1 1:1\n2 2:1\n");
    ASSERT_EQ(v.size(), 2u) << text;
    for (double d : v) EXPECT_TRUE(std::isfinite(d)) << text;
  }
}

TEST(LearnTest, EveryKernelTypeTrainsAndClassifies) {
  for (int nKernel = 0; nKernel <= 4; ++nKernel) {
    LearnFixture f;
    const std::string train = RandomVectors(80, 11);
    f.dir.WriteFile("train.dat", train);
    f.svm.m_param.m_nKernelType = nKernel;
    ASSERT_EQ(f.svm.Learn(1), 0) << nKernel;
    EXPECT_EQ(f.Classify(train).size(), 80u) << nKernel;
    EXPECT_EQ(f.ModelLines()[1], std::to_string(nKernel) + " # kernel type\r");
  }
}

TEST(LearnTest, AnUnknownKernelTypeTrainsOnTheConstantKernel) {
  // A hand-edited "params.dat" can name a kernel type outside 0..4; every
  // kernel value is then -1. Training on that kernel ends and keeps support
  // vectors, and every document gets the same decision value.
  for (int nKernel : {5, 7, -1}) {
    LearnFixture f;
    const std::string train = RandomVectors(80, 11);
    f.dir.WriteFile("train.dat", train);
    f.svm.m_param.m_nKernelType = nKernel;
    EXPECT_GE(f.svm.Learn(1), 0) << nKernel;
    EXPECT_EQ(f.ModelLines()[1], std::to_string(nKernel) + " # kernel type\r");
    EXPECT_GT(f.ModelLines().size(), 11u) << nKernel;
    const std::vector<double> v = f.Classify(train);
    ASSERT_EQ(v.size(), 80u) << nKernel;
    for (double d : v) EXPECT_EQ(d, v[0]) << nKernel;
  }
}

// Settings under which the kernel gives no finite value on these documents
// ((0 <a, b> + 0)^-3 everywhere, 1 / <a, b> on orthogonal ones, a gamma that
// is not a number), an indefinite kernel on which the subproblems' dual
// values run off to infinity (exp(+|a - b|^2)), and a weight that is not a
// number: the training fails, writes no model file, and hands nothing to
// the next one, which trains as if the failed one had never run.
TEST(LearnTest, ATrainingThatMeetsAValueThatIsNotFiniteFailsAndHandsNothingOn) {
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    int nKernel, nDegree;
    double dGamma, dScale;
    std::string train;
  } const cases[] = {
      {"radial basis, g = -1", 2, 1, -1.0, 1.0, RandomVectors(80, 11)},
      {"polynomial, d = -3, s = 0", 1, -3, 1.0, 0.0, RandomVectors(80, 11)},
      {"polynomial, d = -1", 1, -1, 1.0, 1.0, RandomVectors(80, 11)},
      {"radial basis, g not a number", 2, 1, kNaN, 1.0, RandomVectors(80, 11)},
      {"linear, a weight not a number", 0, 1, 1.0, 1.0, "1 1:nan\n2 2:1\n1 1:1\n"},
  };
  const std::string train = RandomVectors(80, 12);
  for (const Case& c : cases) {
    // `f` trains the default kernel, the case, then the default kernel
    // again; `g` the same without the case.
    LearnFixture f, g;
    for (LearnFixture* p : {&f, &g}) {
      p->dir.WriteFile("train.dat", train);
      ASSERT_EQ(p->svm.Learn(1), kLearnConverged) << c.name;
    }
    const CCompute_Param defaults = f.svm.m_param;
    const SolverState before = f.svm.GetSolverState();
    f.dir.WriteFile("train.dat", c.train);
    f.dir.WriteFile("model1.mdl", "kept");
    f.svm.m_param.m_nKernelType = c.nKernel;
    f.svm.m_param.m_nPolyDegree = c.nDegree;
    f.svm.m_param.m_dRbfGamma = c.dGamma;
    f.svm.m_param.m_dKernelScale = c.dScale;
    EXPECT_EQ(f.svm.Learn(1), kLearnNotFinite) << c.name;
    EXPECT_EQ(f.dir.ReadFile("model1.mdl"), "kept") << c.name;
    EXPECT_EQ(f.dir.Names(), (std::vector<std::string>{"model1.mdl", "train.dat"})) << c.name;
    EXPECT_TRUE(SameSolverState(before, f.svm.GetSolverState())) << c.name;

    f.svm.m_param = defaults;
    f.dir.WriteFile("train.dat", train);
    ASSERT_EQ(f.svm.Learn(2), kLearnConverged) << c.name;
    ASSERT_EQ(g.svm.Learn(2), kLearnConverged) << c.name;
    EXPECT_EQ(f.dir.ReadFile("model1.mdl"), g.dir.ReadFile("model1.mdl")) << c.name;
    EXPECT_TRUE(SameSolverState(f.svm.GetSolverState(), g.svm.GetSolverState())) << c.name;
  }
}

// Polynomial kernels that overflow single precision on unit vectors
// ((s <a, a>)^d above 3.4e38), one huge weight in a training vector, and
// kernels that stay finite but are so large that the bound C = 1 / mean
// length^2 they give lies below the bound tolerance, so that no multiplier
// can move: the first fail as not finite, the others as a model without a
// support vector, with the kernel cache and with one too small for a row.
// Neither writes a model file nor hands anything on: the default kernel
// after it trains as in a fresh learner.
TEST(LearnTest, AnOverflowingOrHugeKernelTrainsNoModel) {
  const std::string train = RandomVectors(80, 11), defaults = RandomVectors(80, 12);
  struct Case {
    const char* name;
    int nDegree;
    double dScale;
    std::string train;
    int nResult;
  } const cases[] = {
      {"d = 20, s = 100", 20, 100.0, train, kLearnNotFinite},
      {"d = 10, s = 1e4", 10, 1e4, train, kLearnNotFinite},
      {"d = 3, s = 1e13", 3, 1e13, train, kLearnNotFinite},
      {"d = 3, s = 1, a weight of 1e13", 3, 1.0, train + "1 3:10000000000000\r\n", kLearnNotFinite},
      {"d = 4, s = 1e4: values up to 1e16", 4, 1e4, train, kLearnNoSupportVectors},
      {"d = 6, s = 1000: values up to 1e18", 6, 1000.0, train, kLearnNoSupportVectors},
  };
  LearnFixture fresh;
  fresh.dir.WriteFile("train.dat", defaults);
  ASSERT_EQ(fresh.svm.Learn(1), kLearnConverged);
  for (const Case& c : cases) {
    for (int nCacheSize : {40, 0}) {
      const std::string name = std::string(c.name) + (nCacheSize ? ", cache" : ", no cache row");
      LearnFixture f;
      f.dir.WriteFile("train.dat", c.train);
      f.dir.WriteFile("model1.mdl", "kept");
      f.svm.m_param.m_nKernelType = 1;
      f.svm.m_param.m_nPolyDegree = c.nDegree;
      f.svm.m_param.m_dKernelScale = c.dScale;
      f.svm.m_param.m_nCacheSize = nCacheSize;
      EXPECT_EQ(f.svm.Learn(1), c.nResult) << name;
      EXPECT_EQ(f.dir.ReadFile("model1.mdl"), "kept") << name;
      EXPECT_TRUE(SameSolverState(f.svm.GetSolverState(), CSVM().GetSolverState())) << name;

      f.svm.m_param = CSVM().m_param;
      f.svm.m_param.m_strTrainFile = f.dir.Folder() + "train.dat";
      f.svm.m_param.m_strModelFile = f.dir.Folder() + "model1.mdl";
      f.dir.WriteFile("train.dat", defaults);
      ASSERT_EQ(f.svm.Learn(1), kLearnConverged) << name;
      EXPECT_EQ(f.dir.ReadFile("model1.mdl"), fresh.dir.ReadFile("model1.mdl")) << name;
    }
  }
}

// Every kernel value of tanh(50 <a, b> - 1) is finite, and the model it
// ends with has support vectors and a finite threshold, but the dual values
// of its last subproblems ran off to infinity (the kernel is far from
// positive semi-definite). The training fails rather than hand them to the
// next one, which would take its threshold from them.
TEST(LearnTest, DualValuesThatAreNotFiniteFailTheTrainingThatLeftThem) {
  LearnFixture f;
  f.dir.WriteFile("train.dat", RandomVectors(40, 4));
  f.svm.m_param.m_nKernelType = 3;
  f.svm.m_param.m_dKernelScale = 50.0;
  f.svm.m_param.m_dKernelOffset = -1.0;
  EXPECT_EQ(f.svm.Learn(1), kLearnNotFinite);
  EXPECT_FALSE(f.dir.Exists("model1.mdl"));
  EXPECT_TRUE(SameSolverState(f.svm.GetSolverState(), CSVM().GetSolverState()));
}

// Under a kernel too large for any multiplier to move (d = 4, s = 1e4), a
// model without a support vector is refused only where it cannot be an
// optimum, with examples of both labels; a category without a positive or
// without a negative example keeps its empty model, as under any kernel.
TEST(LearnTest, AModelWithoutSupportVectorsIsRefusedOnlyWithBothLabels) {
  const std::string train = RandomVectors(80, 11);  // labels 1 and 2
  struct Case {
    const char* name;
    std::string train;
    int k;
    int nResult;
  } const cases[] = {
      {"both labels", train, 2, kLearnNoSupportVectors},
      {"no positive example", train, 3, kLearnConverged},
      {"no negative example", "1 1:1\n1 2:1\n1 1:0.6 2:0.8\n", 1, kLearnConverged},
  };
  for (const Case& c : cases) {
    LearnFixture f;
    f.dir.WriteFile("train.dat", c.train);
    f.svm.m_param.m_nKernelType = 1;
    f.svm.m_param.m_nPolyDegree = 4;
    f.svm.m_param.m_dKernelScale = 1e4;
    EXPECT_EQ(f.svm.Learn(c.k), c.nResult) << c.name;
    if (c.nResult == kLearnConverged) {
      EXPECT_EQ(f.ModelLines()[9], "1 # number of support vectors plus 1 \r") << c.name;
    } else {
      EXPECT_FALSE(f.dir.Exists("model1.mdl")) << c.name;
    }
  }
}

// A model file that cannot be written whole fails the training: a full disk
// (a file-size limit), a missing folder, a folder that is a file, a folder
// under the model's name. What was under the name stays as it was, no
// temporary file is left beside it, and the solver state is the one the
// training started from.
TEST(LearnTest, AModelFileThatCannotBeWrittenFailsTheTraining) {
  struct Case {
    const char* name;
    const char* model;  // relative to the folder
    bool bFullDisk;
  } const cases[] = {
      {"a full disk", "model1.mdl", true},
      {"a missing folder", "missing/model1.mdl", false},
      {"a folder that is a file", "plain/model1.mdl", false},
      {"a folder under the model's name", "taken.mdl", false},
  };
  for (const Case& c : cases) {
    LearnFixture f;
    f.dir.WriteFile("train.dat", RandomVectors(200, 3));
    f.dir.WriteFile("plain", "x");
    f.dir.MakeFolder("taken.mdl");
    ASSERT_EQ(f.svm.Learn(1), kLearnConverged) << c.name;
    const std::string model = f.dir.ReadFile("model1.mdl");
    ASSERT_GT(model.size(), 4096u) << c.name;
    const SolverState before = f.svm.GetSolverState();
    f.svm.m_param.m_strModelFile = f.dir.Folder() + c.model;
    int nResult = kLearnConverged;
    if (c.bFullDisk) {
      const CFileSizeLimit limit(4096);
      ASSERT_TRUE(limit.IsSet());
      nResult = f.svm.Learn(2);
    } else {
      nResult = f.svm.Learn(2);
    }
    EXPECT_EQ(nResult, kLearnNotWritten) << c.name;
    EXPECT_EQ(f.dir.ReadFile("model1.mdl"), model) << c.name;
    EXPECT_EQ(f.dir.Names(), (std::vector<std::string>{"model1.mdl", "plain", "taken.mdl", "train.dat"})) << c.name;
    EXPECT_EQ(f.dir.Names("taken.mdl"), std::vector<std::string>{}) << c.name;
    EXPECT_TRUE(SameSolverState(before, f.svm.GetSolverState())) << c.name;
  }
}

// The share of the documents of `vectors` whose label (1 positive, else
// negative) has the sign of their decision value.
double Accuracy(LearnFixture& f, const std::string& vectors) {
  const std::vector<double> v = f.Classify(vectors, 1000);
  std::istringstream in(vectors);
  size_t j = 0, nCorrect = 0;
  for (std::string line; std::getline(in, line) && j < v.size(); ++j) nCorrect += (line[0] == '1') == (v[j] > 0.0);
  return j ? static_cast<double>(nCorrect) / static_cast<double>(j) : 0.0;
}

TEST(LearnTest, AnIndefiniteSigmoidKernelLearns) {
  // tanh(s <a, b> + c) with c < 0 is negative for every pair of short
  // vectors: not positive semi-definite, with negative pivots in the
  // subproblems. It still separates the two clusters.
  struct Case {
    double dScale, dOffset;
  } cases[] = {{1.0, -1.0}, {0.5, -0.5}};
  for (const Case& c : cases) {
    LearnFixture f;
    f.dir.WriteFile("train.dat", RandomVectors(200, 7));
    f.svm.m_param.m_nKernelType = 3;
    f.svm.m_param.m_dKernelScale = c.dScale;
    f.svm.m_param.m_dKernelOffset = c.dOffset;
    ASSERT_EQ(f.svm.Learn(1), 0) << c.dScale;
    EXPECT_LE(f.svm.m_dMaxDiff, 0.001) << c.dScale;
    EXPECT_GT(Accuracy(f, RandomVectors(200, 8)), 0.9) << c.dScale;
  }
}

TEST(LearnTest, AKernelOnWhichTheMultipliersCycleEndsAndSaysSo) {
  // tanh(10 <a, b> - 5) on sparse vectors: the multipliers go round in a
  // cycle and the largest violation never comes down. The run ends, says that
  // it stopped short of the tolerance, and still writes its model.
  LearnFixture f;
  f.dir.WriteFile("train.dat", RandomVectors(20, 1, 100, 3));
  f.svm.m_param.m_nKernelType = 3;
  f.svm.m_param.m_dKernelScale = 10.0;
  f.svm.m_param.m_dKernelOffset = -5.0;
  EXPECT_EQ(f.svm.Learn(1), 1);
  EXPECT_GT(f.svm.m_dMaxDiff, 0.001);
  EXPECT_EQ(f.Classify("1 2:1\n").size(), 1u);
}

TEST(LearnTest, OneDocumentTrainsToItsMargin) {
  // The lone example can never move under the equality; its threshold puts
  // it on its margin and the run ends there, after another category's run as
  // after none.
  LearnFixture f;
  f.dir.WriteFile("train.dat", "1 1:0.6 2:0.8\n2 3:1\n");
  ASSERT_EQ(f.svm.Learn(1), 0);
  for (int k : {1, 2}) {
    f.dir.WriteFile("train.dat", "1 1:1\n");
    ASSERT_EQ(f.svm.Learn(k), 0) << k;
    EXPECT_LE(f.svm.m_dMaxDiff, 0.001) << k;
    const std::vector<double> v = f.Classify("1 1:1\n2 2:1\n");
    ASSERT_EQ(v.size(), 2u);
    EXPECT_DOUBLE_EQ(v[0], k == 1 ? 1.0 : -1.0) << k;
    EXPECT_DOUBLE_EQ(v[1], k == 1 ? 1.0 : -1.0) << k;
  }
}

TEST(LearnTest, OneWeightFarFromUnitLengthEndsAndSaysSo) {
  // C is derived from the data (1 / mean length^2), so one long vector makes
  // every subproblem badly scaled: the dual iteration crawls, every retry
  // raises the solver's budget, and the multipliers keep moving a little. Such
  // a run ends after a number of solver steps tied to the size of the
  // problem, says that it stopped short, and writes the model it reached.
  const char* files[] = {"1 4:6618\n8", "1 1:3000\n2", "1 1:1\n2 2:1\n1 3:546682\n2 4:1\n"};
  for (const char* text : files) {
    LearnFixture f;
    f.dir.WriteFile("train.dat", text);
    EXPECT_EQ(f.svm.Learn(1), 1) << text;
    EXPECT_GT(f.svm.m_dMaxDiff, 0.001) << text;
    const std::vector<double> v = f.Classify(text);
    ASSERT_FALSE(v.empty()) << text;
    for (double d : v) EXPECT_TRUE(std::isfinite(d)) << text;
  }
}

TEST(LearnTest, PathsAreGbk) {
  CTempDir dir;
  dir.WriteFile("\u7ed3\u679c/train.dat", "1 1:1\n2 2:1\n");  // "结果" in UTF-8 on disk
  const std::string folder = dir.Folder() + *gbk::FromUtf8("\u7ed3\u679c/");
  CSVM svm;
  svm.m_param.m_strTrainFile = folder + "train.dat";
  svm.m_param.m_strModelFile = folder + "model1.mdl";
  svm.m_param.m_strTestFile = folder + "train.dat";
  ASSERT_EQ(svm.Learn(1), 0);
  EXPECT_TRUE(dir.Exists("\u7ed3\u679c/model1.mdl"));
  double values[2] = {0.0, 0.0};
  ASSERT_EQ(svm.Classify(values, 2), 0);
  EXPECT_GT(values[0], 0.0);
  EXPECT_LT(values[1], 0.0);
}

TEST(LearnTest, TheHighestFeatureNumbers) {
  // The weights reach the highest feature number, 2^31 - 2, without an array
  // of that many entries (16 GiB): training and classifying fit in 4 GiB of
  // address space. The largest 32-bit number itself does not read as a feature.
  auto trainAndClassify = [] {
    LearnFixture f;
    f.dir.WriteFile("train.dat", "1 1:0.6 2147483646:0.8\n2 2:1\n1 1:1\n2 2147483647:1\n");
    ASSERT_EQ(f.svm.Learn(1), 0);
    EXPECT_EQ(f.ModelLines()[7], "2147483646 # highest feature index \r");
    EXPECT_EQ(f.ModelLines()[8], "3 # number of training documents \r");
    const std::vector<double> v = f.Classify("1 2147483646:1\n2 2:1\n");
    ASSERT_EQ(v.size(), 2u);
    EXPECT_GT(v[0], 0.0);
    EXPECT_LT(v[1], 0.0);
  };
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  trainAndClassify();  // a sanitizer itself reserves far more address space
#else
  auto withinFourGiB = [&] {
    const rlimit limit{rlim_t{4} << 30, rlim_t{4} << 30};
    setrlimit(RLIMIT_AS, &limit);
    trainAndClassify();
    std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
  };
  EXPECT_EXIT(withinFourGiB(), ::testing::ExitedWithCode(0), "");
#endif
}

TEST(ClassifyTest, FailuresWriteNoValue) {
  LearnFixture f;
  EXPECT_EQ(f.svm.Learn(1), -1);  // no training file
  EXPECT_FALSE(f.dir.Exists("model1.mdl"));
  f.dir.WriteFile("train.dat", "1 1:1\n2 2:1\n");
  ASSERT_EQ(f.svm.Learn(1), 0);
  f.dir.WriteFile("test.dat", "1 1:1\n");
  EXPECT_EQ(f.Classify("1 1:1\n").size(), 1u);
  const std::string model = f.dir.ReadFile("model1.mdl");
  for (const char* version : {"V3.51", "V3.500"}) {
    std::string other = model;
    other.replace(other.find("V3.50"), 5, version);
    f.dir.WriteFile("model1.mdl", other);
    EXPECT_EQ(f.Classify("1 1:1\n"), std::vector<double>{12345.0}) << version;
  }
  f.svm.m_param.m_strModelFile = f.dir.Folder() + "missing.mdl";
  EXPECT_EQ(f.Classify("1 1:1\n"), std::vector<double>{12345.0});
  f.svm.m_param.m_strModelFile = f.dir.Folder() + "model1.mdl";
  f.dir.WriteFile("model1.mdl", model);
  f.svm.m_param.m_strTestFile = f.dir.Folder() + "none.dat";
  std::vector<double> values(4, 7.0);
  EXPECT_EQ(f.svm.Classify(values.data(), values.size()), -1);
  EXPECT_EQ(values, std::vector<double>(4, 7.0));
  f.dir.WriteFile("train.dat", "1 2:1\n");
  f.dir.WriteFile("model1.mdl", "kept");
  f.svm.m_param.m_strTrainFile = f.dir.Folder() + "gone.dat";
  EXPECT_EQ(f.svm.Learn(1), -1);
  EXPECT_EQ(f.dir.ReadFile("model1.mdl"), "kept");
}

// A decision value that sums a kernel value that is not finite fails the
// classification with nothing written: a document with a huge weight under
// a polynomial model, wherever it stands in the file. The same model then
// classifies the other documents.
TEST(ClassifyTest, AKernelValueThatIsNotFiniteWritesNoValue) {
  LearnFixture f;
  f.dir.WriteFile("train.dat", RandomVectors(80, 11));
  f.svm.m_param.m_nKernelType = 1;
  f.svm.m_param.m_nPolyDegree = 3;
  ASSERT_EQ(f.svm.Learn(1), kLearnConverged);
  for (const char* text : {"1 3:100000000000000\n1 1:1\n", "1 1:1\n2 2:1\n1 3:100000000000000\n"}) {
    f.dir.WriteFile("test.dat", text);
    std::vector<double> values(4, 7.0);
    EXPECT_EQ(f.svm.Classify(values.data(), values.size()), kClassifyNotFinite) << text;
    EXPECT_EQ(values, std::vector<double>(4, 7.0)) << text;
  }
  EXPECT_EQ(f.Classify("1 1:1\n2 2:1\n").size(), 2u);
}

TEST(ClassifyTest, OneValuePerAcceptedLineWithinTheCapacity) {
  LearnFixture f;
  f.dir.WriteFile("train.dat", "1 1:1\n2 2:1\n");
  ASSERT_EQ(f.svm.Learn(1), 0);
  const std::vector<double> v = f.Classify("1 1:1\n# skipped\n2 2:1 1:1\n2 2:1\n0 1:0.5");
  ASSERT_EQ(v.size(), 3u);
  EXPECT_NEAR(v[0], 1.0, 1e-6);
  EXPECT_NEAR(v[1], -1.0, 1e-6);
  EXPECT_NEAR(v[2], 0.5, 1e-6);
  EXPECT_EQ(f.Classify("1 1:1\n2 2:1\n0 1:0.5", 2).size(), 2u);
}

TEST(ClassifyTest, LinearModelIgnoresUnknownFeatures) {
  LearnFixture f;
  f.dir.WriteFile("model1.mdl",
                  "SVM-model Version V3.50\n0 # kernel type\n1 # kernel parameter -d \n1 # kernel parameter -g \n"
                  "1 # kernel parameter -s \n0 # kernel parameter -r \nEmptyParam # kernel parameter -u \n"
                  "100 # highest feature index \n2 # number of training documents \n"
                  "2 # number of support vectors plus 1 \n0.5 # threshold b \n2 50:1 100:1 \n");
  const std::vector<double> v = f.Classify("1 50:1.0 120:3.0\n");
  ASSERT_EQ(v.size(), 1u);
  EXPECT_DOUBLE_EQ(v[0], 1.5);
}

TEST(ClassifyTest, ModelReadBackGivesTheTrainingDecisions) {
  // The same model classifies through the dense weights (linear) and through
  // the kernel sum (polynomial of degree 1, equal to the linear kernel).
  LearnFixture f;
  const std::string train = RandomVectors(100, 5);
  f.dir.WriteFile("train.dat", train);
  ASSERT_EQ(f.svm.Learn(1), 0);
  const std::vector<double> linear = f.Classify(train);
  std::string model = f.dir.ReadFile("model1.mdl");
  model.replace(model.find("0 # kernel type"), 1, "1");
  f.dir.WriteFile("model1.mdl", model);
  const std::vector<double> polynomial = f.Classify(train);
  ASSERT_EQ(linear.size(), 100u);
  ASSERT_EQ(polynomial.size(), 100u);
  for (size_t i = 0; i < linear.size(); ++i) EXPECT_NEAR(linear[i], polynomial[i], 1e-5) << i;
}

}  // namespace
