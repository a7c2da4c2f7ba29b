/*
 * Checks the sparse dot product and the kernel function against values worked by hand. Each case
 * builds documents with MakeDoc, sets the kernel through KernelOf, and compares the
 * single-precision result of Kernel. It also checks the KernelTally that every call updates. The
 * tally counts evaluations and marks a value that is not finite as a float, so cases that test the
 * mark each start from a fresh tally.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SvmTestSupport.h"

namespace {

using namespace svm_internal;

// With the defaults (degree 1, gamma 1, scale 1, offset 0), KernelOf(1) reduces the polynomial to
// the plain dot product.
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
  // a and b share only feature 3, so the dot product is 0.8 * 1.0 = 0.8. The squared length of a
  // is 0.36 + 0.64 = 1.0.
  const SvmDoc a = MakeDoc({{1, 0.6}, {3, 0.8}}), b = MakeDoc({{3, 1.0}}), e = MakeDoc({});
  EXPECT_DOUBLE_EQ(SparseDot(a, b), 0.8);
  EXPECT_DOUBLE_EQ(SparseDot(a, e), 0.0);
  EXPECT_DOUBLE_EQ(a.dSquaredLength, 1.0);
}

// For the radial basis case, |a - b|^2 = 1 + 1 - 2 * 0.8 = 0.4, which gives exp(-0.4). For the
// sigmoid case, 0.5 * 0.8 + 0.1 = 0.5, which gives tanh(0.5). Type 7 is outside the known types
// and yields -1.
TEST(KernelTest, ValuesOfEveryType) {
  KernelTally tally;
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
    EXPECT_NEAR(Kernel(c.kernel, a, b, tally), c.dExpected, c.dTolerance) << c.kernel.nKernelType;
  }
  // Pins the type 4 value as a plain number, independent of the formula in the table.
  EXPECT_NEAR(Kernel(KernelOf(4), a, b, tally), 8998.55, 0.01);
}

TEST(KernelTest, CustomKernelCountsEveryFeatureOnceInEitherOrder) {
  KernelTally tally;
  const SvmDoc a = MakeDoc({{2, 1.0}}), b = MakeDoc({{1, 1.0}, {5, 1.0}});
  const double expected = 8000.0 * std::exp(-0.0003);  // <a,b> = 0, d^2 = 3
  // Kernel returns a float, so the double is cast before comparing; both argument orders must give
  // the same value.
  EXPECT_FLOAT_EQ(Kernel(KernelOf(4), a, b, tally), static_cast<float>(expected));
  EXPECT_FLOAT_EQ(Kernel(KernelOf(4), b, a, tally), static_cast<float>(expected));
}

TEST(KernelTest, EmptyDocuments) {
  KernelTally tally;
  const SvmDoc e = MakeDoc({});
  EXPECT_EQ(Kernel(KernelOf(0), e, e, tally), 0.0f);
  // Empty documents are at distance 0, so the radial basis kernel gives exp(0) = 1.
  EXPECT_EQ(Kernel(KernelOf(2), e, e, tally), 1.0f);
  EXPECT_FLOAT_EQ(Kernel(KernelOf(3, 1, 1.0, 1.0, 0.3), e, e, tally), static_cast<float>(std::tanh(0.3)));
  EXPECT_EQ(Kernel(KernelOf(4), e, e, tally), 8000.0f);
}

TEST(KernelTest, RoundsToSinglePrecisionAndCountsEvaluations) {
  KernelTally tally;
  const SvmDoc a = MakeDoc({{1, 0.1}});
  const float v = Kernel(KernelOf(0), a, a, tally);
  // 0.1 * 0.1 is rounded to the float nearest 0.01, which differs from the double 0.01.
  EXPECT_EQ(v, 0.01f);
  EXPECT_NE(static_cast<double>(v), 0.01);
  Kernel(KernelOf(7), a, a, tally);
  // The call with unknown type 7 is still counted.
  EXPECT_EQ(tally.nEvaluations, 2);
}

// The tally notes a value that is not finite in single precision, as the
// value is stored and used: (100 <a, a>)^20 = 1e40 is finite as a double but
// not as a float. Huge finite values are not noted, and once noted the mark
// stays for the rest of the tally's run.
TEST(KernelTest, NotesAValueThatIsNotFinite) {
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const SvmDoc unit = MakeDoc({{1, 1.0}}), other = MakeDoc({{2, 1.0}}), huge = MakeDoc({{1, 1e20}});
  struct Case {
    const char* name;
    KernelSettings kernel;
    const SvmDoc& a;
    const SvmDoc& b;
    bool bNotFinite;
  } const cases[] = {
      {"polynomial, d = 20, s = 100", KernelOf(1, 20, 1.0, 100.0), unit, unit, true},
      {"polynomial, d = 3, s = 1e13", KernelOf(1, 3, 1.0, 1e13), unit, unit, true},
      {"polynomial, d = 4, s = 1e4 (1e16)", KernelOf(1, 4, 1.0, 1e4), unit, unit, false},
      {"polynomial, d = -1, orthogonal documents", KernelOf(1, -1), unit, other, true},
      {"linear, a weight of 1e20", KernelOf(0), huge, huge, true},
      {"linear, a weight of 1e20 against a unit vector", KernelOf(0), huge, unit, false},
      {"radial basis, g = -100, orthogonal documents", KernelOf(2, 1, -100.0), unit, other, true},
      {"radial basis, g not a number", KernelOf(2, 1, kNaN), unit, unit, true},
      {"sigmoid, s = 1e300", KernelOf(3, 1, 1.0, 1e300), huge, huge, false},
  };
  for (const Case& c : cases) {
    // A fresh tally per case, so each mark comes only from that case's value.
    KernelTally tally;
    const float value = Kernel(c.kernel, c.a, c.b, tally);
    EXPECT_EQ(tally.bNotFinite, !std::isfinite(value)) << c.name;
    EXPECT_EQ(tally.bNotFinite, c.bNotFinite) << c.name;
    // A later finite linear evaluation must leave the mark as it was and still add to the count.
    Kernel(KernelOf(0), unit, unit, tally);
    EXPECT_EQ(tally.bNotFinite, c.bNotFinite) << c.name;
    EXPECT_EQ(tally.nEvaluations, 2) << c.name;
  }
}

}  // namespace
