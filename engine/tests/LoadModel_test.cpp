#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>

#include "SegCorpus.h"
#include "engine/ResultFiles.h"
#include "engine/TextClassifier.h"
#include "testsupport/TempDir.h"

namespace {
void WriteModelFolder(const CTempDir& dir) {
  dir.WriteFile("m/classes.txt", "5 sport\r\n\r\n9 art and music\r\n");
  dir.WriteFile("m/features.txt", "0 ball 0.693147\r\n1 paint 1.234567\r\n2 ball 9.0\r\n");
  dir.WriteFile("m/train.dat", "1 1:1.000000\r\n");
  dir.WriteFile("m/fsinfo.dat", "IG # FSMode\r\n120 # Old Dimensionality\r\n2 # New Dimensionality\r\n");
}
}  // namespace

TEST(LoadModel, ReadsAWholeFolder) {
  CTempDir dir;
  WriteModelFolder(dir);
  CTextClassifier engine;
  engine.m_vecClasses = {{"old", 4}, {"older", 1}, {"oldest", 2}};
  engine.m_knn.m_bLoaded = true;
  engine.m_strResultFolder = dir.Folder() + "m/";
  ASSERT_TRUE(engine.LoadModel());
  EXPECT_FALSE(engine.m_knn.m_bLoaded);
  ASSERT_EQ(engine.m_vecClasses.size(), 2u);
  EXPECT_EQ(engine.m_nClassCount, 2u);
  EXPECT_EQ(engine.m_vecClasses[1].strName, "art and music");
  EXPECT_EQ(engine.m_vecClasses[1].nDocCount, 0u);
  ASSERT_EQ(engine.m_mapFeatures.size(), 2u);
  EXPECT_EQ(engine.m_mapFeatures["ball"].nIndex, 0u);
  EXPECT_DOUBLE_EQ(engine.m_mapFeatures["ball"].dIdf, 0.693147);
  EXPECT_EQ(engine.m_mapFeatures["paint"].nIndex, 1u);
  EXPECT_EQ(engine.m_nFSMethod, 1);
  EXPECT_EQ(engine.m_nOldDimension, 120u);
  EXPECT_EQ(engine.m_nNewDimension, 2u);
  ASSERT_TRUE(engine.LoadModel());  // loading twice gives the same state
  EXPECT_EQ(engine.m_vecClasses.size(), 2u);
}

TEST(LoadModel, FailsAtTheFirstMissingFile) {
  struct Case {
    const char* missing;
    size_t classes;   // categories in the engine afterwards
    size_t features;  // features in the engine afterwards
  };
  const Case cases[] = {{"classes.txt", 1, 1}, {"features.txt", 2, 1}, {"train.dat", 2, 2}, {"fsinfo.dat", 2, 2}};
  for (const Case& c : cases) {
    CTempDir dir;
    WriteModelFolder(dir);
    std::filesystem::remove(dir.Folder() + "m/" + c.missing);
    CTextClassifier engine;
    engine.m_vecClasses = {{"before", 3}};
    engine.m_mapFeatures["before"] = {};
    engine.m_nFSMethod = 2;
    engine.m_strResultFolder = dir.Folder() + "m/";
    EXPECT_FALSE(engine.LoadModel()) << c.missing;
    EXPECT_EQ(engine.m_vecClasses.size(), c.classes) << c.missing;
    EXPECT_EQ(engine.m_mapFeatures.size(), c.features) << c.missing;
    EXPECT_EQ(engine.m_nFSMethod, 2) << c.missing;
  }
}

