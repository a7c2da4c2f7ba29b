/*
 * Keeps entries in ascending weight order, with a new entry placed ahead of equal ones. They are
 * stored back to front, so the lightest entry is at the end of storage and Pop removes it there.
 * Entries live in an inline array until kInline are held, then move to a vector. A cursor lets
 * ReadNext walk the entries without removing them.
 */
#include "segmentation/Queue.h"

CQueue::~CQueue() = default;

void CQueue::Clear() {
  m_spill.clear();
  m_nCount = 0;
  m_nCursor = 0;
}

bool CQueue::Push(int nParent, int nIndex, double dWeight) {
  // Position from the front: after every element lighter than dWeight.
  int front = 0;
  while (front < m_nCount && At(front).dWeight < dWeight) ++front;
  // The push that would overflow the inline array copies its entries into the vector, which holds
  // every entry from then on.
  if (m_nCount == kInline && m_spill.empty()) m_spill.assign(m_inline, m_inline + kInline);
  if (!m_spill.empty()) m_spill.emplace_back();
  QueueEntry* entries = Entries();
  const int slot = m_nCount - front;  // stored index of the new element
  for (int k = m_nCount; k > slot; --k) entries[k] = entries[k - 1];
  entries[slot] = {nParent, nIndex, dWeight};
  ++m_nCount;
  // Example: with the cursor at position 2, a push at position 1 moves the cursor to 3, still on
  // the same entry.
  if (m_nCursor >= front) ++m_nCursor;  // the element at the cursor moved back by one
  return true;
}

bool CQueue::Pop(int& nParent, int& nIndex, double& dWeight) {
  if (!Top(nParent, nIndex, dWeight)) return false;
  --m_nCount;
  if (!m_spill.empty()) m_spill.pop_back();
  // Removing the front moves every position down by one, so the cursor stays on its entry.
  if (m_nCursor > 0) --m_nCursor;
  return true;
}

bool CQueue::Top(int& nParent, int& nIndex, double& dWeight) const {
  if (m_nCount == 0) return false;
  const QueueEntry& e = At(0);
  nParent = e.nParent;
  nIndex = e.nIndex;
  dWeight = e.dWeight;
  return true;
}

bool CQueue::ReadNext(int& nParent, int& nIndex, double& dWeight) {
  if (m_nCursor >= m_nCount) return false;
  const QueueEntry& e = At(m_nCursor++);
  nParent = e.nParent;
  nIndex = e.nIndex;
  dWeight = e.dWeight;
  return true;
}
