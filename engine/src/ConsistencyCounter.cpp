/*
 * Routes each pass to the counter that the pass's conflict limit calls for, and keeps the reduct
 * list itself so that a counter created in a later pass can be filled with every candidate added
 * before it.
 */
#include "ConsistencyCounter.h"

CConsistencyCounter::CConsistencyCounter(const CDecisionTable& table) : m_table(table), m_limit(table) {}

void CConsistencyCounter::BeginPass(uint32_t nSize) {
  m_nLimit = m_limit.MaxConflictDifference(nSize);
  if (m_nLimit >= 1) {
    // The pair counter is created at most once and then kept for every later pass, and the
    // partition is released because it is no longer asked.
    if (!m_pairs) {
      m_pairs.emplace(m_table, m_vecReduct);
      m_partition.reset();
    }
    m_pairs->BeginPass(static_cast<uint32_t>(m_nLimit));
  } else if (m_nLimit == 0 && !m_partition) {
    m_partition.emplace(m_table);
    for (uint32_t p : m_vecReduct) m_partition->Add(p);
  }
}

uint32_t CConsistencyCounter::CountConsistent(uint32_t p) {
  // With k < 0 no two documents can conflict, so every document is consistent.
  if (m_nLimit < 0) return m_table.DocumentCount();
  return m_pairs ? m_pairs->CountConsistent(p) : m_partition->CountConsistent(p);
}

void CConsistencyCounter::Add(uint32_t p) {
  m_vecReduct.push_back(p);
  if (m_pairs)
    m_pairs->Add(p);
  else if (m_partition)
    m_partition->Add(p);
}
