/*
 * Checks how CSegGraph::BuildWordNet cuts text into atoms, gives each atom a class, and fills
 * m_wordNet with a cell per atom plus a cell per dictionary word starting there, spanning from its
 * first atom's row to the column after its last atom. The helpers read the atoms, their classes
 * and the cells back in list order, with words in UTF-8, so each test compares whole sequences.
 */
#include "segmentation/SegGraph.h"

#include "SegTestSupport.h"
#include "segmentation/CharClass.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Markers with their tags and frequencies, the 年底 words for the rule after a number, 月份 for the
// month rule, and 和 with two tags.
const char* const kCore = R"(
始##始 1 5000
末##末 4 5000
年 q 300
年底 t 40
年底下 n 1
月 n 200
月份 n 90
中国 ns 300
中国人 n 50
人 n 500
和 c 400
和 p 200
)";

// One cell of the word net, as UTF-8.
struct Cell {
  int nRow;
  int nCol;
  std::string strWord;
  int nTag;
  double dValue;
  bool operator==(const Cell&) const = default;
};

// Lets gtest print a Cell when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Cell& c) {
  return out << "(" << c.nRow << "," << c.nCol << " " << c.strWord << " tag " << c.nTag << " value " << c.dValue << ")";
}

class SegGraphTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(LoadLines(m_core, kCore)); }

  // Builds the word net of the UTF-8 `text` between the two markers.
  void Build(const std::string& text) {
    // The markers make atom 0 and the last atom the start and end markers.
    m_graph->BuildWordNet(std::string(kStartMarker) + G(text) + std::string(kEndMarker), m_core);
  }
  std::vector<std::string> Atoms() const {
    std::vector<std::string> atoms;
    for (int i = 0; i < m_graph->m_nAtomCount; ++i) atoms.push_back(U(m_graph->Atom(i)));
    return atoms;
  }
  std::vector<int> Classes() const {
    return std::vector<int>(m_graph->m_nAtomType, m_graph->m_nAtomType + m_graph->m_nAtomCount);
  }
  std::vector<Cell> Cells() const {
    std::vector<Cell> cells;
    for (const MatrixCell* c = m_graph->m_wordNet.m_pHead; c != nullptr; c = c->pNext)
      cells.push_back({c->nRow, c->nCol, U(c->pszWord), c->nTag, c->dValue});
    return cells;
  }

  CDictionary m_core;
  std::unique_ptr<CSegGraph> m_graph = std::make_unique<CSegGraph>();
};

TEST_F(SegGraphTest, MarkersAlone) {
  Build("");
  EXPECT_EQ(Classes(), (std::vector<int>{kClassStartMarker, kClassEndMarker}));
  // A marker cell carries its dictionary tag, and its frequency as value.
  EXPECT_EQ(Cells(), (std::vector<Cell>{{0, 1, "始##始", 1, 5000}, {1, 2, "末##末", 4, 5000}}));
}

TEST_F(SegGraphTest, AtomsOfMixedText) {
  struct Case {
    std::string text;
    std::vector<std::string> atoms;  // without the markers
    std::vector<int> classes;
  };
  // A leading minus joins the digits but a plus does not; a period stays its own atom between
  // ASCII digits or after a letter, yet joins a following full-width digit.
  const std::vector<Case> cases = {
      {"他abc说", {"他", "abc", "说"}, {7, 5, 7}},
      {"-12", {"-12"}, {5}},
      {"+12", {"+", "12"}, {6, 5}},
      {"１２３个", {"１２３", "个"}, {9, 7}},
      {"ＡＢ１", {"ＡＢ", "１"}, {8, 9}},
      {"3.5", {"3", ".", "5"}, {5, 9, 5}},
      {".１", {".１"}, {9}},
      {"a.", {"a", "."}, {5, 6}},
      {"，⒈", {"，", "⒈"}, {6, 10}},
  };
  for (const Case& c : cases) {
    Build(c.text);
    std::vector<std::string> atoms = Atoms();
    std::vector<int> classes = Classes();
    // Guards the slicing below, which drops the two marker atoms.
    ASSERT_GE(atoms.size(), 2u) << c.text;
    EXPECT_EQ(std::vector<std::string>(atoms.begin() + 1, atoms.end() - 1), c.atoms) << c.text;
    EXPECT_EQ(std::vector<int>(classes.begin() + 1, classes.end() - 1), c.classes) << c.text;
  }
}

