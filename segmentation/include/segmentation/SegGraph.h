#pragma once
// One sentence as atoms and its word net.
//
// Atoms are the units that are never split: a Chinese character, a symbol, a
// run of ASCII (class 5), of full-width letters or of full-width digits, a
// sentence marker. The word net is a row-first CDynamicArray whose cell
// (i, j) is a candidate word covering atoms i .. j-1: one cell per atom
// (non-Chinese atoms as class words such as "未##数"), and one per run of
// atoms that spells a core dictionary word, valued with the word's total
// frequency.

#include "segmentation/Dictionary.h"
#include "segmentation/DynamicArray.h"
#include "segmentation/SegConstants.h"

#include <cstdint>
#include <string>
#include <string_view>

class CSegGraph {
 public:
  CSegGraph();
  virtual ~CSegGraph();
  CSegGraph(const CSegGraph&) = delete;
  CSegGraph& operator=(const CSegGraph&) = delete;

  // Cuts `sentence` into atoms, filling the texts, lengths, classes and the
  // count. A leading "始##始" and every "末##末" are one atom each (classes 1
  // and 4). A run is closed at kMaxWordBytes - 1 bytes and the next atom
  // continues it; when the atoms would exceed kMaxAtoms - 1 the rest of the
  // sentence is dropped, keeping a final "末##末". Returns true.
  bool SplitAtoms(std::string_view sentence);

  // Clears the word net, splits `sentence` into atoms and builds the word net
  // with the words of `core`. Candidates stop growing at kMaxWordBytes - 1
  // bytes. Returns true.
  bool BuildWordNet(std::string_view sentence, const CDictionary& core);

  // The text of atom `i` (an empty string at m_nAtomCount).
  std::string_view Atom(int i) const { return {m_szAtoms[i], static_cast<size_t>(m_nAtomLength[i])}; }

  // The atoms `nStart` .. `nEnd` - 1 joined.
  std::string JoinAtoms(int nStart, int nEnd) const;

  char m_szAtoms[kMaxAtoms][kMaxWordBytes];  // atom texts; the slot after the last is empty
  int32_t m_nAtomLength[kMaxAtoms];          // byte length of each atom
  int32_t m_nAtomType[kMaxAtoms];            // class of each atom (GetCharClass, 1, 4)
  int32_t m_nAtomCount = 0;
  CDynamicArray m_wordNet{true};

 private:
  void AddAtom(std::string_view text, int nClass);
  void AddAtomCell(int i);
  void ScanWordsFrom(int i, const CDictionary& core);
  bool LookUpText(const CDictionary& core, std::string_view text, const CDictionary::PrefixRange& range, bool& bWord,
                  double& frequency, int& tag) const;
  bool IsDateSuffixAfterNumber(int i, std::string_view text) const;
};
