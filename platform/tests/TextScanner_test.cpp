/*
 * Tests TextScanner's number reading and writing against the C library. ReadReal must give
 * strtod's double bit for bit and stop at the same character, and ReadLong must match base-10
 * strtol, including saturation. AppendReal and AppendInt must write what printf's "%.*g" and "%d"
 * write. CFieldScanner reads words, integers, reals and literal text as scanf would. Each list of
 * edge cases is followed by thousands of random values formatted by snprintf from fixed seeds, so
 * a failure repeats on every run.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/TextScanner.h"

namespace {

// ReadReal must give strtod's double (bit for bit) and stop where strtod stops.
void ExpectSameAsStrtod(const std::string& text) {
  char* strtodEnd = nullptr;
  const double expected = std::strtod(text.c_str(), &strtodEnd);
  const char* end = nullptr;
  const double actual = ReadReal(text.c_str(), text.c_str() + text.size(), &end);
  // memcmp rather than ==: it tells -0.0 from 0.0 and lets two identical NaNs compare equal.
  EXPECT_EQ(std::memcmp(&expected, &actual, sizeof expected), 0) << '"' << text << "\" " << expected << " " << actual;
  // The two end offsets must agree: for "1e+" both readers stop after "1", at offset 1.
  EXPECT_EQ(end - text.c_str(), strtodEnd - text.c_str()) << '"' << text << '"';
}

TEST(ReadRealTest, EdgeCasesReadAsStrtodReadsThem) {
  // Covers signs, leading whitespace, hex floats, inf and nan spellings, overflow and underflow,
  // values on rounding boundaries, and a leading colon or comma where reading must stop at once.
  const char* cases[] = {
      "0.5", "+1.5", "+-1.5", "-0", "-0.0", " \t\r\n1.25", "\v\f2", "1.", ".5", "-.5", ".", "-", "+", "-.", "e5",
      "1e", "1e+", "1e-", "1.5e-3x", "1.e5", "1E5", "00x1", "0x1p3", "-0X1.8p1", "0x", "0xg", "inf", "-INF",
      "infinity", "+Infinity", "infinit", "nan", "-nan", "NaN(123)", "nan(", "1e400", "-1e400", "1e-400",
      "4.9406564584124654e-324", "2.4703282292062327e-324", "2.2250738585072011e-308", "1.7976931348623157e308",
      "1.7976931348623159e308", "0.1000000000000000055511151231257827021181583404541015625",
      "123456789012345678901234567890", "0e99999999999", "1e-99999999999", "9007199254740993",
      "0.500000abc", "1,5", "", "abc", " ", ":1", "5:0.5", "0.000001", "100000000", "1.2345679e+08",
      // the bounds of the exact short path: 2^53, 19 and 20 digits, 10^+-22
      "9007199254740992", "9007199254740992.5", "1234567890123456789", "12345678901234567890",
      "0.0000000000000000000001", "1e22", "1e23", "1e-22", "1e-23", "123.456e-20", "4.5e+15", "5.e-3",
      "000000000000000000001.5", "1e-x", "2e+-1", "-0.000000", "0.3", "2.675", "1e00000000000000000000001",
  };
  for (const char* c : cases) ExpectSameAsStrtod(c);
}

TEST(ReadRealTest, ReadsWhatTheWritersWriteAsStrtodDoes) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::uniform_int_distribution<int> exponent(-320, 308);
  // "%.17g" round-trips a double, and "%.32g" prints digits beyond that.
  const char* formats[] = {"%.6f", "%.8g", "%.17g", "%.32g", "%.3e"};
  char buf[512];
  for (int i = 0; i < 20000; ++i) {
    double d = unit(random);
    // Odd iterations are scaled by 2^-320 to 2^308. Those with i % 4 == 1 (1, 5, 9, ...) are also
    // negated, so half the scaled values are negative.
    if (i % 2) d = std::ldexp(d, exponent(random)) * (i % 4 == 1 ? -1.0 : 1.0);
    for (const char* f : formats) {
      std::snprintf(buf, sizeof buf, f, d);
      ExpectSameAsStrtod(buf);
    }
  }
}

TEST(ReadLongTest, ReadsAsStrtolReadsWithSaturation) {
  const char* cases[] = {"",     "  12",  "+7",   "-7",   "+-7",  "--7",  "- 7", "007", "12abc", "abc", " \n-3",
                         "0x10", "12:0.5", "9223372036854775807", "9223372036854775808", "-9223372036854775808",
                         "-9223372036854775809", "99999999999999999999999", "-99999999999999999999999", "2147483647"};
  for (const char* c : cases) {
    char* strtolEnd = nullptr;
    // strtol saturates to LONG_MAX or LONG_MIN on overflow, and ReadLong must do the same. Where
    // long is 64 bits, "9223372036854775808" reads as 9223372036854775807.
    const long expected = std::strtol(c, &strtolEnd, 10);
    const char* end = nullptr;
    EXPECT_EQ(ReadLong(c, c + std::strlen(c), &end), expected) << '"' << c << '"';
    EXPECT_EQ(end - c, strtolEnd - c) << '"' << c << '"';
  }
}

TEST(AppendNumberTest, WritesWhatPrintfWrites) {
  std::vector<double> values = {0.0,      -0.0,     1.0,          -1.0,       0.5,         0.001,   1e-5,
                                1e-4,     123456789.0, 12345678.0, 99999999.5, 1.0 / 3.0, 2.0 / 3.0, 1e300,
                                -1e-300,  5e-324,   std::numeric_limits<double>::max(), 0.1, 100000000.0,
                                std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()};
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-330, 310);
  // Every third value (i % 3 == 0) stays within -1..1, and the others are scaled by 2^-330 to
  // 2^310.
  for (int i = 0; i < 20000; ++i) values.push_back(std::ldexp(unit(random), i % 3 ? exponent(random) : 0));
  char buf[128];
  for (double d : values) {
    // 8 significant digits and 32; with 32 the digits go past the 17 that identify a double, so
    // the longer decimal expansion must match as well.
    for (int nDigits : {8, 32}) {
      std::string text;
      AppendReal(text, d, nDigits);
      std::snprintf(buf, sizeof buf, "%.*g", nDigits, d);
      EXPECT_EQ(text, buf) << nDigits;
    }
  }
  // INT_MIN is included because its magnitude does not fit in an int.
  for (int n : {0, 1, -1, 7, 2147483647, INT_MIN, 100000}) {
    std::string text;
    AppendInt(text, n);
    std::snprintf(buf, sizeof buf, "%d", n);
    EXPECT_EQ(text, buf);
  }
}

}  // namespace

TEST(FieldScanner, ReadsFieldsAndLiteralsLikeScanf) {
  // The lines end in CR LF and then LF, while the literals below use "\n", so a "\n" in a literal
  // matches either end.
  CFieldScanner in("  SVM # Classifier\r\n-3 # x\n0.500000#y 1e-3 +2.5 4294967296 -1");
  std::string word;
  ASSERT_TRUE(in.Word(word, 15));
  EXPECT_EQ(word, "SVM");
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
  // The input is used up after -1, so no further word can be read.
  EXPECT_FALSE(in.Word(word, 15));
}

TEST(FieldScanner, StopsAtTheFirstMismatch) {
  CFieldScanner in("abc 12");
  int64_t i = 7;
  // A failed Int leaves its output as it was.
  EXPECT_FALSE(in.Int(i));
  EXPECT_EQ(i, 7);
  EXPECT_FALSE(in.Literal("abd"));
}

TEST(FieldScanner, LongWordsAreCutSafely) {
  const std::string text = std::string(1000, 'K') + " # Classifier";
  CFieldScanner in(text);
  std::string word;
  ASSERT_TRUE(in.Word(word, 15));
  // Word keeps only the first 15 characters. The next literal then meets the rest of the word and
  // fails.
  EXPECT_EQ(word.size(), 15u);
  EXPECT_FALSE(in.Literal(" # Classifier"));
}

// A real field reads to the double from_chars gives, and stops where it stops.
TEST(FieldScanner, RealsReadAsFromCharsReadsThem) {
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::uniform_int_distribution<int> exponent(-320, 308);
  const char* formats[] = {"%.6f", "%f", "%.8g", "%.17g", "%.3e"};
  std::vector<std::string> texts = {"1.", ".5", "1e", "1e+", "1.5e-3x", "0x1p3", "inf", "nan", "1e400", "1e-400",
                                    "12345678901234567890", "9007199254740993", "0.000001", "00012.5"};
  char buf[512];
  for (int i = 0; i < 5000; ++i) {
    double d = std::ldexp(unit(random), i % 2 ? exponent(random) : 0);
    for (const char* f : formats) {
      std::snprintf(buf, sizeof buf, f, d);
      texts.emplace_back(buf);
    }
  }
  for (const std::string& text : texts) {
    double expected = 0.0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
    if (ec != std::errc()) continue;  // out of range: the field's own rule, tested above
    CFieldScanner in(text);
    double actual = -1.0;
    ASSERT_TRUE(in.Real(actual)) << text;
    EXPECT_EQ(std::memcmp(&expected, &actual, sizeof expected), 0) << text;
    // The text from_chars left unread must follow as a literal, showing Real stopped at the same
    // character; an empty rest matches an empty literal.
    EXPECT_EQ(in.Literal(std::string_view(ptr, static_cast<size_t>(text.data() + text.size() - ptr))), true) << text;
  }
  // Texts that start with no number read nothing.
  for (const char* text : {"e5 1", ".e5 1", ". 1", "-e5 1", "E0 1", "x 1"}) {
    CFieldScanner in(text);
    double d = 7.0;
    EXPECT_FALSE(in.Real(d)) << text;
    // A failed Real leaves its output as it was.
    EXPECT_EQ(d, 7.0) << text;
  }
}
