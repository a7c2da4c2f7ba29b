#pragma once
// Consistency counts once a conflict admits differences (k >= 1). Under the
// reduct R with candidate a appended, documents u and v of categories
// cu < cv conflict when they differ on fewer than k attributes of R, or on
// exactly k and agree on a. So a pass needs, for every document u, whether
// some v differs from it on fewer than k (u then conflicts whatever the
// candidate), and otherwise the documents v that differ on exactly k, its
// partners: u is consistent under a when every partner differs from u on a.
//
// No pair is kept from one pass to the next: each pass finds the close
// pairs again, document by document, in memory linear in the table.
// - Two documents within k differences on R agree on every attribute of at
//   least one of k + 1 disjoint parts of R, so a document is compared only
//   with the documents that share its block in some part (equal values on
//   the part's attributes), each pair in the first part they agree on.
//   Where the blocks ask for as many comparisons as there are pairs, every
//   pair is compared instead.
// - Differences only grow with R: a document found with no document of a
//   higher category within k keeps k + 1 as a bound, and is not looked at
//   again until the passes' k reaches it.
// - The documents' values on R are compared as bits (CBitRows).

#include <cstdint>
#include <vector>

#include "BitRows.h"
#include "DecisionTable.h"

class CPairCounter {
 public:
  // Starts with the candidates `reduct` as the reduct.
  CPairCounter(const CDecisionTable& table, std::vector<uint32_t> reduct);

  // Finds the pairs within k = `nLimit` differences on the reduct (k >= 1).
  void BeginPass(uint32_t nLimit);
  // Number of documents consistent under the reduct with candidate p appended.
  uint32_t CountConsistent(uint32_t p) const;
  // Candidate p joins the reduct.
  void Add(uint32_t p) { m_vecReduct.push_back(p); }

 private:
  // The documents grouped by their values on one part of the reduct.
  struct Part {
    std::vector<uint32_t> vecOrder;                    // block after block, each ascending
    std::vector<uint32_t> vecBlockBegin, vecBlockEnd;  // per document: its block in vecOrder
  };

  // k + 1 parts when they save comparisons, otherwise one block of all documents.
  void ChooseParts(const CBitRows& rows, uint32_t nLimit);
  Part GroupByPart(const CBitRows& rows, uint32_t nPart) const;
  Part OneBlock() const;
  // Pairs of documents of different categories within the blocks of `part`.
  uint64_t PairsWithin(const Part& part) const;

  // Settles document u, or lists its partners among the documents of a
  // higher category.
  void JudgeDocument(const CBitRows& rows, uint32_t u, uint32_t nLimit);
  // Counts the candidates on which every partner differs from u.
  void CountTellingCandidates(uint32_t u);

  const CDecisionTable& m_table;
  std::vector<uint32_t> m_vecReduct;
  // Per document: every document of a higher category differs from it on at
  // least this many attributes of the reduct.
  std::vector<uint32_t> m_vecBound;

  // The pass's parts, and per bit of the reduct's rows the bit of its part
  // (0 with one block).
  std::vector<Part> m_vecParts;
  std::vector<uint32_t> m_vecPartOfBit;

  // Of the pass: documents in conflict whatever the candidate, documents
  // with partners, and per candidate those of them it tells apart from all
  // their partners.
  uint32_t m_nSettled = 0;
  uint32_t m_nPaired = 0;
  std::vector<uint32_t> m_vecTold;

  // Scratch of one document.
  std::vector<uint32_t> m_vecPartners;
  std::vector<uint32_t> m_vecValue;  // per candidate: its value in the document
  std::vector<uint32_t> m_vecHeld;   // per candidate: partners holding it
  std::vector<uint32_t> m_vecSame;   // per candidate: partners holding the document's value
  std::vector<uint32_t> m_vecTouched;
};
