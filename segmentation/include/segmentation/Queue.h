#pragma once
// A list of (parent vertex, weight index, weight) elements kept ascending by
// weight, with a read cursor. The shortest-path search uses it for the
// candidates of one vertex, for the parent lists and for its walk's stack.

#include <cstdint>

struct QueueEntry {
  int32_t nParent = 0;   // a vertex
  int32_t nIndex = 0;    // which of the parent's weights (always 0 here)
  double dWeight = 0.0;
  QueueEntry* pNext = nullptr;
};

class CQueue {
 public:
  CQueue() = default;
  virtual ~CQueue();
  CQueue(const CQueue&) = delete;
  CQueue& operator=(const CQueue&) = delete;

  // Inserts before the first element whose weight is greater than or equal
  // to `dWeight` (so before equal ones; weight 0 throughout makes a stack).
  // Returns true.
  bool Push(int nParent, int nIndex, double dWeight);

  // Removes the first element into the outputs; false when empty.
  bool Pop(int& nParent, int& nIndex, double& dWeight);

  // Reads the first element without removing it; false when empty.
  bool Top(int& nParent, int& nIndex, double& dWeight) const;

  // Reads the element at the cursor and moves the cursor to the next one;
  // false when the cursor is past the last element.
  bool ReadNext(int& nParent, int& nIndex, double& dWeight);

  // Puts the cursor on the first element.
  void ResetCursor() { m_pCursor = m_pHead; }

  bool IsEmpty() const { return m_pHead == nullptr; }

  // Frees every element.
  void Clear();

  QueueEntry* m_pHead = nullptr;
  QueueEntry* m_pCursor = nullptr;
};
