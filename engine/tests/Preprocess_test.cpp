/*
 * Tests of the preprocessing step, each on its own corpus in a temporary folder. Every test sets
 * the engine's folder, format and class-count fields, then runs PreprocessTraining, which lists
 * the categories, counts their documents and writes "classes.txt". Tests that classify run
 * PreprocessOriginal only after that step, because documents are matched to the listed categories.
 * Free functions for word counting, word-file naming and segmenting one document are checked on
 * their own.
 */
#include <gtest/gtest.h>

#include "engine/TextClassifier.h"
#include "testsupport/TempDir.h"
#include "testsupport/UnlistableFolder.h"

namespace {

// A segmented training corpus: two categories (one with a blank in its GBK
// name), a plain file beside them, a folder named like a document, and a
// document whose title holds a dot.
struct SegCorpus {
  // Owned by the corpus, so each test gets a fresh folder.
  CTempDir dir;
  SegCorpus() {
    // The dot inside the title shows that only the last extension is swapped: it comes back as
    // "a.b.txt" when classified.
    dir.WriteFile("train/体育/a.b.seg", "球:2\r\n");
    // An upper-case extension still counts as a document (two documents for this category below).
    dir.WriteFile("train/体育/c.SEG", "赛:1\r\n");
    dir.WriteFile("train/体育/ignored.txt", "raw");
    // A folder with a document's name is not counted.
    dir.MakeFolder("train/体育/folder.seg");
    dir.WriteFile("train/art music/d.seg", "画:1\r\n");
    // A file directly in the training folder does not make a category, so only two are listed.
    dir.WriteFile("train/readme.seg", "not a category");
    dir.MakeFolder("model");
  }
  std::string Folder(const char* sub) const { return dir.Folder() + sub; }
};

// Format 1 reads ".seg" word lists as they stand; format 0 (raw text) needs the segmenter's data.
void SetTraining(CTextClassifier& engine, const SegCorpus& c, int format) {
  engine.m_strTrainingFolder = c.Folder("train/");
  engine.m_strResultFolder = c.Folder("model/");
  engine.m_nTextFormat = format;
  engine.m_nClassCount = 2;
}

// The bytes expected for this category in the class list and in "classes.txt".
const std::string kSport = "\xCC\xE5\xD3\xFD";  // 体育 in GBK

}  // namespace

TEST(Preprocess, SegmentedTrainingCorpusIsEnumeratedAndCounted) {
  SegCorpus c;
  CTextClassifier engine;
  SetTraining(engine, c, 1);
  // A term left from earlier is cleared by the run (checked below).
  engine.m_lstTerms.emplace_back(2);
  EXPECT_EQ(engine.PreprocessTraining(), 1);
  ASSERT_EQ(engine.m_vecClasses.size(), 2u);
  // "art music" sorts first, before the name whose first GBK byte is 0xCC.
  EXPECT_EQ(engine.m_vecClasses[0].strName, "art music");
  EXPECT_EQ(engine.m_vecClasses[0].nDocCount, 1u);
  EXPECT_EQ(engine.m_vecClasses[1].strName, kSport);
  EXPECT_EQ(engine.m_vecClasses[1].nDocCount, 2u);  // a.b.seg and c.SEG; not the folder
  EXPECT_TRUE(engine.m_lstTerms.empty());
  // One line per category, "index name", ended by CR LF.
  EXPECT_EQ(c.dir.ReadFile("model/classes.txt"), "0 art music\r\n1 " + kSport + "\r\n");
  EXPECT_EQ(c.dir.ReadFile("train/体育/a.b.seg"), "球:2\r\n");  // segmented documents are untouched
  EXPECT_FALSE(c.dir.Exists("train/体育/ignored.seg"));

  // Counts are rebuilt, not added to: still two documents, not four.
  EXPECT_EQ(engine.PreprocessTraining(), 1);  // a second run gives the same result
  EXPECT_EQ(engine.m_vecClasses.size(), 2u);
  EXPECT_EQ(engine.m_vecClasses[1].nDocCount, 2u);
}