TEST(LoadModel, TheNextNeighbourRunReadsTheNewFolder) {
  CTempDir dir;
  WriteModelFolder(dir);
  dir.WriteFile("b/classes.txt", "0 x\r\n1 y\r\n2 z\r\n");
  dir.WriteFile("b/features.txt", "0 ball 0.5\r\n");
  dir.WriteFile("b/train.dat", "3 1:1.000000\r\n");
  dir.WriteFile("b/fsinfo.dat", "CHI # FSMode\r\n9 # Old Dimensionality\r\n1 # New Dimensionality\r\n");
  dir.WriteFile("test.dat", "1 1:1.000000\r\n");
  CTextClassifier engine;
  std::vector<int> answers;
  for (const char* folder : {"m/", "b/"}) {
    engine.m_strResultFolder = dir.Folder() + folder;
    ASSERT_TRUE(engine.LoadModel());
    engine.m_knn.m_strResultFolder = engine.m_strResultFolder;
    engine.m_knn.m_nClassCount = engine.m_nClassCount;
    engine.m_knn.m_nK = 1;
    engine.m_knn.ClassifyFile(dir.Folder() + "test.dat", answers);
  }
  EXPECT_EQ(answers, (std::vector<int>{0, 2}));
  EXPECT_EQ(engine.m_nClassCount, 3u);
  EXPECT_EQ(engine.m_nFSMethod, 0);
}

// A pipe or a link to a device under the name of one of the four files is
// no file of a classifier: the load fails at once instead of waiting for a
// writer or reading without end.
TEST(LoadModel, RefusesAPipeOrADeviceForAnyOfItsFiles) {
  for (const char* file : {"classes.txt", "features.txt", "train.dat", "fsinfo.dat"}) {
    for (bool bPipe : {true, false}) {
      CTempDir dir;
      WriteModelFolder(dir);
      const std::string path = dir.Folder() + "m/" + file;
      std::filesystem::remove(path);
      if (bPipe) {
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
      } else {
        std::filesystem::create_symlink("/dev/zero", path);
      }
      CTextClassifier engine;
      engine.m_strResultFolder = dir.Folder() + "m/";
      EXPECT_FALSE(engine.LoadModel()) << file << (bPipe ? " as a pipe" : " as /dev/zero");
    }
  }
}

// A pipe under a model's name, made after "train.dat": the load reads the
// header of every such model, and a pipe is no model. It tells nothing, and
// the load does not wait for a writer that never comes.
TEST(LoadModel, APipeUnderAModelsNameDoesNotMakeTheLoadWait) {
  CTempDir dir;
  WriteModelFolder(dir);
  const std::string pipe = dir.Folder() + "m/model1.mdl";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  CTextClassifier engine;
  engine.m_strResultFolder = dir.Folder() + "m/";
  std::future<bool> load = std::async(std::launch::async, [&engine] { return engine.LoadModel(); });
  if (load.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
    // A writer that comes and goes gives the waiting reader the end of the file.
    ::close(::open(pipe.c_str(), O_WRONLY));
    ADD_FAILURE() << "the load waits for a writer of " << pipe;
  }
  EXPECT_TRUE(load.get());
}

// "train.dat" is read whole before the folder is taken: a file cut short,
// or one written for other categories or features, is refused; what the
// vector files may hold besides is taken.
TEST(LoadModel, RefusesTrainingVectorsThatDoNotReadWhole) {
  struct Case {
    const char* train;
    bool bLoads;
  };
  // Two categories and the features numbered 1 and 2 (indices 0 and 1).
  const Case cases[] = {
      {"1 1:1.000000\r\n2 2:0.5 3:0.5\r\n", false},   // a feature beyond the selected ones
      {"1 1:1.000000\r\n3 2:1.000000\r\n", false},    // a category beyond classes.txt
      {"-1 1:1.000000\r\n", false},
      {"x 1:1.000000\r\n", false},
      {"1x 1:1.000000\r\n", false},
      {"1 2:0.5 1:0.5\r\n", false},                     // pairs out of order
      {"1 2:0.5 2:0.5\r\n", false},
      {"1 0:1.000000\r\n", false},
      {"1 1:1.000000 junk\r\n", false},
      {"1 1:\r\n", false},
      {"1 1:1.000000\r\n2 2:0.7", false},               // the last line cut short
      {"1 1:1.000000\r\n2 2:0.707107\r\n1", false},
      {"", true},                                         // no training document
      {"1 1:1.000000\n\n2\n0 1:0.5 2:1.000000\n", true},  // LF, an empty line, no pair, unlabelled
      {"1 1:1.000000 \r\n2 1:0.707107 2:0.707107\r\n", true},
  };
  for (const Case& c : cases) {
    CTempDir dir;
    WriteModelFolder(dir);
    dir.WriteFile("m/train.dat", c.train);
    CTextClassifier engine;
    engine.m_nFSMethod = 2;
    engine.m_strResultFolder = dir.Folder() + "m/";
    EXPECT_EQ(engine.LoadModel(), c.bLoads) << c.train;
    EXPECT_EQ(engine.m_mapFeatures.size(), 2u) << c.train;  // read before "train.dat"
    EXPECT_EQ(engine.m_nFSMethod, c.bLoads ? 1 : 2) << c.train;
  }
}

