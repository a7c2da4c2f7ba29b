#pragma once
// Consistency counts while a conflict means "equal on every attribute of the
// list": the documents are partitioned into blocks of equal values on the
// reduct. Appending candidate a splits a block into its documents without a
// and one part per value of a; a document is consistent when no document of
// a higher category shares its part, and as the documents of a part ascend
// by category, the consistent ones are those of the part's highest category.
// Only the blocks holding a change, so counting a costs the length of its
// column. A block of one category stays consistent under every refinement:
// its documents leave the working columns.

#include <cstdint>
#include <span>
#include <vector>

#include "DecisionTable.h"

class CPartitionCounter {
 public:
  // Starts with one block of all documents (an empty reduct).
  explicit CPartitionCounter(const CDecisionTable& table);

  // Number of documents consistent under the reduct with candidate p appended.
  uint32_t CountConsistent(uint32_t p);
  // Refines the blocks by candidate p, which joins the reduct.
  void Add(uint32_t p);

 private:
  struct CategoryRun {
    uint32_t nCategory;
    uint32_t nCount;
  };
  struct Block {
    std::vector<uint32_t> vecMembers;  // ascending
    std::vector<CategoryRun> vecRuns;  // members per category, ascending
    uint32_t nConsistent = 0;          // members of the last run
  };

  // Members of block b in category `nCategory`.
  static uint32_t MembersInCategory(const Block& b, uint32_t nCategory);
  // Cells of `cells` (ascending) whose document is in category `nCategory`.
  uint32_t CountInCategory(std::span<const TableCell> cells, uint32_t nCategory) const;
  // Cells of `cells` in the category of the last one.
  uint32_t TopCategoryCount(std::span<const TableCell> cells) const;
  // Consistent documents of block b once the documents `cells` of it (those
  // holding the candidate, ascending) are split off by value.
  uint32_t ConsistentAfterSplit(const Block& b, std::span<const TableCell> cells);
  // Calls `part` with each run of `cells` (ascending) that holds one value,
  // in ascending order.
  template <class Part>
  void ForEachValue(std::span<const TableCell> cells, Part part);
  // Gathers the working column of p block by block (each part ascending)
  // into m_vecGrouped, listing the blocks in m_vecTouched.
  void GroupByBlock(uint32_t p);
  std::span<const TableCell> GroupOf(uint32_t b) const;
  uint32_t NewBlock(std::vector<uint32_t> members);
  // Makes `members` (ascending) block b, counting its consistent documents
  // and leaving its documents active when it holds two categories.
  void SetMembers(uint32_t b, std::vector<uint32_t> members);
  // Drops the documents of single-category blocks from the working columns.
  void Compact();

  const CDecisionTable& m_table;
  std::vector<Block> m_vecBlocks;
  std::vector<uint32_t> m_vecBlockOf;  // per document
  std::vector<bool> m_vecActive;       // per document: its block holds two categories
  uint32_t m_nConsistent = 0;          // under the reduct itself
  size_t m_nWorkingCells = 0;          // in the working columns at the last compaction
  size_t m_nDeadCells = 0;             // of documents made inactive since

  // The columns of the documents still active; candidate p at [m_vecBegin[p], m_vecEnd[p]).
  std::vector<TableCell> m_vecCells;
  std::vector<size_t> m_vecBegin, m_vecEnd;

  // Scratch of GroupByBlock, by block.
  uint32_t m_nStamp = 0;
  std::vector<uint32_t> m_vecStamp;
  std::vector<size_t> m_vecGroupBegin, m_vecGroupEnd;
  std::vector<uint32_t> m_vecTouched;
  std::vector<TableCell> m_vecGrouped;
  const TableCell* m_pGrouped = nullptr;  // m_vecGrouped, or the column itself
  std::vector<TableCell> m_vecByValue;
};
