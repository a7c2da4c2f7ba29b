#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "SegCorpus.h"
#include "engine/ResultFiles.h"
#include "platform/Progress.h"

namespace {

// A result folder with hand-written vector files: two training vectors of
// category 0 on feature 1 and one of category 2 on feature 2. A document on
// feature 2 goes to category 2 with one neighbour and to category 0 with
// three or more (two votes against one).
struct CKnnFolder {
  CKnnFolder() {
    dir.MakeFolder("model");
    dir.WriteFile("model/train.dat", "1 1:1.000000\r\n1 1:1.000000\r\n3 2:1.000000\r\n");
    dir.WriteFile("model/test.dat", "3 2:1.000000\r\n1 1:1.000000\r\n");
    dir.WriteFile("model/example.dat", "0 1:1.000000\r\n0 2:1.000000\r\n");
    engine.m_strResultFolder = dir.Folder() + "model/";
    engine.m_vecClasses = {{"c0", 0}, {"c1", 0}, {"c2", 0}};
    engine.m_nClassCount = 3;
    engine.m_nVectorMode = 1;
    engine.m_lstResults = {{2, 7, "a.txt"}, {0, 7, "b.txt"}};
  }
  void Params(const std::string& content) const { dir.WriteFile("model/params.dat", content); }
  int Assigned(size_t i) const { return engine.m_lstResults[i].nAssignedClass; }

  CTempDir dir;
  CTextClassifier engine;
};

}  // namespace

TEST(Classify, ParamsSelectAndSetTheNeighbourClassifier) {
  struct Case {
    const char* params;  // nullptr: no "params.dat"
    uint32_t k;
    uint32_t similarity;
    int first;  // assigned category of the first record (7: untouched)
    int second;
  } const cases[] = {
      {"KNN # Classifier\r\n1 # Neighbor\r\n2 # Similarity\r\n", 1, 2, 2, 0},
      {"KNN # Classifier\n5 # Neighbor\n1 # Similarity\n", 5, 1, 0, 0},
      {"KNN # Classifier\n\n1   #   Neighbor 2 #Similarity", 1, 2, 2, 0},  // white space matches any white space
      {"KNN # Classifier\r\nx1 # Neighbor\r\n2 # Similarity\r\n", 20, 0, 0, 0},  // damaged: k stays, still classifies
      {"KNN # Classifier\r\n1 # Neighbour\r\n2 # Similarity\r\n", 1, 0, 2, 0},   // stops after the value
      {"KNN", 20, 0, 0, 0},                                                     // truncated after the word
      {"KNNX # Classifier\r\n1 # Neighbor\r\n", 20, 0, 7, 7},                    // not exactly KNN
      {"", 20, 0, 7, 7},                                                        // no word at all
      {"   \r\n", 20, 0, 7, 7},
      {nullptr, 20, 0, 7, 7},
  };
  for (const Case& c : cases) {
    CKnnFolder f;
    if (c.params) f.Params(c.params);
    f.engine.Classify();
    const char* label = c.params ? c.params : "(missing)";
    EXPECT_EQ(f.engine.m_knn.m_nK, c.k) << label;
    EXPECT_EQ(f.engine.m_knn.m_nSimilarity, c.similarity) << label;
    EXPECT_EQ(f.Assigned(0), c.first) << label;
    EXPECT_EQ(f.Assigned(1), c.second) << label;
  }
}

TEST(Classify, SettingsOfAnEarlierRunStay) {
  CKnnFolder f;
  f.Params("KNN # Classifier\r\n1 # Neighbor\r\n2 # Similarity\r\n");
  f.engine.Classify();
  f.Params("KNN # Classifier\r\nbad\r\n");
  f.engine.m_lstResults = {{2, 7, "a.txt"}};
  f.engine.Classify();
  EXPECT_EQ(f.engine.m_knn.m_nK, 1u);
  EXPECT_EQ(f.engine.m_knn.m_nSimilarity, 2u);
  EXPECT_EQ(f.Assigned(0), 2);
  EXPECT_EQ(f.engine.m_knn.m_strResultFolder, f.engine.m_strResultFolder);
  EXPECT_EQ(f.engine.m_knn.m_nClassCount, 3u);
}

