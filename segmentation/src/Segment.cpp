#include "segmentation/Segment.h"

#include "segmentation/NShortPath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The denominator of the unigram term: T + 80000.
constexpr double kUnigramTotal = 2159997.0;

std::string_view CellWord(const MatrixCell& cell) {
  return cell.pszWord != nullptr ? std::string_view(cell.pszWord, static_cast<size_t>(cell.nWordLength))
                                 : std::string_view();
}

}  // namespace

double BigramCost(double dFa, double dFab, double dSmoothing) {
  const double floor = 1.0 / kMarkerValue;
  const double pairWeight = 1.0 - floor;
  return -std::log(dSmoothing * (dFa + 1) / kUnigramTotal +
                   (1 - dSmoothing) * (pairWeight * dFab / (dFa + 1) + floor));
}

CSegment::CSegment() : m_pathSearch(m_bigramGraph) {
  for (auto& list : m_pWordLists) {
    list = std::make_unique<SegmentedWord[]>(kMaxListWords);
    list[0].nTag = -1;
  }
}

CSegment::~CSegment() = default;

bool CSegment::BuildBigramGraph(const CDictionary& bigram, const CDictionary& core, const CDynamicArray& words,
                                CDynamicArray& graph, double dSmoothing) {
  graph.Clear();
  std::vector<const MatrixCell*>& cells = m_cells;
  cells.clear();
  m_pNodeKeys.clear();
  for (const MatrixCell* cell = words.m_pHead; cell != nullptr; cell = cell->pNext) {
    cells.push_back(cell);
    m_pNodeKeys.push_back(cell->nRow * kMaxAtoms + cell->nCol);
  }
  m_nNodeCount = static_cast<int32_t>(cells.size());
  std::vector<BigramEdge>& edges = m_edges;
  edges.clear();
  bool bChain = true;  // no word is followed by two words
  for (size_t ia = 0; ia < cells.size(); ++ia) {
    const MatrixCell& a = *cells[ia];
    // The cells that begin where a ends: the row a.nCol, contiguous in the row-first list.
    auto first = std::lower_bound(m_pNodeKeys.begin(), m_pNodeKeys.end(), a.nCol * kMaxAtoms);
    for (size_t ib = static_cast<size_t>(first - m_pNodeKeys.begin()); ib < cells.size() && cells[ib]->nRow == a.nCol;
         ++ib) {
      bChain = bChain && (edges.empty() || edges.back().nFrom != ia);
      edges.push_back({static_cast<uint32_t>(ia), static_cast<uint32_t>(ib), 0.0, a.nTag});
    }
  }
  // Through a graph in which no word is followed by two words there is one
  // path at most, whatever the costs; otherwise every edge gets its cost.
  if (!bChain) AddBigramCosts(bigram, core, dSmoothing);
  // When the words follow each other one by one from the first to the last,
  // that is the one path, which the search need not find.
  m_bOnePath = cells.size() >= 2 && edges.size() == cells.size() - 1;
  for (size_t e = 0; m_bOnePath && e < edges.size(); ++e) m_bOnePath = edges[e].nFrom == e && edges[e].nTo == e + 1;
  if (m_bOnePath) return true;
  // Stored in the graph's own column-first order, so that every cell appends.
  std::sort(edges.begin(), edges.end(), [](const BigramEdge& x, const BigramEdge& y) {
    return x.nTo != y.nTo ? x.nTo < y.nTo : x.nFrom < y.nFrom;
  });
  for (const BigramEdge& edge : edges) graph.Set(edge.nFrom, edge.nTo, edge.dCost, edge.nTag, nullptr);
  return true;
}

void CSegment::AddBigramCosts(const CDictionary& bigram, const CDictionary& core, double dSmoothing) {
  m_pairStarts.resize(m_cells.size());
  m_pairQueries.resize(m_edges.size());
  for (size_t e = 0; e < m_edges.size(); ++e) {
    const BigramEdge& edge = m_edges[e];
    if (e == 0 || m_edges[e - 1].nFrom != edge.nFrom) m_pairStarts[edge.nFrom] = bigram.StartPair(CellWord(*m_cells[edge.nFrom]));
    m_pairQueries[e] = {&m_pairStarts[edge.nFrom], CellWord(*m_cells[edge.nTo])};
  }
  bigram.GetPairFrequencies(m_pairQueries, kTagBigramCount);
  double fa = 0;
  for (size_t e = 0; e < m_edges.size(); ++e) {
    BigramEdge& edge = m_edges[e];
    const MatrixCell& a = *m_cells[edge.nFrom];
    if (e == 0 || m_edges[e - 1].nFrom != edge.nFrom)
      fa = a.nTag >= 0 ? a.dValue : core.GetWordFrequency(CellWord(a), kTagClassWordCount);
    edge.dCost = BigramCost(fa, static_cast<uint32_t>(m_pairQueries[e].nFrequency), dSmoothing);
    if (a.nTag < 0) edge.dCost += a.dValue;
  }
}

void CSegment::FindPaths() {
  if (m_bOnePath) {
    m_paths.resize(kMaxPaths);
    for (std::vector<int>& path : m_paths) path.assign(1, -1);
    m_paths[0].resize(static_cast<size_t>(m_nNodeCount) + 1);
    for (int v = 0; v < m_nNodeCount; ++v) m_paths[0][static_cast<size_t>(v)] = v;
    m_paths[0].back() = -1;
    m_nListCount = 1;
    return;
  }
  m_pathSearch.Reset();
  m_pathSearch.Compute();
  m_nListCount = m_pathSearch.GetBestPaths(m_paths);
}

// The boundaries take the place of the vertices: boundary t is the row of
// vertex t's cell, so it is written after vertex t has been read.
bool CSegment::MapPathToAtoms(std::vector<int>& path) const {
  if (m_pNodeKeys.empty()) return false;
  size_t n = 0;
  while (n < path.size() && path[n] >= 0) {
    if (path[n] >= m_nNodeCount) return false;
    ++n;
  }
  if (n == 0) return false;
  const int last = m_pNodeKeys[static_cast<size_t>(path[n - 1])] % kMaxAtoms;
  for (size_t t = 0; t < n; ++t) path[t] = m_pNodeKeys[static_cast<size_t>(path[t])] / kMaxAtoms;
  path.resize(n);
  path.push_back(last);
  path.push_back(-1);
  return true;
}

void CSegment::MakeLists(std::vector<std::vector<int>>& paths) {
  for (int k = 0; k < m_nListCount; ++k) {
    if (MapPathToAtoms(paths[static_cast<size_t>(k)])) {
      MakeWordList(paths, k);
    } else {
      m_pWordLists[k][0] = SegmentedWord{};
      m_pWordLists[k][0].nTag = -1;
    }
  }
}

bool CSegment::SegmentFirstPass(std::string_view sentence, const CDictionary& core, const CDictionary& bigram,
                                double dSmoothing) {
  m_sentenceGraph.BuildWordNet(sentence, core);
  BuildBigramGraph(bigram, core, m_sentenceGraph.m_wordNet, m_bigramGraph, dSmoothing);
  FindPaths();
  m_optimumNet.Clear();
  MakeLists(m_paths);
  return true;
}

bool CSegment::SegmentSecondPass(const CDictionary& bigram, const CDictionary& core, double dSmoothing) {
  BuildBigramGraph(bigram, core, m_optimumNet, m_bigramGraph, dSmoothing);
  FindPaths();
  m_optimumNet.CopyTo(m_sentenceGraph.m_wordNet);
  m_optimumNet.Clear();
  MakeLists(m_paths);
  return true;
}