namespace {
// The header of a model file trained on `nDocs` documents, without support vectors.
std::string ModelHeader(const char* nDocs) {
  return std::string("SVM-model Version V3.50\r\n0 # kernel type\r\n1 # kernel parameter -d \r\n") +
         "1 # kernel parameter -g \r\n1 # kernel parameter -s \r\n0 # kernel parameter -r \r\n" +
         "EmptyParam # kernel parameter -u \r\n2 # highest feature index \r\n" + nDocs +
         " # number of training documents \r\n1 # number of support vectors plus 1 \r\n0 # threshold b \r\n";
}
}  // namespace

// The model files record how many training documents they were trained on:
// a "train.dat" of another line count beside models made from it has lost
// lines, even when it was cut at a line end. Models older than "train.dat"
// are left from before a later feature selection and tell nothing.
TEST(LoadModel, RefusesTrainingVectorsShorterThanTheirModelsRecord) {
  struct Case {
    const char* what;
    const char* model1;  // nullptr: no such file
    const char* model2;
    bool bModelsOlder;
    bool bLoads;
  };
  const Case cases[] = {
      {"both models of the two lines", "2", "2", false, true},
      {"a model of three documents", "2", "3", false, false},
      {"a model of one document", "1", nullptr, false, false},
      {"older models of other documents", "5", "5", true, true},
      {"a model that does not read", "SVM", "2", false, true},
      {"no model", nullptr, nullptr, false, true},
  };
  namespace fs = std::filesystem;
  for (const Case& c : cases) {
    CTempDir dir;
    WriteModelFolder(dir);
    dir.WriteFile("m/train.dat", "1 1:1.000000\r\n2 2:1.000000\r\n");
    const fs::path folder = fs::u8path(dir.Folder() + "m");
    for (auto [name, nDocs] : {std::pair{"model1.mdl", c.model1}, std::pair{"model2.mdl", c.model2}}) {
      if (!nDocs) continue;
      dir.WriteFile(std::string("m/") + name, std::string(nDocs) == "SVM" ? "SVM-model\r\n" : ModelHeader(nDocs));
      // Written after "train.dat", as a classification writes them, or before it.
      const auto train = fs::last_write_time(folder / "train.dat");
      fs::last_write_time(folder / name, c.bModelsOlder ? train - std::chrono::seconds(1) : train);
    }
    CTextClassifier engine;
    engine.m_strResultFolder = dir.Folder() + "m/";
    EXPECT_EQ(engine.LoadModel(), c.bLoads) << c.what;
  }
}

