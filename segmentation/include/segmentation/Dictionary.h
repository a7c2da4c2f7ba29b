#pragma once
// The segmenter's read-only word dictionary, filled from a binary ".dct" file.
//
// Words are bucketed by their first character: each GB2312 Chinese character
// (lead B0..F7, second byte A1..FE) has block (lead - 0xB0) * 94 + (second -
// 0xA1), and block 3755 holds the words that begin with a delimiter. Within a
// block a word is stored without its first character (in block 3755 whole),
// and the entries ascend by that key (unsigned bytes, a prefix first), then by
// tag. A word has one entry per tag.
//
// The ".dct" file is the 6768 blocks in order, little-endian int32 throughout,
// without header or trailer: per block its entry count (0 or less: no entries
// follow), then per entry frequency, key length, tag and the key's bytes.
//
// Look-ups by word go through a hash index built at loading, from (block,
// key) to the word's first entry; prefix searches go through the sorted
// blocks.

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/LargeBlock.h"

// One dictionary entry.
struct DictWord {
  int32_t nLength = 0;         // byte length of sWord
  const char* sWord = nullptr; // the key, NUL-terminated, owned by the dictionary
  int32_t nTag = 0;            // tag code
  int32_t nFrequency = 0;      // frequency
};

// The entries of one first character.
struct WordBlock {
  int32_t nCount = 0;            // number of entries
  const DictWord* pItems = nullptr; // nCount entries, null when there are none
};

class CDictionary {
 public:
  static constexpr int kBlockCount = 6768;
  static constexpr int kDelimiterBlock = 3755;

  CDictionary();
  virtual ~CDictionary();
  CDictionary(const CDictionary&) = delete;
  CDictionary& operator=(const CDictionary&) = delete;

  // Releases the current content, reads the whole ".dct" file `pFile` (opened
  // by the caller for binary reading) and closes it. Returns false, leaving
  // the dictionary empty, when pFile is null or the file is malformed: it ends
  // inside a block, or an entry count or key length is larger than the bytes
  // left. Bytes after the last block are ignored.
  bool Load(FILE* pFile);

  // Frees every entry; afterwards every block is empty. Harmless when nothing
  // is loaded.
  void Release();

  // True when nothing is loaded (after construction and Release).
  bool IsReleased() const { return m_bReleased; }

  // True when the entry (word, nTag) exists; nTag -1 matches any tag.
  bool HasWord(std::string_view word, int nTag) const;

  // Fills `tags` and `frequencies` with every entry of `word` in ascending tag
  // order. Returns false, with both empty, when the word is absent.
  bool GetTags(std::string_view word, std::vector<int>& tags, std::vector<int>& frequencies) const;

  // Returns the frequency of the entry (word, nTag); with nTag -1 that of the
  // word's first entry (its lowest tag); 0 when absent.
  int GetWordFrequency(std::string_view word, int nTag) const;

  // The first word of word pairs "first@second", prepared once for the
  // look-ups of all its pairs.
  struct PairStart {
    std::string_view first;  // the first word
    std::string_view key;    // its key, when bPlain
    int nBlock = 0;
    uint64_t nHash = 0;      // the hash state after the key and "@"
    bool bPlain = false;     // false: the pair is looked up as a whole string
    bool bSplit = false;     // false: no pair with this first word has a key
  };
  PairStart StartPair(std::string_view first) const;

  // Returns GetWordFrequency(first + "@" + second, nTag) for the first word
  // of `start`, without building the pair: the word-pair dictionary's look-up.
  int GetPairFrequency(const PairStart& start, std::string_view second, int nTag) const;

  // One pair of a batch: the first word's start and the second word, and
  // the frequency found.
  struct PairQuery {
    const PairStart* pStart = nullptr;
    std::string_view second;
    int nFrequency = 0;
    uint64_t nHash = 0;  // working value of the look-up
  };
  // Does GetPairFrequency for every query at once, so that the memory
  // accesses of the look-ups overlap instead of following each other.
  void GetPairFrequencies(std::span<PairQuery> queries, int nTag) const;

