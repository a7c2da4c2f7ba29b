#include "segmentation/Dictionary.h"

#include <algorithm>
#include <cstring>

#include "BinaryImage.h"
#include "segmentation/CharClass.h"

namespace {

constexpr size_t kEntryHeaderBytes = 12;  // frequency, length, tag
constexpr size_t kPrefixBytes = 8;

// Compares the key bytes `a` of `aLength` with `b` as unsigned bytes, a
// prefix first.
int CompareKeys(const char* a, size_t aLength, std::string_view b) {
  const size_t common = std::min(aLength, b.size());
  const int order = common > 0 ? std::memcmp(a, b.data(), common) : 0;
  if (order != 0) return order < 0 ? -1 : 1;
  return aLength < b.size() ? -1 : (aLength > b.size() ? 1 : 0);
}

int CompareKeys(const DictWord& entry, std::string_view key) {
  return CompareKeys(entry.sWord, static_cast<size_t>(entry.nLength), key);
}

// The first eight bytes of a key as a big-endian number, zero-padded. Keys
// whose prefixes differ compare as their prefixes do (a shorter key's zero
// padding sorts before any byte); equal prefixes need the full comparison.
uint64_t KeyPrefix(const char* bytes, size_t length) {
  unsigned char padded[kPrefixBytes] = {};
  std::memcpy(padded, bytes, std::min(length, kPrefixBytes));
  uint64_t prefix = 0;
  for (unsigned char b : padded) prefix = (prefix << 8) | b;
  return prefix;
}

// FNV-1a over the block number and the key bytes, fed piece by piece, then
// mixed so that the low bits (the slot) depend on every byte.
constexpr uint64_t kFnvPrime = 1099511628211ull;

uint64_t HashStart(int nBlock) { return (14695981039346656037ull ^ static_cast<uint64_t>(nBlock)) * kFnvPrime; }

uint64_t HashBytes(uint64_t hash, std::string_view bytes) {
  for (unsigned char c : bytes) hash = (hash ^ c) * kFnvPrime;
  return hash;
}

uint64_t HashFinish(uint64_t hash) {
  hash ^= hash >> 33;
  hash *= 0xff51afd7ed558ccdull;
  return hash ^ (hash >> 33);
}

}  // namespace

CDictionary::CDictionary() = default;

CDictionary::~CDictionary() { Release(); }

void CDictionary::Release() {
  if (m_bReleased) return;
  for (WordBlock& block : m_blocks) block = WordBlock{};
  std::vector<DictWord>().swap(m_entries);
  std::vector<uint64_t>().swap(m_keyPrefixes);
  std::vector<uint64_t>().swap(m_wordIndex);
  m_wordBytes.reset();
  m_bReleased = true;
}

bool CDictionary::Load(FILE* pFile) {
  Release();
  if (pFile == nullptr) return false;
  std::vector<char> bytes = ReadWholeFile(pFile);
  fclose(pFile);
  m_bReleased = false;
  if (!ReadAllBlocks(bytes)) {
    Release();
    return false;
  }
  BuildWordIndex();
  return true;
}

void CDictionary::BuildWordIndex() {
  size_t words = 0;
  for (const WordBlock& block : m_blocks) {
    for (int k = 0; k < block.nCount; ++k)
      words += k == 0 || CompareKeys(block.pItems[k - 1], {block.pItems[k].sWord, static_cast<size_t>(block.pItems[k].nLength)}) != 0;
  }
  size_t slots = 2;
  while (slots < 2 * words) slots *= 2;
  m_wordIndex.assign(slots, 0);
  const size_t mask = slots - 1;
  for (int nBlock = 0; nBlock < kBlockCount; ++nBlock) {
    const WordBlock& block = m_blocks[nBlock];
    for (int k = 0; k < block.nCount; ++k) {
      const std::string_view key(block.pItems[k].sWord, static_cast<size_t>(block.pItems[k].nLength));
      if (k > 0 && CompareKeys(block.pItems[k - 1], key) == 0) continue;  // not the word's first entry
      const uint64_t hash = HashFinish(HashBytes(HashStart(nBlock), key));
      size_t slot = static_cast<size_t>(hash) & mask;
      while (m_wordIndex[slot] != 0) slot = (slot + 1) & mask;
      m_wordIndex[slot] = (hash & 0xffffffff00000000ull) | static_cast<uint64_t>(&block.pItems[k] - m_entries.data() + 1);
    }
  }
}

