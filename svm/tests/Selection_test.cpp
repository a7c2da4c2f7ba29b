/*
 * Checks how the decomposition picks working sets: the ordering in KeepLargestIndices, selection
 * by steepest gradient with its bound blocking, the restart that repairs the equality, and the
 * marking of the worst misclassified example. SelectionFixture builds a TrainingRun from labels
 * alone, with zero alpha and lin, cost 1 and every example active.
 */
#include <gtest/gtest.h>

#include "Selection.h"
#include "SvmTestSupport.h"

namespace {

using namespace svm_internal;

TEST(KeepLargestIndicesTest, DescendingWithEarlierPositionsFirst) {
  struct Case {
    std::vector<double> criteria;
    int n;
    std::vector<int32_t> expected;
  } cases[] = {
      {{0.5, 0.9, 0.9, 0.1}, 2, {1, 2}},
      {{0.5, 0.9, 0.9, 0.1}, 3, {1, 2, 0}},
      {{0.5, 0.9, 0.9, 0.1}, 6, {1, 2, 0, 3}},
      {{1.0, 1.0, 1.0, 1.0}, 2, {0, 1}},  // a later equal value never displaces an earlier one
      {{0.1, 0.2, 0.3, 0.4, 0.5}, 2, {4, 3}},
      {{}, 2, {}},
  };
  for (const Case& c : cases) {
    // Extra slots are prefilled with -7, and only the first expected.size() entries are compared.
    std::vector<int32_t> index(c.criteria.size() + 4, -7);
    KeepLargestIndices(c.criteria.data(), static_cast<int>(c.criteria.size()), index.data(), c.n);
    index.resize(c.expected.size());
    EXPECT_EQ(index, c.expected);
  }
}

// A training run over `labels` with every example active, no documents needed.
struct SelectionFixture {
  // Members are built in declaration order, and each one passed to a later constructor is declared
  // above it, so labels.data() and the decomposition's buffers exist when they are used.
  explicit SelectionFixture(std::vector<int32_t> y)
      : labels(std::move(y)), run(nullptr, labels.data(), static_cast<int>(labels.size()), 0, learn, kernel, nullptr, model),
        decomposition(run, solver), work(decomposition.Buffers()) {
    const size_t n = labels.size();
    run.alpha.assign(n, 0.0);
    run.lin.assign(n, 0.0);
    run.inconsistent.assign(n, 0);
    run.unlabeled.assign(n, 0);
    learn.pCosts.assign(n, 1.0);
    for (size_t i = 0; i < n; ++i) work.activeList[i] = static_cast<int32_t>(i);
    // The -1 ends the active list, as a negative entry also ends the working set that WorkingSet
    // reads.
    work.activeList[n] = -1;
  }
  std::vector<int32_t> WorkingSet() const {
    std::vector<int32_t> ws;
    for (size_t i = 0; work.workingSet[i] >= 0; ++i) ws.push_back(work.workingSet[i]);
    return ws;
  }

  std::vector<int32_t> labels;
  TrainingSettings learn;
  KernelSettings kernel;
  SvmModel model;
  TrainingRun run;
  CSubproblemSolver solver;
  CDecomposition decomposition;
  DecompositionBuffers& work;
};

TEST(SelectionTest, FirstWorkingSetTakesNegativesThenPositivesInOrder) {
  SelectionFixture f({1, -1, 1, 1, -1, -1, -1, 1});
  EXPECT_EQ(f.decomposition.SelectBySteepestGradient(4), 4);
  // Negatives are at 1, 4, 5 and 6 and positives at 0, 2, 3 and 7, so the call takes two of each
  // in index order.
  EXPECT_EQ(f.WorkingSet(), (std::vector<int32_t>{1, 4, 0, 2}));
  EXPECT_EQ(f.work.chosen[1], 1);
  EXPECT_EQ(f.decomposition.SelectBySteepestGradient(5), 4);  // odd: at most q' - 1
  // The second call skips the examples already chosen and takes the next two negatives, 5 and 6,
  // then the next two positives, 3 and 7.
  EXPECT_EQ(f.WorkingSet(), (std::vector<int32_t>{1, 4, 0, 2, 5, 6, 3, 7}));
}

TEST(SelectionTest, SteepestGradientFirstAndBoundsBlock) {
  SelectionFixture f({-1, -1, 1, 1, -1, 1});
  f.run.lin = {0.2, 0.9, 0.0, -0.5, 0.0, 0.3};
  f.run.alpha = {0.0, 1.0, 0.5, 0.0, 0.0, 1.0};
  // Example 1 (y = -1) and 5 (y = +1) sit at their upper bound: 1 is blocked in the
  // first direction, 5 in the second. Example 3 (y = +1, a = 0) is blocked in the first.
  EXPECT_EQ(f.decomposition.SelectBySteepestGradient(4), 4);
  // First: lin - y = 1.2 (0), 1.0 (4), -0.7 (5), -1.0 (2). Second: y - lin = 1.5 (3), 1.0 (2), -1.9 (1).
  EXPECT_EQ(f.WorkingSet(), (std::vector<int32_t>{0, 4, 3, 2}));
}

TEST(SelectionTest, RestartRepairsTheEquality) {
  SelectionFixture f({1, 1, -1});
  f.run.alpha = {0.3, 0.2, 0.1};
  // Here sum y a is 0.3 + 0.2 - 0.1 = 0.4; the restart takes 0.3 from example 0 and 0.1 from
  // example 1, leaving 0 + 0.1 - 0.1 = 0, and marks only those two.
  f.decomposition.SelectWorkingSet(Retrain::kRestart, -1);
  EXPECT_EQ(f.WorkingSet(), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(f.work.chosen[0], 88888);
  EXPECT_EQ(f.work.chosen[1], 88888);
  EXPECT_EQ(f.work.chosen[2], 0);
  EXPECT_DOUBLE_EQ(f.run.alpha[0], 0.0);
  EXPECT_DOUBLE_EQ(f.run.alpha[1], 0.1);
  EXPECT_DOUBLE_EQ(f.run.alpha[2], 0.1);
}

TEST(SelectionTest, WorstMisclassifiedIsTheFirstOfEqualMargins) {
  SelectionFixture f({1, 1, 1, 1});
  // All labels are +1, so the margins equal lin; examples 0 and 1 tie at -0.5, and only the first
  // is marked.
  f.run.lin = {-0.5, -0.5, -0.2, 0.4};
  int nInconsistent = 0;
  EXPECT_EQ(MarkWorstMisclassified(f.run, nInconsistent), Retrain::kRestart);
  EXPECT_EQ(f.run.inconsistent, (std::vector<int32_t>{1, 0, 0, 0}));
  EXPECT_EQ(nInconsistent, 1);
}

}  // namespace