namespace {
// Classifies the labelled test corpus "test/" by three nearest neighbours
// over the result folder, as the intermediate-processing and classification
// steps do, and returns the assigned categories.
std::vector<int> ClassifyTestCorpus(CTextClassifier& engine, const CSegCorpus& c) {
  engine.m_nTextFormat = 1;
  engine.m_nVectorMode = 1;
  engine.m_strOriginalFolder = c.Folder("test/");
  EXPECT_EQ(engine.PreprocessOriginal(), 1);
  engine.WriteVectorFile();
  EXPECT_TRUE(result_files::WriteKnnParams(engine.m_strResultFolder + "params.dat", 3, 0));
  engine.Classify();
  std::vector<int> answers;
  for (const DocResult& r : engine.m_lstResults) answers.push_back(r.nAssignedClass);
  return answers;
}

// Three categories of two training documents each, and five test documents.
void WriteThreeTopics(const CSegCorpus& c) {
  const char* const train[][3] = {
      {"sport", "ball:3\r\ngoal:2\r\nteam:1\r\n", "ball:1\r\nteam:4\r\nrun:2\r\n"},
      {"art and music", "paint:2\r\nsong:3\r\n", "song:1\r\npiano:2\r\nteam:1\r\n"},
      {"food", "rice:4\r\ntea:1\r\n", "tea:3\r\nrice:1\r\nrun:1\r\n"},
  };
  for (const auto& category : train) {
    c.Add(std::string("train/") + category[0] + "/1.seg", category[1]);
    c.Add(std::string("train/") + category[0] + "/2.seg", category[2]);
  }
  c.Add("test/sport/t1.seg", "goal:1\r\nball:1\r\n");
  c.Add("test/sport/t2.seg", "run:3\r\nteam:1\r\n");
  c.Add("test/art and music/t3.seg", "piano:1\r\n");
  c.Add("test/food/t4.seg", "tea:2\r\nsong:1\r\n");
  c.Add("test/food/t5.seg", "unknown:2\r\n");
}

// Trains `engine` on the corpus by chi-square into the result folder, with "fsinfo.dat".
void Train(CTextClassifier& engine, const CSegCorpus& c) {
  c.Preprocess(engine);
  engine.BuildFeatureIndex();
  engine.m_nFSMethod = 0;
  engine.m_nNewDimension = 8;
  ASSERT_TRUE(engine.SelectFeatures());
  ASSERT_TRUE(engine.WriteVectorFile());
  ASSERT_TRUE(result_files::WriteLines(
      c.Folder("model/fsinfo.dat"),
      result_files::FormatFSInfoLines(engine.m_nFSMethod, engine.m_nOldDimension, engine.m_nNewDimension)));
}
}  // namespace

TEST(LoadModel, AFolderWrittenByTrainingClassifiesAsBefore) {
  CSegCorpus c;
  WriteThreeTopics(c);
  CTextClassifier trained;
  Train(trained, c);
  const std::vector<int> before = ClassifyTestCorpus(trained, c);
  ASSERT_EQ(before.size(), 5u);
  // Categories in listing order: art and music, food, sport. The document
  // without a selected feature gets the majority of the first three lines.
  EXPECT_EQ(before, (std::vector<int>{0, 1, 0, 2, 2}));

  CTextClassifier loaded;
  loaded.m_strResultFolder = c.Folder("model/");
  ASSERT_TRUE(loaded.LoadModel());
  ASSERT_EQ(loaded.m_vecClasses.size(), trained.m_vecClasses.size());
  for (size_t i = 0; i < loaded.m_vecClasses.size(); ++i)
    EXPECT_EQ(loaded.m_vecClasses[i].strName, trained.m_vecClasses[i].strName);
  ASSERT_EQ(loaded.m_mapFeatures.size(), trained.m_mapFeatures.size());
  for (const auto& [term, info] : trained.m_mapFeatures) {
    ASSERT_EQ(loaded.m_mapFeatures.count(term), 1u) << term;
    EXPECT_EQ(loaded.m_mapFeatures[term].nIndex, info.nIndex) << term;
    EXPECT_NEAR(loaded.m_mapFeatures[term].dIdf, info.dIdf, 5e-7) << term;
  }
  EXPECT_EQ(loaded.m_nFSMethod, 0);
  EXPECT_EQ(loaded.m_nOldDimension, trained.m_nOldDimension);
  EXPECT_EQ(loaded.m_nNewDimension, trained.m_nNewDimension);

  EXPECT_EQ(ClassifyTestCorpus(loaded, c), before);
}