// One pass over the image. Every entry takes at least its 12 header bytes,
// and its key with a NUL no more bytes than it takes in the file, so the
// storage reserved from the file's size never moves while it fills and the
// pointers into it stay valid; memory not filled is never touched.
bool CDictionary::ReadAllBlocks(const std::vector<char>& bytes) {
  const size_t maxEntries = bytes.size() / kEntryHeaderBytes;
  m_entries.reserve(maxEntries);
  m_keyPrefixes.reserve(maxEntries);
  m_wordBytes.reset(new char[bytes.size() + 1]);
  char* words = m_wordBytes.get();
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  for (int block = 0; block < kBlockCount; ++block) {
    if (end - p < 4) return false;
    const int32_t count = LittleEndianInt32(p);
    p += 4;
    if (count <= 0) continue;
    if (static_cast<size_t>(count) > static_cast<size_t>(end - p) / kEntryHeaderBytes) return false;
    m_blocks[block].nCount = count;
    m_blocks[block].pItems = m_entries.data() + m_entries.size();
    for (int32_t k = 0; k < count; ++k) {
      if (static_cast<size_t>(end - p) < kEntryHeaderBytes) return false;
      DictWord entry;
      entry.nFrequency = LittleEndianInt32(p);
      const int32_t length = LittleEndianInt32(p + 4);
      entry.nTag = LittleEndianInt32(p + 8);
      p += kEntryHeaderBytes;
      if (length < 0 || static_cast<size_t>(length) > static_cast<size_t>(end - p)) return false;
      std::memcpy(words, p, static_cast<size_t>(length));
      words[length] = '\0';
      entry.nLength = length;
      entry.sWord = words;
      m_entries.push_back(entry);
      m_keyPrefixes.push_back(KeyPrefix(p, static_cast<size_t>(length)));
      words += length + 1;
      p += length;
    }
  }
  return true;
}

bool CDictionary::SplitKey(std::string_view word, std::string_view& key, int& nBlock) {
  // The class of the first character decides, taken before trailing blanks
  // are cut off; most words begin with a GB2312 character.
  const unsigned char lead = word.empty() ? 0 : static_cast<unsigned char>(word[0]);
  const int charClass = lead >= 0xB0 && lead <= 0xF7 ? kClassChinese : GetCharClassAt(word, 0);
  while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
  if (word.empty()) return false;
  if (charClass == kClassChinese) {
    const unsigned char second = word.size() > 1 ? static_cast<unsigned char>(word[1]) : 0;
    if (second < 0xA1 || second > 0xFE) return false;
    nBlock = (lead - 0xB0) * 94 + (second - 0xA1);
    key = word.substr(2);
    return true;
  }
  if (charClass == kClassDelimiter) {
    nBlock = kDelimiterBlock;
    key = word;
    return true;
  }
  return false;
}

std::span<const DictWord> CDictionary::FindWord(int nBlock, uint64_t hash,
                                               std::initializer_list<std::string_view> pieces) const {
  if (m_wordIndex.empty()) return {};
  size_t length = 0;
  for (std::string_view piece : pieces) length += piece.size();
  const WordBlock& block = m_blocks[nBlock];
  const size_t mask = m_wordIndex.size() - 1;
  for (size_t slot = static_cast<size_t>(hash) & mask; m_wordIndex[slot] != 0; slot = (slot + 1) & mask) {
    if ((m_wordIndex[slot] >> 32) != (hash >> 32)) continue;
    const DictWord* entry = &m_entries[(m_wordIndex[slot] & 0xffffffffu) - 1];
    if (entry < block.pItems || entry >= block.pItems + block.nCount) continue;
    if (static_cast<size_t>(entry->nLength) != length) continue;
    // Keys are a few bytes long: compared in place rather than by memcmp.
    const char* bytes = entry->sWord;
    bool bSame = true;
    for (std::string_view piece : pieces) {
      for (char c : piece) bSame &= *bytes++ == c;
    }
    if (!bSame) continue;
    const DictWord* last = entry + 1;
    while (last < block.pItems + block.nCount && last->nLength == entry->nLength &&
           std::memcmp(last->sWord, entry->sWord, length) == 0)
      ++last;
    return {entry, static_cast<size_t>(last - entry)};
  }
  return {};
}

const DictWord* CDictionary::FindTagged(std::span<const DictWord> entries, int nTag) const {
  for (const DictWord& entry : entries)
    if (nTag == -1 || entry.nTag == nTag) return &entry;
  return nullptr;
}

std::span<const DictWord> CDictionary::FindEntries(std::string_view word) const {
  std::string_view key;
  int block = 0;
  if (!SplitKey(word, key, block)) return {};
  return FindWord(block, HashFinish(HashBytes(HashStart(block), key)), {key});
}

bool CDictionary::HasWord(std::string_view word, int nTag) const {
  return FindTagged(FindEntries(word), nTag) != nullptr;
}

bool CDictionary::GetTags(std::string_view word, std::vector<int>& tags, std::vector<int>& frequencies) const {
  tags.clear();
  frequencies.clear();
  const std::span<const DictWord> entries = FindEntries(word);
  for (const DictWord& entry : entries) {
    tags.push_back(entry.nTag);
    frequencies.push_back(entry.nFrequency);
  }
  return !entries.empty();
}

int CDictionary::GetWordFrequency(std::string_view word, int nTag) const {
  const DictWord* entry = FindTagged(FindEntries(word), nTag);
  return entry != nullptr ? entry->nFrequency : 0;
}

