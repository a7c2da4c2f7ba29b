// Working-set selection. With g_j = y_j lin_j - 1 the gradient of the dual
// objective, the first direction takes the largest y_j g_j among examples
// whose multiplier may move against y_j, the second the largest -y_j g_j
// among those that may move with y_j; half of the new members come from each.

#include "Selection.h"

#include "Decomposition.h"
#include "KernelCache.h"

namespace svm_internal {

void KeepLargestIndices(const double* pCriterion, int r, int32_t* pIndex, int n) {
  int nLength = 0;
  for (int i = 0; i < r && i < n; ++i) {
    int j = nLength++;
    while (j > 0 && pCriterion[pIndex[j - 1]] < pCriterion[i]) {
      pIndex[j] = pIndex[j - 1];
      --j;
    }
    pIndex[j] = i;
  }
  for (int i = n; i < r; ++i) {
    if (!(pCriterion[i] > pCriterion[pIndex[n - 1]])) continue;
    int j = n - 1;
    while (j > 0 && pCriterion[pIndex[j - 1]] < pCriterion[i]) {
      pIndex[j] = pIndex[j - 1];
      --j;
    }
    pIndex[j] = i;
  }
}

namespace {

enum class Direction { kAgainstLabel, kWithLabel };

// Whether example j may be a candidate of `dir`; bFromCache also requires a cached row.
bool IsCandidate(const TrainingRun& run, const DecompositionBuffers& work, int j, Direction dir, bool bFromCache) {
  const int y = run.pLabels[j];
  if (run.inconsistent[static_cast<size_t>(j)] || y == 0 || work.chosen[static_cast<size_t>(j)]) return false;
  if (bFromCache && run.pCache->pExampleSlot[static_cast<size_t>(j)] == -1) return false;
  const double a = run.alpha[static_cast<size_t>(j)], dEpsA = run.learn.dBoundTolerance;
  const bool atLow = a <= dEpsA, atUp = a >= run.learn.pCosts[static_cast<size_t>(j)] - dEpsA;
  if (dir == Direction::kAgainstLabel) return !((atLow && y == 1) || (atUp && y == -1));
  return !((atLow && y == -1) || (atUp && y == 1));
}

double Criterion(const TrainingRun& run, int j, Direction dir, bool bFromCache) {
  const double y = run.pLabels[j], lin = run.lin[static_cast<size_t>(j)];
  if (bFromCache) {
    const double g = y * (y * lin - 1.0);
    return dir == Direction::kAgainstLabel ? g : -g;
  }
  return dir == Direction::kAgainstLabel ? lin - y : y - lin;
}

// Appends up to nLimit - nTaken (and at most nHalf) candidates of one
// direction to the working set; returns the new count taken in this call.
int TakeDirection(TrainingRun& run, DecompositionBuffers& work, Direction dir, bool bFromCache, int nHalf,
                  int nLimit, int nTaken, int nEnd) {
  int nCandidates = 0;
  for (const int32_t* p = work.activeList.data(); *p >= 0; ++p) {
    if (!IsCandidate(run, work, *p, dir, bFromCache)) continue;
    work.keys[static_cast<size_t>(nCandidates)] = *p;
    work.criterion[static_cast<size_t>(nCandidates)] = Criterion(run, *p, dir, bFromCache);
    ++nCandidates;
  }
  KeepLargestIndices(work.criterion.data(), nCandidates, work.selected.data(), nHalf);
  for (int k = 0; nTaken < nLimit && k < nHalf && k < nCandidates; ++k) {
    const int i = work.keys[static_cast<size_t>(work.selected[static_cast<size_t>(k)])];
    work.chosen[static_cast<size_t>(i)] = 1;
    work.workingSet[static_cast<size_t>(nEnd + nTaken)] = i;
    ++nTaken;
    if (run.pCache) {
      const int nSlot = run.pCache->pExampleSlot[static_cast<size_t>(i)];
      if (nSlot != -1) run.pCache->pSlotTime[static_cast<size_t>(nSlot)] = run.pCache->nClock;
    }
  }
  return nTaken;
}

int Select(TrainingRun& run, DecompositionBuffers& work, int nWanted, bool bFromCache) {
  int nEnd = 0;
  while (work.workingSet[static_cast<size_t>(nEnd)] >= 0) ++nEnd;
  const int nHalf = nWanted / 2;
  if (nHalf < 1) {
    work.workingSet[static_cast<size_t>(nEnd)] = -1;
    return 0;
  }
  int nTaken = TakeDirection(run, work, Direction::kAgainstLabel, bFromCache, nHalf, nHalf, 0, nEnd);
  nTaken = TakeDirection(run, work, Direction::kWithLabel, bFromCache, nHalf, nWanted, nTaken, nEnd);
  work.workingSet[static_cast<size_t>(nEnd + nTaken)] = -1;
  return nTaken;
}

}  // namespace

int CDecomposition::SelectBySteepestGradient(int nWanted) { return Select(m_run, m_work, nWanted, false); }

int CDecomposition::SelectFromCache(int nWanted) { return Select(m_run, m_work, nWanted, true); }

}  // namespace svm_internal