TEST(Classify, VectorModeChoosesTheFileAndRecordsPairByPosition) {
  {
    CKnnFolder f;  // mode 2: "example.dat"
    f.Params("KNN # Classifier\r\n1 # Neighbor\r\n0 # Similarity\r\n");
    f.engine.m_nVectorMode = 2;
    f.engine.m_lstResults = {{-1, 7, "a.txt"}, {-1, 7, "b.txt"}, {-1, 7, "c.txt"}};
    f.engine.Classify();
    EXPECT_EQ(f.Assigned(0), 0);
    EXPECT_EQ(f.Assigned(1), 2);
    EXPECT_EQ(f.Assigned(2), 7);  // no third line: keeps its category
    f.engine.WriteResult();
    EXPECT_EQ(f.dir.ReadFile("model/result.dat"), "a.txt -1 0\r\nb.txt -1 2\r\nc.txt -1 7\r\n");
  }
  {
    CKnnFolder f;  // mode 0: nothing is classified, the records are written as they stand
    f.Params("KNN # Classifier\r\n1 # Neighbor\r\n0 # Similarity\r\n");
    f.engine.m_nVectorMode = 0;
    f.engine.Classify();
    EXPECT_EQ(f.Assigned(0), 7);
    f.engine.WriteResult();
    EXPECT_EQ(f.dir.ReadFile("model/result.dat"), "a.txt 2 7\r\nb.txt 0 7\r\n");
  }
  {
    CKnnFolder f;  // more lines than records: the extra answers are dropped
    f.Params("KNN # Classifier\r\n1 # Neighbor\r\n0 # Similarity\r\n");
    f.engine.m_lstResults.resize(1);
    f.engine.Classify();
    EXPECT_EQ(f.Assigned(0), 2);
    ASSERT_EQ(f.engine.m_lstResults.size(), 1u);
  }
}

TEST(Classify, ResultFileThatCannotBeCreatedWritesNothing) {
  CKnnFolder f;
  f.engine.m_strResultFolder = f.dir.Folder() + "missing/";
  EXPECT_FALSE(f.engine.WriteResult());
  EXPECT_FALSE(f.dir.Exists("missing"));
}

// Without the training vectors or the vector file to classify, or with a
// pipe or a link to a device in the place of one of them or of "params.dat",
// the neighbour run fails at once and changes no record; training vectors
// read by an earlier run are still held.
TEST(Classify, ANeighbourRunWithoutItsFilesFails) {
  enum Replacement { kMissing, kPipe, kDevice };
  struct Case {
    const char* file;
    Replacement replacement;
    bool bLoadedBefore;
    bool bClassified;
  };
  const Case cases[] = {
      {"train.dat", kMissing, false, false}, {"test.dat", kMissing, false, false},
      {"train.dat", kMissing, true, true},   {"train.dat", kPipe, false, false},
      {"test.dat", kDevice, false, false},   {"params.dat", kPipe, false, false},
      {"params.dat", kDevice, false, false},
  };
  for (const Case& c : cases) {
    CKnnFolder f;
    f.Params("KNN # Classifier\r\n1 # Neighbor\r\n0 # Similarity\r\n");
    if (c.bLoadedBefore) {
      ASSERT_TRUE(f.engine.Classify());
      f.engine.m_lstResults = {{2, 7, "a.txt"}, {0, 7, "b.txt"}};
    }
    const std::string path = f.dir.Folder() + "model/" + c.file;
    std::filesystem::remove(path);
    if (c.replacement == kPipe) {
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    }
    if (c.replacement == kDevice) std::filesystem::create_symlink("/dev/zero", path);
    EXPECT_EQ(f.engine.Classify(), c.bClassified) << c.file << " " << c.replacement;
    EXPECT_EQ(f.Assigned(0), c.bClassified ? 2 : 7) << c.file << " " << c.replacement;
  }
}