// The models of a support-vector classification were trained on every line
// of "train.dat": the folder loads, and the same file without its last line
// (cut at a line end, as no reader of the lines can tell) does not.
TEST(LoadModel, ModelsOfASupportVectorRunTellATrainingFileThatLostLines) {
  CSegCorpus c;
  WriteThreeTopics(c);
  CTextClassifier trained;
  Train(trained, c);
  c.Add("model/params.dat", "SVM # Classifier\r\n");
  trained.m_nTextFormat = 1;
  trained.m_nVectorMode = 1;
  trained.m_strOriginalFolder = c.Folder("test/");
  ASSERT_EQ(trained.PreprocessOriginal(), 1);
  ASSERT_TRUE(trained.WriteVectorFile());
  ASSERT_TRUE(trained.Classify());
  ASSERT_TRUE(c.Exists("model/model3.mdl"));

  CTextClassifier loaded;
  loaded.m_strResultFolder = c.Folder("model/");
  ASSERT_TRUE(loaded.LoadModel());
  namespace fs = std::filesystem;
  const fs::path train = fs::u8path(c.Folder("model/train.dat"));
  const auto time = fs::last_write_time(train);
  const std::string lines = c.Read("model/train.dat");
  c.Add("model/train.dat", lines.substr(0, lines.rfind("\r\n", lines.size() - 3) + 2));
  fs::last_write_time(train, time);
  EXPECT_FALSE(loaded.LoadModel());
}

namespace {

// Runs the classification road of the loaded folder and returns its "result.dat".
std::string ResultOfLoaded(const std::string& folder, const CSegCorpus& c) {
  CTextClassifier loaded;
  loaded.m_strResultFolder = folder;
  EXPECT_TRUE(loaded.LoadModel()) << folder;
  ClassifyTestCorpus(loaded, c);
  EXPECT_TRUE(loaded.WriteResult());
  std::ifstream in(folder + "result.dat", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// A word of a ".seg" file supplied by a user may hold blanks: "features.txt"
// writes it as it is, and the load takes it back whole (all between the
// line's first and last blank), so the loaded folder classifies as the run
// that trained it.
TEST(LoadModel, ATermHoldingBlanksReadsBackWhole) {
  CSegCorpus corpus;
  corpus.Add("train/a/1.seg", "x:1\r\ny:2\r\n");
  corpus.Add("train/a/2.seg", "y:1\r\nx:3\r\n");
  corpus.Add("train/b/1.seg", "w o r d:3\r\nz:1\r\n");
  corpus.Add("train/b/2.seg", "z:2\r\nw o r d:1\r\n");
  corpus.Add("test/a/t1.seg", "x:2\r\n");
  corpus.Add("test/b/t2.seg", "w o r d:2\r\n");
  CTextClassifier trained;
  Train(trained, corpus);
  ASSERT_EQ(trained.m_mapFeatures.count("w o r d"), 1u);
  ClassifyTestCorpus(trained, corpus);
  ASSERT_TRUE(trained.WriteResult());
  const std::string result = corpus.Read("model/result.dat");
  EXPECT_EQ(result, "t1.txt 0 0\r\nt2.txt 1 1\r\n");

  EXPECT_EQ(ResultOfLoaded(corpus.Folder("model/"), corpus), result);
  CTextClassifier loaded;
  loaded.m_strResultFolder = corpus.Folder("model/");
  ASSERT_TRUE(loaded.LoadModel());
  ASSERT_EQ(loaded.m_mapFeatures.count("w o r d"), 1u);
  EXPECT_EQ(loaded.m_mapFeatures["w o r d"].nIndex, trained.m_mapFeatures["w o r d"].nIndex);
  EXPECT_NEAR(loaded.m_mapFeatures["w o r d"].dIdf, std::log(2.0), 5e-7);
}
