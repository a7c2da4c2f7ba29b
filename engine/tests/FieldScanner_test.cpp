/*
 * Checks that CFieldScanner reads words, integers, reals and literals from one string in turn, the
 * way scanf does, with each call starting where the last one stopped, and that a failed call
 * leaves its output as it was.
 */
#include "engine/FieldScanner.h"

#include <gtest/gtest.h>

TEST(FieldScanner, ReadsFieldsAndLiteralsLikeScanf) {
  CFieldScanner in("  SVM # Classifier\r\n-3 # x\n0.500000#y 1e-3 +2.5 4294967296 -1");
  std::string word;
  ASSERT_TRUE(in.Word(word, 15));
  EXPECT_EQ(word, "SVM");
  // The literal's trailing newline counts as whitespace, so it also matches the input's CR LF.
  EXPECT_TRUE(in.Literal(" # Classifier\n"));
  int64_t i = 0;
  ASSERT_TRUE(in.Int(i));
  EXPECT_EQ(i, -3);
  EXPECT_TRUE(in.Literal(" # x\n"));
  double d = 0;
  ASSERT_TRUE(in.Real(d));
  EXPECT_DOUBLE_EQ(d, 0.5);
  EXPECT_TRUE(in.Literal(" #y"));  // a blank in a literal matches no blank too
  ASSERT_TRUE(in.Real(d));
  EXPECT_DOUBLE_EQ(d, 0.001);
  ASSERT_TRUE(in.Real(d));
  EXPECT_DOUBLE_EQ(d, 2.5);
  uint32_t u = 0;
  ASSERT_TRUE(in.UInt32(u));
  EXPECT_EQ(u, 4294967295u);  // beyond the range saturates
  ASSERT_TRUE(in.UInt32(u));
  EXPECT_EQ(u, 4294967295u);  // -1 wraps
  EXPECT_FALSE(in.Word(word, 15));
}

TEST(FieldScanner, StopsAtTheFirstMismatch) {
  CFieldScanner in("abc 12");
  int64_t i = 7;
  EXPECT_FALSE(in.Int(i));
  EXPECT_EQ(i, 7);
  EXPECT_FALSE(in.Literal("abd"));
}

TEST(FieldScanner, LongWordsAreCutSafely) {
  CFieldScanner in(std::string(1000, 'K') + " # Classifier");
  std::string word;
  ASSERT_TRUE(in.Word(word, 15));
  EXPECT_EQ(word.size(), 15u);
  // The word stops at 15 characters, but the other 985 are left unread, so the literal meets K's.
  EXPECT_FALSE(in.Literal(" # Classifier"));
}