// "first@second" splits as `first` does when `first` holds the whole first
// character and ends with no blank; its key is then first's key followed by
// "@" and `second`, and no blank at its end is cut off unless `second` ends
// with one. Any other pair is looked up as a whole string.
CDictionary::PairStart CDictionary::StartPair(std::string_view first) const {
  PairStart start;
  start.first = first;
  if (first.size() < 2 || first.back() == ' ') return start;
  start.bPlain = true;
  start.bSplit = SplitKey(first, start.key, start.nBlock);
  if (start.bSplit) start.nHash = HashBytes(HashBytes(HashStart(start.nBlock), start.key), "@");
  return start;
}

int CDictionary::GetPairFrequency(const PairStart& start, std::string_view second, int nTag) const {
  if (!start.bPlain || (!second.empty() && second.back() == ' ')) {
    std::string pair(start.first);
    pair.push_back('@');
    pair.append(second);
    return GetWordFrequency(pair, nTag);
  }
  if (!start.bSplit) return 0;
  const uint64_t hash = HashFinish(HashBytes(start.nHash, second));
  const DictWord* entry = FindTagged(FindWord(start.nBlock, hash, {start.key, "@", second}), nTag);
  return entry != nullptr ? entry->nFrequency : 0;
}

bool CDictionary::GetFirstWithPrefix(std::string_view prefix, std::string& word, int& nTag) const {
  nTag = -1;
  std::string_view key;
  int nBlock = 0;
  PrefixRange range;
  if (!SplitKey(prefix, key, nBlock) || !StartRange(nBlock, key, range)) return false;
  const DictWord& entry = m_blocks[nBlock].pItems[range.nFirst];
  word.assign(prefix.substr(0, static_cast<size_t>(key.data() - prefix.data())));
  word.append(entry.sWord, static_cast<size_t>(entry.nLength));
  nTag = entry.nTag;
  return true;
}

bool CDictionary::FindPrefix(std::string_view prefix, PrefixRange& range) const {
  std::string_view key;
  int nBlock = 0;
  if (SplitKey(prefix, key, nBlock)) return StartRange(nBlock, key, range);
  range = PrefixRange{};
  return false;
}

bool CDictionary::StartRange(int nBlock, std::string_view key, PrefixRange& range) const {
  range = PrefixRange{nBlock, 0, m_blocks[nBlock].nCount, 0};
  return NarrowPrefix(range, key);
}

// Within the range every key begins with the same nKeyLength bytes, so only
// the bytes after them decide. While the new key fits into eight bytes (and
// holds no NUL, which the zero padding could not tell apart) the keys that
// begin with it are exactly those whose prefix lies in [P, P | low bytes
// set], P the new key zero-padded; longer keys are compared byte by byte.
bool CDictionary::NarrowPrefix(PrefixRange& range, std::string_view more) const {
  const size_t from = range.nKeyLength;
  const size_t to = from + more.size();
  range.nKeyLength = to;
  if (range.nFirst < range.nEnd && !more.empty()) {
    const DictWord* items = m_blocks[range.nBlock].pItems;
    unsigned char key[kPrefixBytes] = {};
    const bool bShort = to <= kPrefixBytes;
    if (bShort) {
      std::memcpy(key, items[range.nFirst].sWord, from);
      std::memcpy(key + from, more.data(), more.size());
    }
    if (bShort && std::memchr(key, 0, to) == nullptr) {
      const uint64_t* prefixes = m_keyPrefixes.data() + (items - m_entries.data());
      const uint64_t low = KeyPrefix(reinterpret_cast<const char*>(key), to);
      const uint64_t high = to == kPrefixBytes ? low : low | (~uint64_t{0} >> (8 * to));
      range.nFirst = static_cast<int>(std::lower_bound(prefixes + range.nFirst, prefixes + range.nEnd, low) - prefixes);
      range.nEnd = static_cast<int>(std::upper_bound(prefixes + range.nFirst, prefixes + range.nEnd, high) - prefixes);
    } else {
      auto tail = [from](const DictWord& e) {
        return std::string_view(e.sWord + from, static_cast<size_t>(e.nLength) - from);
      };
      const DictWord* first = std::partition_point(items + range.nFirst, items + range.nEnd, [&](const DictWord& e) {
        return CompareKeys(tail(e).data(), tail(e).size(), more) < 0;
      });
      const DictWord* last = std::partition_point(first, items + range.nEnd, [&](const DictWord& e) {
        return tail(e).substr(0, more.size()) == more;
      });
      range.nFirst = static_cast<int>(first - items);
      range.nEnd = static_cast<int>(last - items);
    }
  }
  if (range.nFirst >= range.nEnd) range.nFirst = range.nEnd;
  return range.nFirst < range.nEnd;
}

std::span<const DictWord> CDictionary::ExactEntries(const PrefixRange& range) const {
  const DictWord* items = m_blocks[range.nBlock].pItems;
  int last = range.nFirst;
  while (last < range.nEnd && static_cast<size_t>(items[last].nLength) == range.nKeyLength) ++last;
  return {items + range.nFirst, static_cast<size_t>(last - range.nFirst)};
}