// No startup folder is set here, so the segmenter cannot load. The categories are still listed and
// "classes.txt" written, but no document is counted and the step returns 0.
TEST(Preprocess, RawTextFailsWhenTheSegmenterCannotLoad) {
  SegCorpus c;
  CTextClassifier engine;
  SetTraining(engine, c, 0);
  EXPECT_EQ(engine.PreprocessTraining(), 0);
  ASSERT_EQ(engine.m_vecClasses.size(), 2u);
  EXPECT_EQ(engine.m_vecClasses[1].nDocCount, 0u);
  EXPECT_TRUE(c.dir.Exists("model/classes.txt"));
  EXPECT_EQ(c.dir.ReadFile("train/体育/ignored.txt"), "raw");
  engine.m_nVectorMode = 2;
  engine.m_strOriginalFolder = c.Folder("train/") + kSport + "/";
  // A stale result, to show that the failing step empties the list.
  engine.m_lstResults.push_back({});
  EXPECT_EQ(engine.PreprocessOriginal(), 0);
  EXPECT_TRUE(engine.m_lstResults.empty());
}

// Asking for five categories when two exist keeps two.
TEST(Preprocess, ClassCountBeyondTheCategoryListIsClamped) {
  SegCorpus c;
  CTextClassifier engine;
  SetTraining(engine, c, 1);
  engine.m_nClassCount = 5;
  EXPECT_EQ(engine.PreprocessTraining(), 1);
  EXPECT_EQ(engine.m_vecClasses.size(), 2u);
}

// Mode 1 reads a folder of category subfolders. Results come in category order, then name order
// within a category: m.txt (class 0), then a.b.txt and z.txt (class 1). "unknown" has no training
// category and is skipped.
TEST(Preprocess, DocumentsToClassifyInEnumerationOrder) {
  SegCorpus c;
  c.dir.WriteFile("test/体育/z.seg", "");
  c.dir.WriteFile("test/体育/a.b.seg", "");
  c.dir.WriteFile("test/unknown/u.seg", "");
  c.dir.WriteFile("test/art music/m.seg", "");
  CTextClassifier engine;
  SetTraining(engine, c, 1);
  ASSERT_EQ(engine.PreprocessTraining(), 1);

  engine.m_strOriginalFolder = c.Folder("test/");
  engine.m_nVectorMode = 1;
  EXPECT_EQ(engine.PreprocessOriginal(), 1);
  ASSERT_EQ(engine.m_lstResults.size(), 3u);  // the unknown category is not read
  EXPECT_EQ(engine.m_lstResults[0].strFileName, "m.txt");
  EXPECT_EQ(engine.m_lstResults[0].nTrueClass, 0);
  EXPECT_EQ(engine.m_lstResults[1].strFileName, "a.b.txt");
  EXPECT_EQ(engine.m_lstResults[1].nTrueClass, 1);
  EXPECT_EQ(engine.m_lstResults[2].strFileName, "z.txt");
  ASSERT_EQ(engine.m_lstScores.size(), 3u);
  // Each document gets m_nClassCount scores, all zero before classifying.
  for (const auto& scores : engine.m_lstScores) EXPECT_EQ(scores, std::vector<double>(2, 0.0));

  engine.m_strOriginalFolder = c.Folder("test/") + kSport + "/";
  // Mode 2 reads the folder itself as unlabelled documents, so the true class is -1.
  engine.m_nVectorMode = 2;
  EXPECT_EQ(engine.PreprocessOriginal(), 1);
  ASSERT_EQ(engine.m_lstResults.size(), 2u);
  EXPECT_EQ(engine.m_lstResults[0].nTrueClass, -1);

  // Mode 0 reads nothing, empties both lists and still succeeds.
  engine.m_nVectorMode = 0;
  EXPECT_EQ(engine.PreprocessOriginal(), 1);
  EXPECT_TRUE(engine.m_lstResults.empty());
  EXPECT_TRUE(engine.m_lstScores.empty());
}

