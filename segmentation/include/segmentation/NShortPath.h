#pragma once
// The tied cheapest paths through a bigram graph.
//
// The graph is a column-first CDynamicArray (not owned): cell (row a, column
// b, value c) is an edge a -> b of cost c between vertices numbered in text
// order, 0 the sentence start and n - 1 the sentence end, where n is the
// larger of m_nMaxCol + 1 and m_nMaxRow + 1.
//
// Path cost: the weight of a path is the sum of its edge costs, and
//   W(0) = 0,   W(v) = min over edges (u, v) with u reachable of W(u) + c(u, v);
// every u with W(u) + c(u, v) == W(v) exactly is a parent of v. The best
// paths are all chains of parents from n - 1 back to 0, at most kMaxPaths of
// them, the first following the lowest-numbered parent everywhere and later
// ones varying the choices nearest to vertex 0 first.

#include "segmentation/DynamicArray.h"
#include "segmentation/Queue.h"

#include <cstdint>
#include <vector>

class CNShortPath {
 public:
  // Prepares the search over `graph`, which must outlive this object.
  explicit CNShortPath(const CDynamicArray& graph);
  virtual ~CNShortPath();
  CNShortPath(const CNShortPath&) = delete;
  CNShortPath& operator=(const CNShortPath&) = delete;

  // Prepares a new search over the graph as it is now (after it was filled
  // again): n from the graph, no vertex reached. The memory of the earlier
  // search is reused.
  void Reset();

  // Computes the best weight and the tied parents of every vertex.
  void Compute();

  // Writes the tied best paths from vertex 0 to vertex n - 1 into `paths`
  // (resized to kMaxPaths): each the vertices in order followed by -1; the
  // unused ones hold -1 alone. A graph of fewer than two vertices gives the
  // single path 0, 1. Returns the number of paths, 0 when the end is
  // unreachable. Call Compute first.
  int GetBestPaths(std::vector<std::vector<int>>& paths);

  // The best weight of vertex `v` (kInfiniteValue when unreachable; 0 for 0).
  double Weight(uint32_t v) const { return v == 0 ? 0.0 : m_pWeights[v]; }

  int32_t m_nResultCount = 0;
  const CDynamicArray* m_pGraph;
  uint32_t m_nWeightsPerVertex = 1;
  uint32_t m_nVertexCount = 0;

 private:
  void ComputeVertex(uint32_t v, CQueue& candidates);
  void WalkPaths(int nEnd, std::vector<std::vector<int>>& paths);
  // Writes 0 and the vertices of `stack` from top to bottom as the next path;
  // returns false once kMaxPaths paths are written.
  bool WritePath(const std::vector<int>& stack, std::vector<std::vector<int>>& paths);

  std::vector<CQueue> m_pParents;  // per vertex, its tied parents in ascending order
  std::vector<double> m_pWeights;  // per vertex, its best weight
  // Per vertex, whether a path reaches it. Kept apart from the weight so that
  // long sentences whose path weight passes kInfiniteValue still segment.
  std::vector<char> m_bReached;
  CQueue m_candidates;      // the weights through the edges into one vertex
  std::vector<int> m_stack;  // the walk's vertices from the end towards vertex 0
};
