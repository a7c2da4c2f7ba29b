#include "segmentation/Queue.h"

CQueue::~CQueue() { Clear(); }

void CQueue::Clear() {
  while (m_pHead != nullptr) {
    QueueEntry* next = m_pHead->pNext;
    delete m_pHead;
    m_pHead = next;
  }
  m_pCursor = nullptr;
}

bool CQueue::Push(int nParent, int nIndex, double dWeight) {
  QueueEntry** link = &m_pHead;
  while (*link != nullptr && (*link)->dWeight < dWeight) link = &(*link)->pNext;
  QueueEntry* entry = new QueueEntry;
  entry->nParent = nParent;
  entry->nIndex = nIndex;
  entry->dWeight = dWeight;
  entry->pNext = *link;
  *link = entry;
  return true;
}

bool CQueue::Pop(int& nParent, int& nIndex, double& dWeight) {
  if (!Top(nParent, nIndex, dWeight)) return false;
  QueueEntry* first = m_pHead;
  if (m_pCursor == first) m_pCursor = first->pNext;
  m_pHead = first->pNext;
  delete first;
  return true;
}

bool CQueue::Top(int& nParent, int& nIndex, double& dWeight) const {
  if (m_pHead == nullptr) return false;
  nParent = m_pHead->nParent;
  nIndex = m_pHead->nIndex;
  dWeight = m_pHead->dWeight;
  return true;
}

bool CQueue::ReadNext(int& nParent, int& nIndex, double& dWeight) {
  if (m_pCursor == nullptr) return false;
  nParent = m_pCursor->nParent;
  nIndex = m_pCursor->nIndex;
  dWeight = m_pCursor->dWeight;
  m_pCursor = m_pCursor->pNext;
  return true;
}