TEST(Preprocess, WordListIsCountedInFirstSeenOrder) {
  std::vector<WordCount> counts;
  std::unordered_map<std::string, size_t> index;
  // The index maps each word to its slot in counts, so a repeat adds 1 there and the order stays
  // that of first sight.
  for (const char* word : {"A", "B", "A", "C", "B", "A"}) CountWord(counts, index, word);
  ASSERT_EQ(counts.size(), 3u);
  EXPECT_EQ(counts[0].strWord + ":" + std::to_string(counts[0].nCount), "A:3");
  EXPECT_EQ(counts[1].strWord + ":" + std::to_string(counts[1].nCount), "B:2");
  EXPECT_EQ(counts[2].strWord + ":" + std::to_string(counts[2].nCount), "C:1");
}

TEST(Preprocess, ADocumentCannotBeSegmentedWithoutTheSegmentersData) {
  // Not a document without words: nothing is written, a word list left
  // from an earlier run is not taken for the document's.
  CTempDir dir;
  dir.WriteFile("X/a.txt", "text");
  dir.WriteFile("X/a.cla", "stale\r\n");
  dir.WriteFile("X/a.seg", "old:1\r\n");
  // Nothing loaded the segmenter in this test, so the document cannot be segmented.
  EXPECT_EQ(SegmentDocument(dir.Folder() + "X/", "a.txt"), SegmentResult::kNotWritten);
  EXPECT_EQ(dir.ReadFile("X/a.seg"), "old:1\r\n");
  EXPECT_EQ(dir.ReadFile("X/a.cla"), "stale\r\n");  // no file of that name is the engine's
  // No file is added or removed beside the document.
  EXPECT_EQ(dir.Names("X"), (std::vector<std::string>{"a.cla", "a.seg", "a.txt"}));
}

TEST(Preprocess, MissingFoldersListNothing) {
  CTempDir dir;
  CTextClassifier engine;
  engine.m_strTrainingFolder = dir.Folder() + "none/";
  engine.m_strResultFolder = dir.Folder();
  engine.m_nTextFormat = 1;
  engine.m_nClassCount = 0;
  // A training folder that does not exist gives an empty list, yet "classes.txt" is still written,
  // empty.
  EXPECT_EQ(engine.PreprocessTraining(), 1);
  EXPECT_TRUE(engine.m_vecClasses.empty());
  EXPECT_EQ(dir.ReadFile("classes.txt"), "");
}

TEST(Preprocess, WordFileNamesKeepTheCaseOfTheExtension) {
  const struct {
    const char* name;
    const char* seg;
  } cases[] = {{"a.txt", "a.seg"}, {"a.TXT", "a.SEG"}, {"a.Txt", "a.Seg"}, {"A.b.tXt", "A.b.sEg"}, {"x", "x.seg"}};
  // The ".seg" extension copies the case of each letter of the old one; a name with no dot gets
  // ".seg" appended.
  for (const auto& k : cases) EXPECT_EQ(SegFileName(k.name), k.seg) << k.name;
}

TEST(Preprocess, AStepThatCannotWriteItsFilesFails) {
  // No result folder for "classes.txt": the categories are listed all the same.
  SegCorpus c;
  CTextClassifier engine;
  SetTraining(engine, c, 1);
  engine.m_strResultFolder = c.Folder("missing/");
  // "classes.txt" cannot be written, so the step fails, and the missing folder is not created for
  // it.
  EXPECT_EQ(engine.PreprocessTraining(), 0);
  EXPECT_EQ(engine.m_vecClasses.size(), 2u);
  EXPECT_FALSE(c.dir.Exists("missing"));
}

TEST(Preprocess, DocumentsToClassifyThatAreNotFoundFailTheStep) {
  SegCorpus c;
  c.dir.WriteFile("test/other/t.seg", "球:1\r\n");  // no training category of this name
  c.dir.MakeFolder("empty");
  CTextClassifier engine;
  SetTraining(engine, c, 1);
  ASSERT_EQ(engine.PreprocessTraining(), 1);
  struct {
    const char* folder;
    int32_t mode;
  } const cases[] = {{"test/", 1}, {"empty/", 1}, {"empty/", 2}, {"test/", 2}};
  for (const auto& k : cases) {
    engine.m_strOriginalFolder = c.Folder(k.folder);
    engine.m_nVectorMode = k.mode;
    EXPECT_EQ(engine.PreprocessOriginal(), 0) << k.folder << " mode " << k.mode;
    EXPECT_TRUE(engine.m_lstResults.empty());
  }
}

