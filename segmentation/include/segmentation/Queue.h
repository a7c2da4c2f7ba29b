#pragma once
// A list of (parent vertex, weight index, weight) elements kept ascending by
// weight, with a read cursor. The shortest-path search uses it for the
// candidates of one vertex, for the parent lists and for its walk's stack.

#include <cstdint>
#include <vector>

struct QueueEntry {
  int32_t nParent = 0;   // a vertex
  int32_t nIndex = 0;    // which of the parent's weights (always 0 here)
  double dWeight = 0.0;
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
  void ResetCursor() { m_nCursor = 0; }

  bool IsEmpty() const { return m_nCount == 0; }

  // Removes every element.
  void Clear();

 private:
  // Lists hold a few elements, so the first kInline live in the object and
  // only longer lists take memory of their own. The elements are stored from
  // the last to the first, so that pushing to the front appends.
  static constexpr int kInline = 4;

  QueueEntry* Entries() { return m_spill.empty() ? m_inline : m_spill.data(); }
  const QueueEntry* Entries() const { return m_spill.empty() ? m_inline : m_spill.data(); }
  // The element at position `i` from the front.
  const QueueEntry& At(int i) const { return Entries()[m_nCount - 1 - i]; }

  QueueEntry m_inline[kInline];
  std::vector<QueueEntry> m_spill;  // all elements once there are more than kInline
  int32_t m_nCount = 0;
  int32_t m_nCursor = 0;  // position from the front of the element ReadNext reads
};
