// A file of the result folder whose read fails partway is one that cannot
// be read, for every step that reads it: loading the folder, and
// classifying by k nearest neighbours and by support vectors (whose model
// files are read back after their training).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SegCorpus.h"
#include "engine/ResultFiles.h"
#include "testsupport/FailingReads.h"

namespace {

// A trained result folder "model/" of two categories with its test vectors.
class CTrainedFolder {
 public:
  CTrainedFolder() {
    for (const char* doc : {"train/river/a.seg", "train/river/b.seg", "test/river/e.seg"})
      m_corpus.Add(doc, "water:2\r\nbank:1\r\nfish:1\r\n");
    for (const char* doc : {"train/money/c.seg", "train/money/d.seg", "test/money/f.seg"})
      m_corpus.Add(doc, "loan:1\r\nbank:2\r\nrate:3\r\n");
    EXPECT_EQ(m_corpus.Preprocess(m_engine), 1);
    m_engine.BuildFeatureIndex();
    m_engine.m_nNewDimension = 5;
    EXPECT_TRUE(m_engine.SelectFeatures() && m_engine.WriteVectorFile());
    EXPECT_TRUE(result_files::WriteLines(Path("fsinfo.dat"), result_files::FormatFSInfoLines(0, 6, 5)));
    m_engine.m_strOriginalFolder = m_corpus.Folder("test/");
    m_engine.m_nVectorMode = 1;
    EXPECT_EQ(m_engine.PreprocessOriginal(), 1);
    EXPECT_TRUE(m_engine.WriteVectorFile());
  }

  std::string Path(const std::string& name) const { return m_corpus.Folder("model/") + name; }
  void Write(const std::string& name, const std::string& bytes) const { m_corpus.Add("model/" + name, bytes); }
  std::string Read(const std::string& name) const { return m_corpus.Read("model/" + name); }

  // Classifies with the classifier of "params.dat", the records marked
  // beforehand; false when the classification failed, true when every
  // record got an answer.
  bool Classify(bool bSvm) {
    if (bSvm) {
      result_files::ClassifierParams params;
      params.strClassifier = "SVM";
      EXPECT_TRUE(result_files::WriteSvmParams(Path("params.dat"), params));
    } else {
      EXPECT_TRUE(result_files::WriteKnnParams(Path("params.dat"), 1, 0));
    }
    m_engine.m_knn.m_bLoaded = false;
    for (DocResult& r : m_engine.m_lstResults) r.nAssignedClass = 99;
    if (!m_engine.Classify()) {
      for (const DocResult& r : m_engine.m_lstResults) EXPECT_EQ(r.nAssignedClass, 99) << "no record changed";
      return false;
    }
    for (const DocResult& r : m_engine.m_lstResults) EXPECT_NE(r.nAssignedClass, 99);
    return true;
  }

 private:
  CSegCorpus m_corpus;
  CTextClassifier m_engine;
};

}  // namespace

// Each file fails at its start, and, made longer than a block of the
// reader's with lines the folder can hold (more categories, more features,
// training vectors without features), near its end, after its first blocks
// read.
TEST(ResultFolderReads, LoadingRefusesAFolderWhoseFileFailsToRead) {
  CTrainedFolder folder;
  const auto loads = [&folder] {
    CTextClassifier loaded;
    loaded.m_strResultFolder = folder.Path("");
    return loaded.LoadModel();
  };
  const struct {
    const char* name;
    std::string (*line)(int i);  // a line to add, or none
  } cases[] = {
      {"classes.txt", [](int i) { return std::to_string(i + 2) + " more" + std::to_string(i) + "\r\n"; }},
      {"features.txt", [](int i) { return std::to_string(i + 5) + " more" + std::to_string(i) + " 0.500000\r\n"; }},
      {"train.dat", [](int) { return std::string("1\r\n"); }},
      {"fsinfo.dat", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string original = folder.Read(c.name);
    {
      const CFailingReads failing("model/" + std::string(c.name), 3);
      EXPECT_FALSE(loads());
    }
    if (!c.line) continue;
    std::string longer = original;
    for (int i = 0; longer.size() < 100000; ++i) longer += c.line(i);
    folder.Write(c.name, longer);
    ASSERT_TRUE(loads());
    {
      const CFailingReads failing("model/" + std::string(c.name), longer.size() - 10);
      EXPECT_FALSE(loads());
    }
    folder.Write(c.name, original);
  }
  EXPECT_TRUE(loads());
}

TEST(ResultFolderReads, ClassifyingFailsWhereAFileFailsToRead) {
  const struct {
    bool bSvm;
    const char* name;
  } cases[] = {{false, "params.dat"}, {false, "train.dat"}, {false, "test.dat"}, {true, "params.dat"},
               {true, "train.dat"},   {true, "test.dat"},   {true, "model2.mdl"}};
  CTrainedFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.bSvm ? "SVM " : "KNN ") + c.name);
    {
      const CFailingReads failing("model/" + std::string(c.name), 3);
      EXPECT_FALSE(folder.Classify(c.bSvm));
    }
    EXPECT_TRUE(folder.Classify(c.bSvm));
  }
  // The neighbour classifier hands out no answer of a vector file that
  // fails to read, also after the lines of its first blocks.
  std::string vectors;
  for (int i = 0; i < 6000; ++i) vectors += "1 1:1.000000\r\n";
  folder.Write("many.dat", vectors);
  CKnnClassifier knn;
  knn.m_strResultFolder = folder.Path("");
  std::vector<int> answers = {7};
  {
    const CFailingReads failing("model/many.dat", vectors.size() - 100);
    EXPECT_FALSE(knn.ClassifyFile(folder.Path("many.dat"), answers));
  }
  EXPECT_EQ(answers, std::vector<int>{7});
  EXPECT_TRUE(knn.ClassifyFile(folder.Path("many.dat"), answers));
  EXPECT_EQ(answers.size(), 6001u);
}