  // The entries of `word` in ascending tag order (what GetTags gives), empty
  // when the word is absent.
  std::span<const DictWord> FindEntries(std::string_view word) const;

  // Finds the first entry, in block order, whose word begins with `prefix`.
  // On success `word` receives that whole word (first character included) and
  // `nTag` its tag; otherwise returns false with nTag -1.
  bool GetFirstWithPrefix(std::string_view prefix, std::string& word, int& nTag) const;

  // The entries of one block whose words begin with the same text, for a
  // prefix search that narrows as the text grows character by character.
  struct PrefixRange {
    int nBlock = 0;
    int nFirst = 0;         // the first entry of the block whose key begins with the text's key
    int nEnd = 0;           // one past the last
    size_t nKeyLength = 0;  // byte length of the text's key (the text without its head)
    uint64_t nKeyPrefix = 0;  // its first eight bytes, big-endian, zero-padded
    bool bNulInKey = false;   // whether those hold a NUL byte
  };

  // Starts a prefix search at `prefix`, split as GetFirstWithPrefix splits
  // it (trailing blanks ignored). Returns false, with an empty range, when no
  // word begins with it; otherwise the first entry of the range is the one
  // GetFirstWithPrefix finds.
  bool FindPrefix(std::string_view prefix, PrefixRange& range) const;

  // Narrows `range` to the words that go on with `more` after its text (the
  // text grows by `more`, taken as it stands). Returns false, with an empty
  // range, when none does.
  bool NarrowPrefix(PrefixRange& range, std::string_view more) const;

  // The entries whose word is the range's text itself, in ascending tag order
  // (what GetTags gives for it); empty when the text is no word.
  std::span<const DictWord> ExactEntries(const PrefixRange& range) const;

  // Returns block `nBlock` (0 .. kBlockCount - 1).
  const WordBlock& Block(int nBlock) const { return m_blocks[nBlock]; }

  // Splits `word` into its block and the key within the block. Trailing
  // blanks are ignored; a word that is empty, of blanks only, or whose first
  // character is neither a GB2312 Chinese character nor a delimiter has no
  // key (false). Leading blanks make the first character ASCII: no key.
  static bool SplitKey(std::string_view word, std::string_view& key, int& nBlock);

 private:
  // The entries of the word whose key in block `nBlock` is `key`, whose
  // hash is `nHash`; empty when there is none.
  std::span<const DictWord> FindWord(int nBlock, uint64_t nHash, std::string_view key) const;

  // The entries of `word` with the tag `nTag` (-1: the first one); null when absent.
  const DictWord* FindTagged(std::span<const DictWord> entries, int nTag) const;

  // The range of the entries of block `nBlock` whose key begins with `key`;
  // false when it is empty.
  bool StartRange(int nBlock, std::string_view key, PrefixRange& range) const;

  // Reads the blocks of the ".dct" file `pFile` of `nSize` bytes from its
  // current position; false when it is malformed.
  bool ReadAllBlocks(FILE* pFile, size_t nSize);
  bool BuildWordIndex();
  bool IsFirstOfWord(const WordBlock& block, int k) const;

  WordBlock m_blocks[kBlockCount];
  bool m_bReleased = true;
  // Every entry block after block, then per entry the first eight bytes of
  // its key (for the prefix search), then every key followed by a NUL.
  CLargeBlock m_storage;
  DictWord* m_pEntries = nullptr;
  size_t m_nEntries = 0;
  uint64_t* m_pKeyPrefixes = nullptr;
  // The word index: open addressing over a power-of-two number of slots, at
  // most three quarters used; per slot the word's first entry + 1 and bits
  // of its hash (Fingerprint), or 0.
  CLargeBlock m_index;
  uint32_t* m_pWordIndex = nullptr;
  size_t m_nIndexSlots = 0;
  int m_nEntryBits = 0;  // bits that hold an entry + 1
  // The hash bits that a slot keeps beside the entry.
  uint32_t Fingerprint(uint64_t nHash) const;
};
