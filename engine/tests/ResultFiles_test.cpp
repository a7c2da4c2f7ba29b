/*
 * Tests the readers and writers of the result folder's files: class names, features and their line
 * split, training vectors, vector lines, classifier settings, feature-selection info and results.
 * Each test writes bytes into a fresh temporary folder, runs a reader or writer, and compares
 * fields or bytes. The name, feature, settings and selection readers return false only when the
 * file cannot be opened: damaged content still reads, keeping defaults from the first bad field
 * on. The training-vector counter instead fails the whole file for any bad line.
 */
#include "engine/ResultFiles.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "testsupport/TempDir.h"

using namespace result_files;

// The name is what follows the first blank of a line, so "0  two" gives " two", and a line without
// a blank is taken whole.
TEST(ResultFiles, ClassNamesReadByTheirLines) {
  struct Case {
    const char* content;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"0 sport\r\n1 art and music\r\n", {"sport", "art and music"}},
      {"0 a\n\n1 b\n", {"a", "b"}},           // empty lines are skipped
      {"5 a\r\n9 b", {"a", "b"}},             // the numbers are not read
      {"noblank\n0  two\n", {"noblank", " two"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    CTempDir dir;
    dir.WriteFile("classes.txt", c.content);
    // The output starts with "stale" to show the reader replaces its contents rather than
    // appending; an empty file leaves it empty.
    std::vector<std::string> names{"stale"};
    ASSERT_TRUE(ReadClassNames(dir.Folder() + "classes.txt", names));
    EXPECT_EQ(names, c.expected) << c.content;
  }
  std::vector<std::string> names;
  EXPECT_FALSE(ReadClassNames("/nonexistent/classes.txt", names));
}

// Each line is split by SplitFeatureLine: the index before the first blank, the idf after the last
// blank, and the term between them.
TEST(ResultFiles, FeaturesReadByTheirLines) {
  CTempDir dir;
  dir.WriteFile("features.txt",
                "12 word 1.234567\r\n"
                "0 first 0.5\r\n"
                "1 first 9.0\r\n"     // a repeated term keeps its first line
                "\r\n"
                "2 two  words 3.0\r\n" // blanks in the term: it ends at the last blank
                "x3 bare\r\n"          // no second blank: empty term, idf from "bare"
                "-2 neg -0.25\r\n");
  std::unordered_map<std::string, FeatureInfo> features;
  ASSERT_TRUE(ReadFeatures(dir.Folder() + "features.txt", features));
  // Five terms: "word", "first", "two  words", the empty term from "x3 bare", and "neg"; the blank
  // line adds none, and the second "first" line changes nothing.
  EXPECT_EQ(features.size(), 5u);
  EXPECT_EQ(features["word"].nIndex, 12u);
  EXPECT_DOUBLE_EQ(features["word"].dIdf, 1.234567);
  EXPECT_EQ(features["first"].nIndex, 0u);
  EXPECT_DOUBLE_EQ(features["first"].dIdf, 0.5);
  EXPECT_EQ(features["two  words"].nIndex, 2u);
  EXPECT_DOUBLE_EQ(features["two  words"].dIdf, 3.0);
  // "x3 bare": the index field "x3" gives 0, and the idf field "bare" gives 0.0.
  EXPECT_EQ(features[""].nIndex, 0u);
  EXPECT_DOUBLE_EQ(features[""].dIdf, 0.0);
  EXPECT_DOUBLE_EQ(features["neg"].dIdf, -0.25);
}

// The fields of a line, as the loader and the view split it.
TEST(ResultFiles, FeatureLinesSplitAtTheFirstAndTheLastBlank) {
  struct Case {
    const char* line;
    const char* index;
    const char* term;
    const char* tail;
    bool bTermEnded;
  };
  // With one blank only, as in "7 bare", the term is empty, bTermEnded is false and the tail is
  // what follows that blank; with no blank, the whole line is the index.
  const Case cases[] = {
      {"12 word 1.234567", "12", "word", "1.234567", true},
      {"6204 w o r d 7.35", "6204", "w o r d", "7.35", true},
      {"3  lead 0.5", "3", " lead", "0.5", true},
      {"4 trail  0.5", "4", "trail ", "0.5", true},
      {"5  0.5", "5", "", "0.5", true},
      {"7 bare", "7", "", "bare", false},
      {"8 ", "8", "", "", false},
      {"alone", "alone", "", "", false},
  };
  for (const Case& c : cases) {
    const FeatureLineFields fields = SplitFeatureLine(c.line);
    EXPECT_EQ(fields.index, c.index) << c.line;
    EXPECT_EQ(fields.term, c.term) << c.line;
    EXPECT_EQ(fields.tail, c.tail) << c.line;
    EXPECT_EQ(fields.bTermEnded, c.bTermEnded) << c.line;
  }
}

// The lines of a training vector file and, per feature number asked for,
// the lines that hold it; a line that is no vector of the categories and
// features given, or a weight that is no finite number, fails the file.
TEST(ResultFiles, TrainingVectorsCountedByFeature) {
  struct Case {
    const char* content;
    bool bReads;
    uint64_t nLines;
    std::vector<uint64_t> linesWith;  // of the feature numbers 2, 5 and 4294967296
  };
  // The first case counts 3 lines because the empty line is not counted and the bare label "3" is.
  // Feature 2 appears in one line, feature 5 in two, and 4294967296 in none.
  const Case cases[] = {
      {"1 2:0.5 5:0.5\r\n2 5:1\r\n\r\n3\r\n", true, 3, {1, 2, 0}},
      {"", true, 0, {0, 0, 0}},
      {"1 2:0.5 3:0.5\r\n", false, 0, {}},  // 3 is no feature
      {"4 2:1\r\n", false, 0, {}},          // 4 is no category
      {"0 2:1\r\n", false, 0, {}},
      {"1 5:nan\r\n", false, 0, {}},
      {"1 5:inf\r\n", false, 0, {}},
      {"1 2147483647:1\r\n", false, 0, {}},  // beyond what the learner reads
      {"1 5:1\r\n2 2:1", false, 0, {}},     // cut short
  };
  for (const Case& c : cases) {
    CTempDir dir;
    dir.WriteFile("train.dat", c.content);
    TrainingVectorCounts counts;
    // With 3 categories, only labels 1 to 3 read, so "0" and "4" fail the file. The asked-for
    // numbers are 64-bit, so 4294967296 is allowed even though it is past 32 bits.
    ASSERT_EQ(CountTrainingVectors(dir.Folder() + "train.dat", 3, {2, 5, 4294967296}, counts), c.bReads) << c.content;
    if (!c.bReads) continue;
    EXPECT_EQ(counts.nLines, c.nLines) << c.content;
    EXPECT_EQ(counts.vecLinesWith, c.linesWith) << c.content;
  }
  TrainingVectorCounts counts;
  EXPECT_FALSE(CountTrainingVectors("/nonexistent/train.dat", 3, {}, counts));
}

TEST(ResultFiles, VectorLinesAreLibsvmStyle) {
  // The label is written as given, each weight with six decimals, and the line ends in "\n" only;
  // no features leaves the label alone.
  EXPECT_EQ(FormatVectorLine("3", {{1, 0.5}, {17, 0.8660254}}), "3 1:0.500000 17:0.866025\n");
  EXPECT_EQ(FormatVectorLine("0", {}), "0\n");
}

TEST(ResultFiles, ParamsRoundTripInBothForms) {
  CTempDir dir;
  const std::string path = dir.Folder() + "params.dat";
  // The neighbour form is three lines, each a value followed by its " # " label, ending in "\r\n".
  ASSERT_TRUE(WriteKnnParams(path, 5, 2));
  EXPECT_EQ(dir.ReadFile("params.dat"), "KNN # Classifier\r\n5 # Neighbor\r\n2 # Similarity\r\n");
  ClassifierParams p;
  bool word = false;
  ASSERT_TRUE(ReadClassifierParams(path, p, word));
  EXPECT_TRUE(word);
  EXPECT_EQ(p.strClassifier, "KNN");
  EXPECT_EQ(p.nNeighbor, 5u);
  EXPECT_EQ(p.nSimilarity, 2u);

  ClassifierParams svm;
  svm.nBiasedHyperplane = 0;
  svm.nKernelType = 1;
  svm.nPolyDegree = 3;
  svm.dRbfGamma = 0.5;
  // Only four fields were set, so the written epsilon 0.001, scale 1 and offset 0 are the defaults
  // of ClassifierParams.
  ASSERT_TRUE(WriteSvmParams(path, svm));
  EXPECT_EQ(dir.ReadFile("params.dat"),
            "SVM # Classifier\r\n0 # Biased Hyperplane\r\n1 # Kernel Type\r\n0.001000 # Epsion\r\n"
            "3 # Kernel Parameter -d\r\n0.500000 # Kernel Parameter -g\r\n1.000000 # Kernel Parameter -s\r\n"
            "0.000000 # Kernel Parameter -c\r\n");
  ClassifierParams back;
  ASSERT_TRUE(ReadClassifierParams(path, back, word));
  EXPECT_EQ(back.strClassifier, "SVM");
  EXPECT_EQ(back.nBiasedHyperplane, 0);
  EXPECT_EQ(back.nKernelType, 1);
  EXPECT_DOUBLE_EQ(back.dEpsilon, 0.001);
  EXPECT_EQ(back.nPolyDegree, 3);
  EXPECT_DOUBLE_EQ(back.dRbfGamma, 0.5);
  EXPECT_DOUBLE_EQ(back.dKernelScale, 1.0);
  EXPECT_DOUBLE_EQ(back.dKernelOffset, 0.0);
}

TEST(ResultFiles, SupportVectorSettingsToTheLearnerAndBack) {
  ClassifierParams params;
  params.nBiasedHyperplane = 0;
  params.nKernelType = 2;
  params.dEpsilon = 0.25;
  params.dRbfGamma = 0.5;
  params.dKernelScale = 2.0;
  params.dKernelOffset = -1.5;
  struct Case {
    int64_t nDegree;
    int32_t nLearnerDegree;
  } cases[] = {{3, 3}, {int64_t{1} << 40, INT32_MAX}, {-(int64_t{1} << 40), INT32_MIN}};
  for (const Case& c : cases) {
    params.nPolyDegree = c.nDegree;
    CCompute_Param learner;
    ApplyToLearner(params, learner);
    EXPECT_EQ(learner.m_nBiasedHyperplane, 0);
    EXPECT_EQ(learner.m_nKernelType, 2);
    EXPECT_EQ(learner.m_dEpsilon, 0.25);
    EXPECT_EQ(learner.m_nPolyDegree, c.nLearnerDegree);
    EXPECT_EQ(learner.m_dRbfGamma, 0.5);
    EXPECT_EQ(learner.m_dKernelScale, 2.0);
    EXPECT_EQ(learner.m_dKernelOffset, -1.5);
    ClassifierParams back;
    back.strClassifier = "KNN";
    back.nNeighbor = 7;
    // Only the support-vector fields are copied back; the classifier name and neighbour count keep
    // what they held.
    SetFromLearner(back, learner);
    EXPECT_EQ(back.strClassifier, "KNN");  // the neighbour fields are not the learner's
    EXPECT_EQ(back.nNeighbor, 7u);
    EXPECT_EQ(back.nBiasedHyperplane, 0);
    EXPECT_EQ(back.nKernelType, 2);
    EXPECT_EQ(back.dEpsilon, 0.25);
    EXPECT_EQ(back.nPolyDegree, c.nLearnerDegree);
    EXPECT_EQ(back.dRbfGamma, 0.5);
    EXPECT_EQ(back.dKernelScale, 2.0);
    EXPECT_EQ(back.dKernelOffset, -1.5);
  }
}

TEST(ResultFiles, DamagedParamsStopAtTheFirstBadField) {
  struct Case {
    const char* content;
    const char* classifier;
    uint32_t k;
    uint32_t similarity;
    int32_t biased;
    bool word;
  };
  // The defaults are a neighbour count of 20, similarity 0 and biased hyperplane 1. With "five",
  // reading stops at the neighbour line, so both later fields keep their defaults. The misspelled
  // "Neighbour" label keeps its value 5, but reading ends there. With "knn", the second line is
  // read as the biased-hyperplane value 5. Only the empty file leaves the flag false.
  const Case cases[] = {
      {"KNN # Classifier\n5 # Neighbor\n2 # Similarity\n", "KNN", 5, 2, 1, true},
      {"KNN # Classifier\nfive # Neighbor\n2 # Similarity\n", "KNN", 20, 0, 1, true},
      {"KNN # Classifier\n5 # Neighbour\n2 # Similarity\n", "KNN", 5, 0, 1, true},
      {"knn # Classifier\n5 # Neighbor\n", "knn", 20, 0, 5, true},  // small letters: the support-vector form
      {"KNN # Classifier", "KNN", 20, 0, 1, true},                   // truncated
      {"", "", 20, 0, 1, false},
  };
  for (const Case& c : cases) {
    CTempDir dir;
    dir.WriteFile("params.dat", c.content);
    ClassifierParams p;
    bool word = false;
    ASSERT_TRUE(ReadClassifierParams(dir.Folder() + "params.dat", p, word));
    EXPECT_EQ(p.strClassifier, c.classifier) << c.content;
    EXPECT_EQ(p.nNeighbor, c.k) << c.content;
    EXPECT_EQ(p.nSimilarity, c.similarity) << c.content;
    EXPECT_EQ(p.nBiasedHyperplane, c.biased) << c.content;
    EXPECT_EQ(word, c.word);
  }
  ClassifierParams p;
  bool word = true;
  EXPECT_FALSE(ReadClassifierParams("/nonexistent/params.dat", p, word));
}

TEST(ResultFiles, FSInfoWrittenAndRead) {
  CTempDir dir;
  const std::string path = dir.Folder() + "fsinfo.dat";
  // Method 1 is written as "IG", and 4000000000 still fits the uint32 dimensions.
  ASSERT_TRUE(WriteLines(path, FormatFSInfoLines(1, 4000000000u, 50)));
  EXPECT_EQ(dir.ReadFile("fsinfo.dat"), "IG # FSMode\r\n4000000000 # Old Dimensionality\r\n50 # New Dimensionality\r\n");
  int32_t method = -1;
  uint32_t oldDim = 0, newDim = 0;
  ASSERT_TRUE(ReadFSInfo(path, method, oldDim, newDim));
  EXPECT_EQ(method, 1);
  EXPECT_EQ(oldDim, 4000000000u);
  EXPECT_EQ(newDim, 50u);
  // A method number without a name drops the FSMode line, leaving only the two dimension lines.
  EXPECT_EQ(FormatFSInfoLines(7, 1, 2).size(), 2u);  // unknown method: no method line

  struct Case {
    const char* content;
    int32_t method;
    uint32_t oldDim;
    uint32_t newDim;
  };
  // method is not reset between cases, so a case that leaves it untouched shows the value left by
  // the case before.
  const Case cases[] = {
      {"RS # FSMode\n10 # Old Dimensionality\n5 # New Dimensionality\n", 3, 10, 5},
      {"chi # FSMode\n10 # Old Dimensionality\n5 # New Dimensionality\n", 3, 10, 5},
      {"MI # FSMode\nten # Old Dimensionality\n5 # New Dimensionality\n", 2, 99, 99},
      {"CHIXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX # FSMode\n10 # Old Dimensionality\n", 3, 99, 99},
      {"10 # Old Dimensionality\n5 # New Dimensionality\n", 3, 99, 99},
  };
  for (const Case& c : cases) {
    dir.WriteFile("fsinfo.dat", c.content);
    // Both dimensions are reset to 99 so a field that fails to read shows as 99.
    oldDim = newDim = 99;
    ASSERT_TRUE(ReadFSInfo(path, method, oldDim, newDim));
    EXPECT_EQ(method, c.method) << c.content;
    EXPECT_EQ(oldDim, c.oldDim) << c.content;
    EXPECT_EQ(newDim, c.newDim) << c.content;
  }
}

TEST(ResultFiles, ResultLines) {
  CTempDir dir;
  // Each record is written as the name, then the first and second numbers, each line ending in
  // "\r\n". Dots in the name and a -1 are kept as they are.
  ASSERT_TRUE(WriteResults(dir.Folder() + "result.dat", {{2, 0, "a.b.txt"}, {-1, 1, "x.txt"}}));
  EXPECT_EQ(dir.ReadFile("result.dat"), "a.b.txt 2 0\r\nx.txt -1 1\r\n");
  // A folder that does not exist cannot be written, even with no records.
  EXPECT_FALSE(WriteResults("/nonexistent/dir/result.dat", {}));
}