namespace {

// A segmented corpus of three categories whose documents share a category
// word or two; the test corpus also holds a folder that training lacks.
void WriteTopicCorpus(const CSegCorpus& c) {
  c.Add("train/ball/t1.seg", "team:2\r\ngoal:1\r\nthe:3\r\n");
  c.Add("train/ball/t2.seg", "goal:3\r\nplayer:1\r\nthe:1\r\n");
  c.Add("train/ball/t3.seg", "team:1\r\nplayer:2\r\n");
  c.Add("train/bank/b1.seg", "money:2\r\nloan:1\r\nthe:2\r\n");
  c.Add("train/bank/b2.seg", "loan:2\r\nrate:2\r\n");
  c.Add("train/bank/b3.seg", "money:1\r\nrate:1\r\nthe:1\r\n");
  c.Add("train/food/f1.seg", "rice:2\r\nsoup:1\r\n");
  c.Add("train/food/f2.seg", "soup:2\r\ntea:1\r\nthe:1\r\n");
  c.Add("train/food/f3.seg", "rice:1\r\ntea:2\r\n");
  c.Add("test/food/x.y.seg", "tea:1\r\nrice:1\r\nthe:4\r\n");
  c.Add("test/ball/g.seg", "goal:1\r\nteam:1\r\n");
  c.Add("test/bank/r.seg", "rate:3\r\n");
  c.Add("test/bank/empty.seg", "");
  c.Add("test/news/n.seg", "goal:1\r\n");  // no training category of this name: not read
}

// The training and classification pipeline in the workbench's step order,
// with `params` as the classification method's "params.dat".
void RunPipeline(const CSegCorpus& c, CTextClassifier& engine, const std::string& params) {
  c.Preprocess(engine);
  engine.BuildFeatureIndex();
  engine.m_nFSMethod = 0;
  engine.m_nNewDimension = 50;
  engine.SelectFeatures();
  engine.WriteVectorFile();
  c.Add("model/params.dat", params);
  engine.m_nTextFormat = 1;
  engine.m_nVectorMode = 1;
  engine.m_strOriginalFolder = c.Folder("test/");
  engine.m_nOriginalDocs = 5;
  ASSERT_EQ(engine.PreprocessOriginal(), 1);
  engine.WriteVectorFile();
  engine.Classify();
  engine.WriteResult();
}

}  // namespace

TEST(Classify, NeighbourPipelineOnASegmentedCorpus) {
  CSegCorpus c;
  WriteTopicCorpus(c);
  CTextClassifier engine;
  RunPipeline(c, engine, "KNN # Classifier\r\n1 # Neighbor\r\n0 # Similarity\r\n");
  // Categories in listing order: ball 0, bank 1, food 2. The empty document
  // has no feature: every similarity is 0 and the first training vector wins.
  EXPECT_EQ(c.Read("model/result.dat"),
            "g.txt 0 0\r\nempty.txt 1 0\r\nr.txt 1 1\r\nx.y.txt 2 2\r\n");
}

TEST(Classify, SupportVectorPipelineOnASegmentedCorpus) {
  CSegCorpus c;
  WriteTopicCorpus(c);
  CTextClassifier engine;
  RunPipeline(c, engine,
              "SVM # Classifier\r\n1 # Biased Hyperplane\r\n0 # Kernel Type\r\n0.001000 # Epsion\r\n"
              "1 # Kernel Parameter -d\r\n1.000000 # Kernel Parameter -g\r\n1.000000 # Kernel Parameter -s\r\n"
              "0.000000 # Kernel Parameter -c\r\n");
  EXPECT_TRUE(c.Exists("model/model1.mdl"));
  EXPECT_TRUE(c.Exists("model/model3.mdl"));
  EXPECT_FALSE(c.Exists("model/model4.mdl"));
  // The empty document has only the thresholds to go by; the others go to their topic.
  const std::string result = c.Read("model/result.dat");
  EXPECT_EQ(result.substr(0, 11), "g.txt 0 0\r\n") << result;
  EXPECT_NE(result.find("\r\nr.txt 1 1\r\nx.y.txt 2 2\r\n"), std::string::npos) << result;
  ASSERT_EQ(engine.m_lstScores.size(), 4u);
  for (const auto& values : engine.m_lstScores) EXPECT_EQ(values.size(), 3u);
}

// Every long step reports its progress while it works, so that the window it
// runs in can repaint meanwhile.
TEST(Classify, EveryLongStepTicksWhileItWorks) {
  CSegCorpus c;
  WriteTopicCorpus(c);
  CTextClassifier engine;
  static int ticks = 0;
  progress::SetHook([] { ++ticks; });
  auto step = [&](const char* name, const std::function<void()>& run) {
    const int before = ticks;
    run();
    EXPECT_GT(ticks, before) << name;
  };
  step("preprocessing", [&] { c.Preprocess(engine); });
  step("feature index", [&] { engine.BuildFeatureIndex(); });
  engine.m_nNewDimension = 50;
  step("feature selection", [&] { engine.SelectFeatures(); });
  step("train.dat", [&] { engine.WriteVectorFile(); });
  engine.m_nTextFormat = 1;
  engine.m_nVectorMode = 1;
  engine.m_strOriginalFolder = c.Folder("test/");
  step("intermediate processing", [&] { engine.PreprocessOriginal(); });
  step("test.dat", [&] { engine.WriteVectorFile(); });
  c.Add("model/params.dat", "KNN # Classifier\r\n1 # Neighbor\r\n0 # Similarity\r\n");
  step("neighbours", [&] { engine.Classify(); });
  c.Add("model/params.dat", "SVM # Classifier\r\n");
  step("support vectors", [&] { engine.Classify(); });
  progress::SetHook(nullptr);
}
