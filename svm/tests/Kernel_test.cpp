#include <gtest/gtest.h>

#include <cmath>

#include "SvmTestSupport.h"

namespace {

using namespace svm_internal;

KernelSettings KernelOf(int nType, int d = 1, double g = 1.0, double s = 1.0, double c = 0.0) {
  KernelSettings k;
  k.nKernelType = nType;
  k.nPolyDegree = d;
  k.dRbfGamma = g;
  k.dScale = s;
  k.dOffset = c;
  return k;
}

TEST(SparseDotTest, MergesOnlySharedFeatures) {
  const SvmDoc a = MakeDoc({{1, 0.6}, {3, 0.8}}), b = MakeDoc({{3, 1.0}}), e = MakeDoc({});
  EXPECT_DOUBLE_EQ(SparseDot(a, b), 0.8);
  EXPECT_DOUBLE_EQ(SparseDot(a, e), 0.0);
  EXPECT_DOUBLE_EQ(a.dSquaredLength, 1.0);
}

TEST(KernelTest, ValuesOfEveryType) {
  int32_t nEvaluations = 0;
  const SvmDoc a = MakeDoc({{1, 0.6}, {3, 0.8}}), b = MakeDoc({{3, 1.0}});
  struct Case {
    KernelSettings kernel;
    double dExpected;
    double dTolerance;
  } cases[] = {
      {KernelOf(0), 0.8, 1e-7},
      {KernelOf(1), 0.8, 1e-7},                        // the default polynomial is the linear kernel
      {KernelOf(1, 2, 1.0, 2.0, 1.0), 2.6 * 2.6, 1e-5},  // (2 * 0.8 + 1)^2
      {KernelOf(1, 3, 1.0, 1.0, -1.0), -0.008, 1e-7},    // a negative base with an integer degree
      {KernelOf(2), std::exp(-0.4), 1e-6},
      {KernelOf(3, 1, 1.0, 0.5, 0.1), std::tanh(0.5), 1e-6},
      {KernelOf(4), 20.8 * 20.8 * 20.8 * std::exp(-0.00004), 1e-3},
      {KernelOf(7), -1.0, 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Kernel(c.kernel, a, b, nEvaluations), c.dExpected, c.dTolerance) << c.kernel.nKernelType;
  }
  EXPECT_NEAR(Kernel(KernelOf(4), a, b, nEvaluations), 8998.55, 0.01);
}

TEST(KernelTest, CustomKernelCountsEveryFeatureOnceInEitherOrder) {
  int32_t nEvaluations = 0;
  const SvmDoc a = MakeDoc({{2, 1.0}}), b = MakeDoc({{1, 1.0}, {5, 1.0}});
  const double expected = 8000.0 * std::exp(-0.0003);  // <a,b> = 0, d^2 = 3
  EXPECT_FLOAT_EQ(Kernel(KernelOf(4), a, b, nEvaluations), static_cast<float>(expected));
  EXPECT_FLOAT_EQ(Kernel(KernelOf(4), b, a, nEvaluations), static_cast<float>(expected));
}

TEST(KernelTest, EmptyDocuments) {
  int32_t nEvaluations = 0;
  const SvmDoc e = MakeDoc({});
  EXPECT_EQ(Kernel(KernelOf(0), e, e, nEvaluations), 0.0f);
  EXPECT_EQ(Kernel(KernelOf(2), e, e, nEvaluations), 1.0f);
  EXPECT_FLOAT_EQ(Kernel(KernelOf(3, 1, 1.0, 1.0, 0.3), e, e, nEvaluations), static_cast<float>(std::tanh(0.3)));
  EXPECT_EQ(Kernel(KernelOf(4), e, e, nEvaluations), 8000.0f);
}

TEST(KernelTest, RoundsToSinglePrecisionAndCountsEvaluations) {
  int32_t nEvaluations = 0;
  const SvmDoc a = MakeDoc({{1, 0.1}});
  const float v = Kernel(KernelOf(0), a, a, nEvaluations);
  EXPECT_EQ(v, 0.01f);
  EXPECT_NE(static_cast<double>(v), 0.01);
  Kernel(KernelOf(7), a, a, nEvaluations);
  EXPECT_EQ(nEvaluations, 2);
}

}  // namespace
