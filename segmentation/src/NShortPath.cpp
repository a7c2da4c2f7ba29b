#include "segmentation/NShortPath.h"

#include "segmentation/SegConstants.h"

#include <algorithm>

CNShortPath::CNShortPath(const CDynamicArray& graph) : m_pGraph(&graph) { Reset(); }

void CNShortPath::Reset() {
  m_nResultCount = 0;
  m_nVertexCount = std::max(m_pGraph->m_nMaxCol, m_pGraph->m_nMaxRow) + 1;
  if (m_pParents.size() < m_nVertexCount) m_pParents = std::vector<CQueue>(m_nVertexCount);
  for (uint32_t v = 0; v < m_nVertexCount; ++v) m_pParents[v].Clear();
  m_pWeights.assign(m_nVertexCount, kInfiniteValue);
  m_bReached.assign(m_nVertexCount, 0);
  m_bReached[0] = 1;
}

CNShortPath::~CNShortPath() = default;

// `candidates` holds the weights through every edge into v, ascending, a new
// candidate before equal ones. The first fixes W(v); the following equal ones
// are the other parents. Pushing each to the front of the parent queue lists
// the parents in ascending vertex order.
void CNShortPath::ComputeVertex(uint32_t v, CQueue& candidates) {
  int parent = 0, index = 0;
  double weight = 0;
  m_pWeights[v] = kInfiniteValue;
  if (!candidates.Pop(parent, index, weight)) return;
  m_pWeights[v] = weight;
  m_bReached[v] = 1;
  m_pParents[v].Push(parent, index, 0);
  double best = weight;
  while (candidates.Pop(parent, index, weight) && weight == best) m_pParents[v].Push(parent, index, 0);
  candidates.Clear();
}

void CNShortPath::Compute() {
  if (m_nVertexCount < 2) return;
  // The cells of a column-first list come column by column, so one walk
  // visits the edges into every vertex in ascending order.
  const MatrixCell* cell = m_pGraph->m_pHead;
  for (uint32_t v = 1; v < m_nVertexCount; ++v) {
    CQueue& candidates = m_candidates;
    candidates.Clear();
    while (cell != nullptr && static_cast<uint32_t>(cell->nCol) < v) cell = cell->pNext;
    for (; cell != nullptr && static_cast<uint32_t>(cell->nCol) == v; cell = cell->pNext) {
      uint32_t from = static_cast<uint32_t>(cell->nRow);
      if (from == 0) {
        candidates.Push(0, 0, cell->dValue);
      } else if (from < m_nVertexCount && m_bReached[from]) {
        candidates.Push(static_cast<int>(from), 0, m_pWeights[from] + cell->dValue);
      }
    }
    ComputeVertex(v, candidates);
  }
}

int CNShortPath::GetBestPaths(std::vector<std::vector<int>>& paths) {
  paths.resize(kMaxPaths);
  for (std::vector<int>& path : paths) path.assign(1, -1);
  m_nResultCount = 0;
  if (m_nVertexCount < 2) {
    paths[0].assign({0, 1, -1});
    m_nResultCount = 1;
    return 1;
  }
  if (m_bReached[m_nVertexCount - 1]) WalkPaths(static_cast<int>(m_nVertexCount - 1), paths);
  return m_nResultCount;
}

bool CNShortPath::WritePath(const std::vector<int>& stack, std::vector<std::vector<int>>& paths) {
  std::vector<int>& path = paths[m_nResultCount];
  path.assign(1, 0);
  path.insert(path.end(), stack.rbegin(), stack.rend());
  path.push_back(-1);
  return ++m_nResultCount < kMaxPaths;
}

// Depth-first over the parent queues: descend along first parents down to
// vertex 0, write the path, then backtrack to the deepest vertex that still
// has an untried parent.
void CNShortPath::WalkPaths(int nEnd, std::vector<std::vector<int>>& paths) {
  if (m_nResultCount >= kMaxPaths) return;
  std::vector<int>& stack = m_stack;
  stack.assign(1, nEnd);
  int parent = 0, index = 0;
  double weight = 0;
  bool descend = true;
  while (!stack.empty()) {
    if (descend) {
      CQueue& parents = m_pParents[stack.back()];
      parents.ResetCursor();
      if (!parents.ReadNext(parent, index, weight)) {
        stack.pop_back();  // no parent: cannot happen for a reached vertex
        descend = false;
        continue;
      }
      if (parent != 0) {
        stack.push_back(parent);
        continue;
      }
      if (!WritePath(stack, paths)) return;
      descend = false;
    }
    if (!m_pParents[stack.back()].ReadNext(parent, index, weight)) {
      stack.pop_back();
    } else if (parent == 0) {
      if (!WritePath(stack, paths)) return;
    } else {
      stack.push_back(parent);
      descend = true;
    }
  }
}
