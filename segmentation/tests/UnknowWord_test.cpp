/*
 * Checks the unknown-word recognizer in two steps: loading its role dictionary for a kind, and
 * writing the names it finds into the optimum matrix of a segmentation graph. LoadRecognizer has
 * to run before RecognizeNames. PlaceSentence builds one fixed sentence whose forced roles always
 * yield the same place item. The recognition tests then vary only what the matrix already holds or
 * which graph's atoms bound the items.
 */
#include "segmentation/UnknowWord.h"

#include <gtest/gtest.h>

#include <cmath>

#include "TagTestSupport.h"
#include "testsupport/TempDir.h"

// Each case expects LoadRecognizer to return true, whether or not the base path's ".dct" file
// exists. The kind, tag and marker come from the kind alone: kinds 1 and 3 give the same tag and
// marker here.
TEST(UnknowWord, LoadingSetsKindTagAndMarkerWithOrWithoutFiles) {
  CTempDir dir;
  dir.WriteFile("ns.dct", DctImage("北 1 5\n"));
  struct Case {
    const char* base;
    int kind, tag;
    std::string marker;
  } cases[] = {
      {"ns", 2, -28275, "未##地"}, {"missing", 3, -28274, "未##人"}, {"missing", 1, -28274, "未##人"}};
  for (const Case& c : cases) {
    CUnknowWord recognizer;
    EXPECT_TRUE(recognizer.LoadRecognizer((dir.Folder() + c.base).c_str(), c.kind));
    EXPECT_EQ(recognizer.m_span.m_nKind, c.kind);
    EXPECT_EQ(recognizer.m_nTag, c.tag);
    EXPECT_EQ(U(recognizer.m_szMarker), c.marker);
    // Only the "ns" base has a written dictionary, so only that recognizer knows "北" with role 1.
    EXPECT_EQ(recognizer.m_dict.HasWord(G("北"), 1), std::string(c.base) == "ns");
  }
  // A base path longer than 100 bytes is read all the same.
  const std::string deep = std::string(60, 'd') + "/" + std::string(60, 'e') + "/ns";
  // The relative part alone is 60 + 1 + 60 + 1 + 2 = 124 bytes, so the full base path is longer
  // than 100 bytes.
  dir.WriteFile(deep + ".dct", DctImage("北 1 5\n"));
  CUnknowWord recognizer;
  EXPECT_TRUE(recognizer.LoadRecognizer((dir.Folder() + deep).c_str(), 2));
  EXPECT_TRUE(recognizer.m_dict.HasWord(G("北"), 1));
}

namespace {

// Atoms: 始##始, 甲, 乙, 丙, 丁, 末##末. The place recognizer forced to see
// 丙丁 as a place (roles 1 and 3) offers it as the cell (3, 5).
struct PlaceSentence {
  CTempDir dir;
  CDictionary core;
  CUnknowWord recognizer;
  CSegGraph graph;
  CDynamicArray optimum{true};
  std::vector<SegmentedWord> list = WordList({kStart, "甲", "乙", "丙", "丁", kEnd});
  double dCost = 0.0;
  PlaceSentence() {
    // Each word has its role with frequency 1000 and role 99 with frequency 1, which forces 甲 and
    // 乙 to role 0, 丙 to role 1 and 丁 to role 3.
    dir.WriteFile("ns.dct", DctImage("甲 0 1000\n甲 99 1\n乙 0 1000\n乙 99 1\n丙 1 1000\n丙 99 1\n"
                                     "丁 3 1000\n丁 99 1\n"));
    recognizer.LoadRecognizer((dir.Folder() + "ns").c_str(), 2);
    graph.SplitAtoms(G(kStart + "甲乙丙丁" + kEnd));
    // The expected cell cost is the run weight term ln 1 = 0 plus the forced cost -ln 1001 of each
    // of 丙 and 丁, about -13.82.
    dCost = std::log(1.0) - 2 * std::log(1001.0);
  }
  void Recognize() { recognizer.RecognizeNames(list.data(), core, optimum, graph); }
  // Atoms are numbered 0 for 始##始 up to 5 for 末##末, so the cell (3, 5) covers 丙 and 丁.
  void Cell(double& value, int& tag) const { optimum.Get(3, 5, value, tag); }
};

}  // namespace

TEST(UnknowWord, NamesReplaceDearerCellsOnly) {
  const int n = 'n' * 256;
  struct Case {
    // The name cost is about -13.82. An old cost of 20.0 is dearer and gets replaced; -100.0 is
    // cheaper and stays.
    double dOld;  // 0: no cell
    bool bReplaced;
  } cases[] = {{0, true}, {20.0, true}, {-100.0, false}};
  for (const Case& c : cases) {
    PlaceSentence s;
    // A nonzero old value pre-fills the cell with the noun tag and the text "丙丁", so a replacement
    // can be told apart by its tag and cost.
    if (c.dOld != 0) s.optimum.Set(3, 5, c.dOld, n, G("丙丁").c_str());
    s.Recognize();
    double value = 0;
    int tag = 0;
    s.Cell(value, tag);
    EXPECT_NEAR(value, c.bReplaced ? s.dCost : c.dOld, 1e-9) << c.dOld;
    EXPECT_EQ(tag, c.bReplaced ? CUnknowWord::kPlaceTag : n) << c.dOld;
    // A new cell carries the marker word; an existing cell keeps its text.
    for (const MatrixCell* cell = s.optimum.m_pHead; cell; cell = cell->pNext)
      EXPECT_EQ(U(cell->pszWord), c.dOld == 0 ? "未##地" : "丙丁");
  }
}

// The short graph ends after 甲 at atom 1, while the place item runs to atom 5, so nothing may be
// written and the matrix stays empty.
TEST(UnknowWord, ItemsBeyondTheLastAtomAreSkipped) {
  PlaceSentence s;
  CSegGraph shortGraph;
  shortGraph.SplitAtoms(G(kStart + "甲"));
  CDynamicArray optimum{true};
  s.recognizer.RecognizeNames(s.list.data(), s.core, optimum, shortGraph);
  EXPECT_EQ(optimum.m_pHead, nullptr);
}
