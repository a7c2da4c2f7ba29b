#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
  dir.WriteFile("m/features.txt", "0 ball 0.693147\r\n1 paint 0.405465\r\n2 ball 9.0\r\n");
  dir.WriteFile("m/train.dat", "1 1:1.000000\r\n2 2:1.000000\r\n1 2:1.000000\r\n");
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
  EXPECT_DOUBLE_EQ(engine.m_mapFeatures["paint"].dIdf, 0.405465);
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
  dir.WriteFile("b/features.txt", "0 ball 0.000000\r\n");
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

// A pipe under a model's name: the model files play no part in a load, and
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
// one written for other categories or features, or one holding a value no
// run writes is refused; what the vector files may hold besides is taken.
TEST(LoadModel, RefusesTrainingVectorsThatDoNotReadWhole) {
  struct Case {
    const char* train;
    bool bLoads;
  };
  // Two categories and the features numbered 1 and 2 (indices 0 and 1),
  // each of idf ln 2: no more than half the lines may hold either.
  const Case cases[] = {
      {"1 1:1.000000\r\n2 2:0.5 3:0.5\r\n", false},   // a feature beyond the selected ones
      {"1 1:1.000000\r\n2 3:1.000000\r\n", false},    // the index of the term's second line
      {"1 1:1.000000\r\n2 4000000000:1.000000\r\n", false},
      {"1 1:1.000000\r\n3 2:1.000000\r\n", false},    // a category beyond classes.txt
      {"1 1:1.000000\r\n0 2:1.000000\r\n", false},    // unlabelled
      {"-1 1:1.000000\r\n", false},
      {"x 1:1.000000\r\n", false},
      {"1x 1:1.000000\r\n", false},
      {"1 2:0.5 1:0.5\r\n", false},                     // pairs out of order
      {"1 2:0.5 2:0.5\r\n", false},
      {"1 0:1.000000\r\n", false},
      {"1 1:1.000000 junk\r\n", false},
      {"1 1:\r\n", false},
      {"1 1:nan\r\n2 2:1.000000\r\n", false},         // weights that are no finite number
      {"1 1:-inf\r\n2 2:1.000000\r\n", false},
      {"1 1:1e999\r\n2 2:1.000000\r\n", false},
      {"1 1:1.000000\r\n2 2:0.7", false},               // the last line cut short
      {"1 1:1.000000\r\n2 2:0.707107\r\n1", false},
      {"", false},                                         // no training document
      {"\r\n\r\n", false},
      {"1 1:1.000000\r\n1 1:1.000000\r\n2\r\n", false}, // feature 1 in two of three lines
      {"1 1:1.000000\n\n2\n2 2:1.000000\n", true},      // LF, an empty line, no pair
      {"1 1:1.000000 \r\n2 1:0.707107 2:0.707107\r\n2\r\n+1\r\n", true},
      {"1 1:-0.000000\r\n2\r\n", true},                 // a feature that no line holds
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

// The idf of "features.txt" must be finite numbers (negative ones are
// those of words a ".seg" file lists more often than there are documents),
// and "classes.txt" must name each category once. A refused file leaves the
// engine as it was before that file.
TEST(LoadModel, RefusesAnIdfThatIsNoNumberAndACategoryListedTwice) {
  struct Case {
    const char* what;
    const char* classes;
    const char* features;
    bool bLoads;
    size_t nClasses;  // categories in the engine afterwards
  };
  const Case cases[] = {
      {"nan", "0 a\r\n1 b\r\n", "0 ball nan\r\n1 paint 0.693147\r\n", false, 2},
      {"inf", "0 a\r\n1 b\r\n", "0 ball 0.693147\r\n1 paint inf\r\n", false, 2},
      {"a term without an idf that reads as inf", "0 a\r\n1 b\r\n", "0 ball 0.693147\r\n1 infinite\r\n", false, 2},
      {"negative", "0 a\r\n1 b\r\n", "0 ball -0.405465\r\n1 paint 0.693147\r\n", true, 2},
      {"a name listed twice", "0 a\r\n1 a\r\n", "0 ball 0.693147\r\n1 paint 0.693147\r\n", false, 1},
      {"names that differ in a blank", "0 a\r\n1 a \r\n", "0 ball 0.693147\r\n1 paint 0.693147\r\n", true, 2},
  };
  for (const Case& c : cases) {
    CTempDir dir;
    WriteModelFolder(dir);
    dir.WriteFile("m/classes.txt", c.classes);
    dir.WriteFile("m/features.txt", c.features);
    dir.WriteFile("m/train.dat", "1 1:1.000000\r\n2 2:1.000000\r\n");
    CTextClassifier engine;
    engine.m_vecClasses = {{"before", 3}};
    engine.m_mapFeatures["before"] = {};
    engine.m_strResultFolder = dir.Folder() + "m/";
    EXPECT_EQ(engine.LoadModel(), c.bLoads) << c.what;
    EXPECT_EQ(engine.m_vecClasses.size(), c.nClasses) << c.what;
    EXPECT_EQ(engine.m_mapFeatures.count("before"), c.bLoads ? 0u : 1u) << c.what;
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

// Classifies the labelled test corpus "test/" by linear support-vector
// machines, which writes one model file per category into the result folder.
void ClassifyBySupportVectors(CTextClassifier& engine, const CSegCorpus& c) {
  engine.m_nTextFormat = 1;
  engine.m_nVectorMode = 1;
  engine.m_strOriginalFolder = c.Folder("test/");
  ASSERT_EQ(engine.PreprocessOriginal(), 1);
  ASSERT_TRUE(engine.WriteVectorFile());
  c.Add("model/params.dat", "SVM # Classifier\r\n");
  ASSERT_TRUE(engine.Classify());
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

namespace {

// The lines of `text`, each with its line end.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size() - 1) + 1;
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

// `text` with the number that ends its line `nLine` (before the line end)
// replaced by `number`.
std::string WithLastNumber(const std::string& text, size_t nLine, const std::string& number) {
  std::vector<std::string> lines = Lines(text);
  std::string& line = lines.at(nLine);
  const size_t end = line.find_last_not_of("\r\n") + 1;
  const size_t start = line.find_last_of(" :", end - 1) + 1;
  line.replace(start, end - start, number);
  return Joined(lines);
}

// `text` with the word that begins its line `nLine` replaced by `word`.
std::string WithFirstWord(const std::string& text, size_t nLine, const std::string& word) {
  std::vector<std::string> lines = Lines(text);
  std::string& line = lines.at(nLine);
  line.replace(0, line.find(' '), word);
  return Joined(lines);
}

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

// A folder trained and classified by nearest neighbours (so without model
// files), then tampered with as a copy gone wrong or a hand may: each file
// would classify with values no run could use, and the load is refused.
TEST(LoadModel, RefusesAFolderWhoseFilesWouldGiveAWrongResult) {
  using Tamper = std::string (*)(const std::string&);
  struct Case {
    const char* what;
    const char* file;
    Tamper tamper;
  };
  const Case cases[] = {
      {"train.dat cut at a line end, half its lines", "train.dat",
       [](const std::string& t) {
         const std::vector<std::string> lines = Lines(t);
         return Joined({lines.begin(), lines.begin() + static_cast<long>(lines.size() / 2)});
       }},
      {"train.dat without its last line", "train.dat",
       [](const std::string& t) { return t.substr(0, t.rfind("\r\n", t.size() - 3) + 2); }},
      {"train.dat cut mid-line", "train.dat", [](const std::string& t) { return t.substr(0, t.size() / 2 + 3); }},
      {"train.dat emptied", "train.dat", [](const std::string&) { return std::string(); }},
      {"an idf nan", "features.txt", [](const std::string& t) { return WithLastNumber(t, 0, "nan"); }},
      {"an idf inf", "features.txt", [](const std::string& t) { return WithLastNumber(t, 7, "inf"); }},
      {"a weight nan", "train.dat", [](const std::string& t) { return WithLastNumber(t, 2, "nan"); }},
      {"feature number 4000000000", "train.dat",
       [](const std::string& t) { return WithLastNumber(t, 0, "1.000000 4000000000:0.5"); }},
      {"a feature number between two listed indices", "features.txt",
       [](const std::string& t) {
         std::vector<std::string> lines = Lines(t);
         lines.erase(std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("3 ", 0) == 0; }));
         return Joined(lines);
       }},
      {"label 0", "train.dat", [](const std::string& t) { return WithFirstWord(t, 0, "0"); }},
      {"label K + 1", "train.dat", [](const std::string& t) { return WithFirstWord(t, 5, "4"); }},
      {"a category name listed twice", "classes.txt", [](const std::string& t) { return WithLastNumber(t, 1, "art and music"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CSegCorpus corpus;
    WriteThreeTopics(corpus);
    CTextClassifier trained;
    Train(trained, corpus);
    ClassifyTestCorpus(trained, corpus);
    ASSERT_FALSE(corpus.Exists("model/model1.mdl"));
    ASSERT_EQ(Lines(corpus.Read("model/train.dat")).size(), 6u);
    ASSERT_EQ(Lines(corpus.Read("model/features.txt")).size(), 8u);

    const std::string file = std::string("model/") + c.file;
    const std::string before = corpus.Read(file);
    const std::string after = c.tamper(before);
    ASSERT_NE(after, before);
    corpus.Add(file, after);
    CTextClassifier loaded;
    loaded.m_strResultFolder = corpus.Folder("model/");
    EXPECT_FALSE(loaded.LoadModel());
    corpus.Add(file, before);
    EXPECT_TRUE(loaded.LoadModel()) << "the folder as it was loads";
  }
}

// A valid folder loads and classifies as the run that trained it, whatever
// the times of its files and whatever model files lie in it: classified by
// support vectors, holding the models of an earlier training on other
// documents and features made newer than its "train.dat" (as a copy may
// leave them), or copied with `cp -r` (times not kept).
TEST(LoadModel, AValidFolderLoadsWhateverTheTimesAndModelsOfItsFiles) {
  namespace fs = std::filesystem;
  const struct {
    const char* what;
    bool bSupportVectors;  // the run classified by support vectors as well
    bool bEarlierModels;   // the folder holds the models of an earlier training
    bool bCopied;
  } cases[] = {{"as trained", false, false, false},
               {"classified by support vectors", true, false, false},
               {"models of an earlier training", false, true, false},
               {"copied with cp -r", true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CSegCorpus corpus;
    WriteThreeTopics(corpus);
    if (c.bEarlierModels) {
      // Trained first without the last food document, on 3 features.
      const std::string last = corpus.Read("train/food/2.seg");
      fs::remove(fs::u8path(corpus.Folder("train/food/2.seg")));
      CTextClassifier earlier;
      corpus.Preprocess(earlier);
      earlier.BuildFeatureIndex();
      earlier.m_nNewDimension = 3;
      ASSERT_TRUE(earlier.SelectFeatures());
      ASSERT_TRUE(earlier.WriteVectorFile());
      ClassifyBySupportVectors(earlier, corpus);
      corpus.Add("train/food/2.seg", last);
    }
    CTextClassifier trained;
    Train(trained, corpus);
    if (c.bSupportVectors) ClassifyBySupportVectors(trained, corpus);
    ClassifyTestCorpus(trained, corpus);
    ASSERT_TRUE(trained.WriteResult());
    const std::string result = corpus.Read("model/result.dat");
    ASSERT_EQ(Lines(result).size(), 5u);
    const fs::path model = fs::u8path(corpus.Folder("model"));
    if (c.bEarlierModels) {
      for (const char* name : {"model1.mdl", "model2.mdl", "model3.mdl"})
        fs::last_write_time(model / name, fs::last_write_time(model / "train.dat") + std::chrono::seconds(1));
    }
    std::string folder = corpus.Folder("model/");
    if (c.bCopied) {
      fs::copy(model, fs::u8path(corpus.Folder("copy")), fs::copy_options::recursive);
      folder = corpus.Folder("copy/");
    }
    EXPECT_EQ(ResultOfLoaded(folder, corpus), result);
  }
}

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