TEST(Preprocess, ACategoryFolderThatCannotBeListedIsCountedAsLeftOut) {
  // The folder "cc...c" lies so deep that it cannot be listed, whoever runs
  // the test; "kept" beside it holds documents. The category stays, without
  // documents, in the list and in "classes.txt".
  struct Case {
    const char* what;
    bool bDeepTraining;  // else the test corpus is the deep folder
    bool bTrainingHasIt;  // the unlistable name is a training category
    int32_t nMode;        // 1: test corpus; 2: the unlistable folder as unlabelled documents
    // Expected values: folders counted as unlisted after each step, results kept, and
    // PreprocessOriginal's return.
    int nTrainingUnlisted, nOriginalUnlisted, nResults, nOriginalReturn;
  } const cases[] = {
      {"a training category", true, true, 1, 1, 0, 1, 1},
      {"a test category", false, true, 1, 0, 1, 1, 1},
      {"a test folder of no training category", false, false, 1, 0, 1, 1, 1},
      {"the folder of unlabelled documents", false, false, 2, 0, 1, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    CTempDir dir;
    const CUnlistableFolder deep(dir);
    ASSERT_TRUE(deep.IsMade());
    const std::string name = deep.Name();
    const std::string training = k.bDeepTraining ? deep.Parent() : std::string("train");
    const std::string test = k.bDeepTraining ? std::string("test") : deep.Parent();
    dir.WriteFile(training + "/kept/a.seg", "ball:1\r\n");
    dir.WriteFile(training + "/kept/b.seg", "bank:1\r\n");
    // When the deep folder lies in the test corpus, a training category of the same name gets one
    // document.
    if (k.bTrainingHasIt && !k.bDeepTraining) dir.WriteFile(training + "/" + name + "/c.seg", "goal:1\r\n");
    dir.WriteFile(training + "/absent/d.seg", "team:1\r\n");  // a category the test corpus lacks
    dir.WriteFile(test + "/kept/t.seg", "ball:1\r\n");
    dir.MakeFolder("model");
    CTextClassifier engine;
    engine.m_strTrainingFolder = dir.Folder() + training + "/";
    engine.m_strResultFolder = dir.Folder() + "model/";
    engine.m_nTextFormat = 1;
    engine.m_nClassCount = 3;
    // One unlistable category does not fail the step; it is counted in m_leftOut instead.
    EXPECT_EQ(engine.PreprocessTraining(), 1);
    EXPECT_EQ(engine.m_leftOut.nUnlisted, k.nTrainingUnlisted);
    std::string classes = "0 absent\r\n";
    if (k.bTrainingHasIt) classes += "1 " + name + "\r\n";
    // The index of "kept" shifts by one when the unlistable name is a category.
    classes += std::string(k.bTrainingHasIt ? "2" : "1") + " kept\r\n";
    EXPECT_EQ(dir.ReadFile("model/classes.txt"), classes);
    std::vector<uint32_t> counts;
    for (const ClassInfo& c : engine.m_vecClasses) counts.push_back(c.nDocCount);
    EXPECT_EQ(counts, k.bTrainingHasIt ? (std::vector<uint32_t>{1, k.bDeepTraining ? 0u : 1u, 2})
                                       : (std::vector<uint32_t>{1, 2}));

    // Mode 2 points into the unlistable folder itself, so nothing is found and the step returns 0.
    engine.m_strOriginalFolder = dir.Folder() + (k.nMode == 1 ? test + "/" : test + "/" + name + "/");
    engine.m_nVectorMode = k.nMode;
    EXPECT_EQ(engine.PreprocessOriginal(), k.nOriginalReturn);
    // The left-out counts start again at each step: the training case gives 1 here before and 0
    // after.
    EXPECT_EQ(engine.m_leftOut.nUnlisted, k.nOriginalUnlisted);  // "absent" has no folder: not counted
    EXPECT_EQ(engine.m_leftOut.nUnknownClass, 0);
    EXPECT_EQ(engine.m_leftOut.nUnrepresentable, 0);
    EXPECT_EQ(engine.m_lstResults.size(), size_t(k.nResults));
  }
}