TEST_F(SegGraphTest, AtomCellsOfEachClass) {
  Build("他abc说-12１２ＡＢ，⒈");
  std::vector<Cell> cells = Cells();
  // Ten cells, one per atom with the markers: letter and number atoms get class words with negated
  // tag codes and value 0, 他, which is absent from the dictionary, gets tag 0 and value 0, and ，
  // gets the punctuation tag with kMarkerValue.
  ASSERT_EQ(cells.size(), 10u);
  EXPECT_EQ(cells[1], (Cell{1, 2, "他", 0, 0}));
  EXPECT_EQ(cells[2], (Cell{2, 3, "未##串", -kTagString, 0}));
  EXPECT_EQ(cells[4], (Cell{4, 5, "未##数", -kTagNumber, 0}));
  EXPECT_EQ(cells[5], (Cell{5, 6, "未##数", -kTagNumber, 0}));
  EXPECT_EQ(cells[6], (Cell{6, 7, "未##串", -kTagString, 0}));
  EXPECT_EQ(cells[7], (Cell{7, 8, "，", kTagPunctuation, kMarkerValue}));
  EXPECT_EQ(cells[8], (Cell{8, 9, "未##数", -kTagNumber, 0}));
  // Without markers, a two-byte character outside the block range forms a single atom whose cell
  // takes its class as tag and kMarkerValue as value.
  m_graph->BuildWordNet("\x81\x40", m_core);
  ASSERT_EQ(m_graph->m_nAtomCount, 1);
  EXPECT_EQ(m_graph->m_nAtomType[0], kClassOtherTwoByte);
  EXPECT_EQ(m_graph->m_wordNet.m_pHead->nTag, kClassOtherTwoByte);
  EXPECT_EQ(m_graph->m_wordNet.m_pHead->dValue, kMarkerValue);
}

TEST_F(SegGraphTest, DictionaryWords) {
  Build("中国人和");
  // 中 and 国 are not in the dictionary and keep tag 0, while 人 is and takes its tag and frequency;
  // 和 has two tags, so its cell gets tag 0 and value 400 + 200 = 600.
  EXPECT_EQ(Cells(), (std::vector<Cell>{{0, 1, "始##始", 1, 5000},
                                        {1, 2, "中", 0, 0},
                                        {1, 3, "中国", TagCode("ns"), 300},
                                        {1, 4, "中国人", TagCode("n"), 50},
                                        {2, 3, "国", 0, 0},
                                        {3, 4, "人", TagCode("n"), 500},
                                        {4, 5, "和", 0, 600},
                                        {5, 6, "末##末", 4, 5000}}));
}

TEST_F(SegGraphTest, YearEndAfterANumberIsNoWord) {
  Build("三年底下");
  std::vector<Cell> cells = Cells();
  // 年 keeps its cell; neither 年底 nor the longer 年底下 is considered.
  EXPECT_EQ(cells[2], (Cell{2, 3, "年", TagCode("q"), 300}));
  // The next cell starts at row 3, so no cell from row 2 spans more than 年.
  EXPECT_EQ(cells[3].nRow, 3);
  Build("年底下");
  EXPECT_EQ(Cells()[2], (Cell{1, 3, "年底", TagCode("t"), 40}));
  EXPECT_EQ(Cells()[3], (Cell{1, 4, "年底下", TagCode("n"), 1}));
}

TEST_F(SegGraphTest, MonthPortionIsOneCandidate) {
  Build("月份");
  // 月份 yields one two-atom cell that carries 月's word, tag and frequency, while the one-atom cell
  // of 月 has tag 0.
  EXPECT_EQ(Cells(), (std::vector<Cell>{{0, 1, "始##始", 1, 5000},
                                        {1, 2, "月", 0, 0},
                                        {1, 3, "月", TagCode("n"), 200},
                                        {2, 3, "份", 0, 0},
                                        {3, 4, "末##末", 4, 5000}}));
}

TEST_F(SegGraphTest, OverlongInputStaysWithinTheBuffers) {
  // A run of 250 letters becomes atoms of at most 99 bytes.
  Build(std::string(250, 'a'));
  // 99 + 99 + 52 = 250.
  EXPECT_EQ(Atoms(), (std::vector<std::string>{"始##始", std::string(99, 'a'), std::string(99, 'a'),
                                               std::string(52, 'a'), "末##末"}));
  // 3000 characters: the atoms stop below the limit and keep the end marker.
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "人";
  Build(text);
  EXPECT_EQ(m_graph->m_nAtomCount, kMaxAtoms - 1);
  EXPECT_EQ(U(m_graph->Atom(m_graph->m_nAtomCount - 1)), "末##末");
  EXPECT_EQ(m_graph->Atom(m_graph->m_nAtomCount), "");
  // A dictionary word longer than a word buffer gives no candidate.
  std::string longWord;
  for (int i = 0; i < 60; ++i) longWord += "人";
  CDictionary core;
  ASSERT_TRUE(LoadLines(core, longWord + " n 5\n人 n 9\n"));
  // 60 characters make a 120-byte word.
  m_graph->BuildWordNet(G(longWord), core);
  for (const MatrixCell* c = m_graph->m_wordNet.m_pHead; c != nullptr; c = c->pNext)
    EXPECT_LT(c->nWordLength, kMaxWordBytes);
}

}  // namespace
