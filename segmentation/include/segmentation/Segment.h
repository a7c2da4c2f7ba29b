#pragma once
// Bigram segmentation of one sentence ("始##始" + Chinese text + "末##末").
//
// The first pass builds the word net over the sentence's atoms, turns it into
// a bigram graph whose vertices are the word net's cells, takes every tied
// cheapest path (at most kMaxPaths) and makes each a word list in which
// numbers, dates and times are merged into single words. All those words are
// gathered in the optimum graph, to which name recognizers may add words; the
// second pass repeats the path search over the optimum graph and refills the
// word lists.
//
// Bigram cost of word b directly after word a, with smoothing weight s,
// T = 2079997 and Fa the frequency of a (its cell value, or for a class word
// its core count under tag 2), Fab the pair count of "a@b" under tag 3 in the
// word-pair dictionary:
//   cost(a, b) = -ln( s (Fa + 1) / (T + 80000)
//                     + (1 - s) ((1 - 1/T) Fab / (Fa + 1) + 1/T) )
// plus a's own value when a is a class word (negative tag).

#include "segmentation/Dictionary.h"
#include "segmentation/DynamicArray.h"
#include "segmentation/NShortPath.h"
#include "segmentation/SegConstants.h"
#include "segmentation/SegGraph.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One word of a word list. A list ends with an entry whose word is empty and
// whose tag is -1; its first entry is the start marker, the last before the
// end entry the end marker.
struct SegmentedWord {
  char sWord[kMaxWordBytes] = {};  // the word's text, NUL-terminated
  int32_t nTag = 0;                // its tag code
  double dValue = 0.0;             // its value (frequency; 0 for merged numbers and times)
};

// Copies `text` into `entry.sWord`, cut at a character boundary when it does
// not fit.
void SetWordText(SegmentedWord& entry, std::string_view text);

// Whether the number `w`, followed by "年", is a year.
bool IsYearText(std::string_view w);

// The bigram cost of the formula above for Fa = `dFa`, Fab = `dFab`.
double BigramCost(double dFa, double dFab, double dSmoothing);

class CSegment {
 public:
  CSegment();
  virtual ~CSegment();
  CSegment(const CSegment&) = delete;
  CSegment& operator=(const CSegment&) = delete;

  // First segmentation of `sentence`. Afterwards m_nListCount lists are
  // filled, m_optimumNet holds their words and m_sentenceGraph the atoms and
  // the word net. Returns true; a sentence whose end no path reaches leaves
  // m_nListCount 0.
  bool SegmentFirstPass(std::string_view sentence, const CDictionary& core, const CDictionary& bigram,
                        double dSmoothing);

  // Second segmentation over m_optimumNet (after the recognizers added their
  // words). Afterwards the word net holds the optimum graph it used, and the
  // optimum graph and the lists the new result. Returns true.
  bool SegmentSecondPass(const CDictionary& bigram, const CDictionary& core, double dSmoothing);

  // The word list `k` (0 .. kMaxPaths - 1), kMaxListWords entries.
  SegmentedWord* List(int k) { return m_pWordLists[k].get(); }
  const SegmentedWord* List(int k) const { return m_pWordLists[k].get(); }

  std::unique_ptr<SegmentedWord[]> m_pWordLists[kMaxPaths];
  int32_t m_nListCount = 0;
  CDynamicArray m_optimumNet{true};
  CSegGraph m_sentenceGraph;
  std::vector<int> m_pNodeKeys;  // row * kMaxAtoms + column of every cell of the last graph, ascending
  int32_t m_nNodeCount = 0;

 private:
  // Clears the column-first `graph` and fills it with the bigram cost of every pair of
  // adjacent cells of the row-first `words`, and the node keys. Returns true.
  bool BuildBigramGraph(const CDictionary& bigram, const CDictionary& core, const CDynamicArray& words,
                        CDynamicArray& graph, double dSmoothing);
  // Gives every edge of m_edges its bigram cost.
  void AddBigramCosts(const CDictionary& bigram, const CDictionary& core, double dSmoothing);
  // Runs the path search on the bigram graph (or takes its one path); sets
  // m_nListCount and m_paths.
  void FindPaths();
  // Makes word list k of every path k < m_nListCount.
  void MakeLists(std::vector<std::vector<int>>& paths);
  // Turns a path of vertices into atom boundaries; false without node keys.
  bool MapPathToAtoms(std::vector<int>& path) const;
  // Fills list k from the atom boundaries `paths[k]`. Returns true.
  bool MakeWordList(const std::vector<std::vector<int>>& paths, int k);

  class CWordListBuilder;

  // One edge of a bigram graph before it is stored.
  struct BigramEdge {
    uint32_t nFrom;
    uint32_t nTo;
    double dCost;
    int nTag;
  };

  // Working state of a pass, kept from sentence to sentence for its memory.
  CDynamicArray m_bigramGraph{false};  // the bigram graph of the current pass
  CNShortPath m_pathSearch;           // the path search over m_bigramGraph
  bool m_bOnePath = false;            // the graph is one chain of all its words: no search needed
  std::vector<std::vector<int>> m_paths;  // the best paths, then their atom boundaries
  std::vector<const MatrixCell*> m_cells;  // the cells of the graph the bigram graph is built from
  std::vector<BigramEdge> m_edges;
  std::vector<CDictionary::PairStart> m_pairStarts;  // per cell, as the first word of its pairs
  std::vector<CDictionary::PairQuery> m_pairQueries;  // per edge
};
