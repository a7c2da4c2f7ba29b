// Every step of one choice of texts works from the corpus as preprocessing
// listed it: the category and document counts, "classes.txt", N in the
// scores and the idf, the term table, the rough-set table and the vector
// files agree with that listing, whatever the folders held when the
// training-text dialog counted them or hold when a later step runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>

#include "SegCorpus.h"
#include "engine/ResultFiles.h"

namespace {

// Two categories of two documents each, as the training-text dialog counts
// them: K = 2, N = 4.
void MakeCorpus(const CSegCorpus& c) {
  c.Add("train/c0/a.seg", "ball:1\r\nteam:2\r\n");
  c.Add("train/c0/b.seg", "ball:2\r\ngoal:1\r\n");
  c.Add("train/c1/c.seg", "bank:1\r\nmarket:1\r\n");
  c.Add("train/c1/d.seg", "bank:2\r\nteam:1\r\n");
}

void SetDialogCounts(CTextClassifier& engine, const CSegCorpus& c) {
  engine.m_strTrainingFolder = c.Folder("train/");
  engine.m_strResultFolder = c.Folder("model/");
  engine.m_nTextFormat = 1;
  engine.m_nClassCount = 2;
  engine.m_nTrainingDocs = 4;
  engine.m_nVectorMode = 0;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Checks that the training files and the engine agree with a listing of
// `nClasses` categories and `nDocs` documents.
void ExpectTrainingAsListed(const CTextClassifier& engine, const CSegCorpus& c, uint32_t nClasses, uint32_t nDocs) {
  EXPECT_EQ(engine.m_nClassCount, nClasses);
  EXPECT_EQ(engine.m_nTrainingDocs, nDocs);
  EXPECT_EQ(Lines(c.Read("model/classes.txt")).size(), nClasses);
  const std::vector<std::string> train = Lines(c.Read("model/train.dat"));
  EXPECT_EQ(train.size(), nDocs);
  uint32_t nHighestLabel = 0;
  for (const std::string& line : train) nHighestLabel = std::max(nHighestLabel, uint32_t(std::stoul(line)));
  EXPECT_EQ(nHighestLabel, nClasses);  // every category is trained
  for (const TermEntry& term : engine.m_lstTerms) EXPECT_EQ(term.vecClassDocFreq.size(), nClasses) << term.strTerm;
  // idf = ln(N / df) with the N of the listing.
  std::unordered_map<std::string, FeatureInfo> features;
  ASSERT_TRUE(result_files::ReadFeatures(c.Folder("model/") + "features.txt", features));
  ASSERT_FALSE(features.empty());
  for (const TermEntry& term : engine.m_lstTerms) {
    auto it = features.find(term.strTerm);
    if (it == features.end()) continue;
    EXPECT_NEAR(it->second.dIdf, std::log(double(nDocs) / term.nDocFreq), 1e-6) << term.strTerm;
  }
}

// Preprocessing, the feature index, a selection by `nMethod` keeping every
// term, and "train.dat".
void Train(CTextClassifier& engine, int32_t nMethod) {
  ASSERT_EQ(engine.PreprocessTraining(), 1);
  engine.BuildFeatureIndex();
  engine.m_nFSMethod = nMethod;
  engine.m_nNewDimension = 100;
  ASSERT_TRUE(engine.SelectFeatures());
  ASSERT_TRUE(engine.WriteVectorFile());
}

}  // namespace

TEST(CorpusAsListed, ChangesSinceTheDialogCountedTheCorpusAreTrained) {
  namespace fs = std::filesystem;
  const struct Case {
    const char* what;
    std::function<void(const CSegCorpus&)> edit;
    uint32_t nClasses, nDocs;
  } cases[] = {
      {"unchanged", [](const CSegCorpus&) {}, 2, 4},
      // Listed first: the category after it would be dropped by the count of 2.
      {"a category folder added", [](const CSegCorpus& c) { c.Add("train/a0/x.seg", "news:1\r\nteam:1\r\n"); }, 3, 5},
      {"documents added and removed",
       [](const CSegCorpus& c) {
         c.Add("train/c0/e.seg", "ball:1\r\n");
         c.Add("train/c1/f.seg", "stock:1\r\n");
         c.Add("train/c1/g.seg", "bank:1\r\n");
         fs::remove(c.Folder("train/c0/a.seg"));
       },
       2, 6},
      {"a category folder replaced by another",
       [](const CSegCorpus& c) {
         fs::remove_all(c.Folder("train/c1"));
         c.Add("train/z9/y.seg", "stock:1\r\nbank:1\r\n");
       },
       2, 3},
  };
  for (const Case& k : cases) {
    for (int32_t nMethod : {0, 3}) {  // chi-square, and the rough-set table
      SCOPED_TRACE(std::string(k.what) + ", method " + std::to_string(nMethod));
      CSegCorpus c;
      MakeCorpus(c);
      CTextClassifier engine;
      SetDialogCounts(engine, c);
      k.edit(c);
      Train(engine, nMethod);
      ExpectTrainingAsListed(engine, c, k.nClasses, k.nDocs);
      if (nMethod == 3) {
        EXPECT_EQ(engine.m_roughSet.m_nObjects, k.nDocs);
        EXPECT_EQ(engine.m_roughSet.m_lstObjects.size(), k.nDocs);
        EXPECT_EQ(engine.m_roughSet.m_nClasses, k.nClasses);
      }
    }
  }
}

TEST(CorpusAsListed, DocumentsThatAppearAfterTheListingAreNotRead) {
  // The document "a0.seg" comes first in its folder's listing: read, it
  // would shift every later line onto its neighbour's record.
  struct Case {
    const char* what;
    int32_t nMode;       // 0: training; 1: test corpus; 2: unlabelled documents
    const char* folder;  // where the document appears
  } const cases[] = {
      {"training, between preprocessing and the feature index", 0, "train/c0/"},
      {"test corpus, between its listing and test.dat", 1, "test/c1/"},
      {"unlabelled documents, between their listing and example.dat", 2, "test/c1/"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    CSegCorpus c;
    MakeCorpus(c);
    c.Add("test/c0/t1.seg", "ball:1\r\n");
    c.Add("test/c1/t2.seg", "bank:1\r\n");
    c.Add("test/c1/t3.seg", "market:1\r\n");
    CTextClassifier engine;
    SetDialogCounts(engine, c);
    ASSERT_EQ(engine.PreprocessTraining(), 1);
    const std::string appearing = std::string(k.folder) + "a0.seg";
    if (k.nMode == 0) c.Add(appearing, "news:9\r\nball:1\r\n");
    engine.BuildFeatureIndex();
    engine.m_nFSMethod = 0;
    engine.m_nNewDimension = 100;
    ASSERT_TRUE(engine.SelectFeatures());
    ASSERT_TRUE(engine.WriteVectorFile());
    ExpectTrainingAsListed(engine, c, 2, 4);
    EXPECT_TRUE(std::none_of(engine.m_lstTerms.begin(), engine.m_lstTerms.end(),
                             [](const TermEntry& t) { return t.strTerm == "news"; }));
    if (k.nMode == 0) continue;

    engine.m_strOriginalFolder = c.Folder(k.nMode == 1 ? "test/" : k.folder);
    engine.m_nVectorMode = k.nMode;
    ASSERT_EQ(engine.PreprocessOriginal(), 1);
    const std::string file = k.nMode == 1 ? "model/test.dat" : "model/example.dat";
    ASSERT_TRUE(engine.WriteVectorFile());
    const std::string before = c.Read(file);
    c.Add(appearing, "news:9\r\nball:1\r\n");
    ASSERT_TRUE(engine.WriteVectorFile());
    EXPECT_EQ(c.Read(file), before);
    const std::vector<std::string> lines = Lines(before);
    ASSERT_EQ(lines.size(), engine.m_lstResults.size());
    for (size_t j = 0; j < lines.size(); ++j)
      EXPECT_EQ(std::stol(lines[j]), engine.m_lstResults[j].nTrueClass + 1) << j;
  }
}
