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

}  // namespace

CDictionary::CDictionary() = default;

CDictionary::~CDictionary() { Release(); }

void CDictionary::Release() {
  if (m_bReleased) return;
  for (WordBlock& block : m_blocks) block = WordBlock{};
  std::vector<DictWord>().swap(m_entries);
  std::vector<uint64_t>().swap(m_keyPrefixes);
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
  return true;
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
  int charClass = GetCharClassAt(word, 0);
  while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
  if (word.empty()) return false;
  if (charClass == kClassChinese) {
    unsigned char lead = static_cast<unsigned char>(word[0]);
    unsigned char second = word.size() > 1 ? static_cast<unsigned char>(word[1]) : 0;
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

int CDictionary::LowerBound(int nBlock, std::string_view key) const {
  const WordBlock& block = m_blocks[nBlock];
  if (block.nCount <= 0) return 0;
  const uint64_t* prefixes = m_keyPrefixes.data() + (block.pItems - m_entries.data());
  const uint64_t keyPrefix = KeyPrefix(key.data(), key.size());
  int first = static_cast<int>(std::lower_bound(prefixes, prefixes + block.nCount, keyPrefix) - prefixes);
  // Keys sharing their first eight bytes are ordered by the rest.
  while (first < block.nCount && prefixes[first] == keyPrefix && CompareKeys(block.pItems[first], key) < 0) ++first;
  return first;
}

bool CDictionary::SearchBlock(int nBlock, std::string_view key, int nTag, int& nPos) const {
  const WordBlock& block = m_blocks[nBlock];
  int pos = LowerBound(nBlock, key);
  // The entries of the word follow each other in ascending tag order.
  for (; pos < block.nCount && CompareKeys(block.pItems[pos], key) == 0; ++pos) {
    if (nTag == -1 || block.pItems[pos].nTag == nTag) {
      nPos = pos;
      return true;
    }
  }
  nPos = pos;
  return false;
}

bool CDictionary::HasWord(std::string_view word, int nTag) const {
  std::string_view key;
  int block = 0, pos = 0;
  return SplitKey(word, key, block) && SearchBlock(block, key, nTag, pos);
}

bool CDictionary::GetTags(std::string_view word, std::vector<int>& tags, std::vector<int>& frequencies) const {
  tags.clear();
  frequencies.clear();
  std::string_view key;
  int block = 0, pos = 0;
  if (!SplitKey(word, key, block) || !SearchBlock(block, key, -1, pos)) return false;
  const WordBlock& items = m_blocks[block];
  for (int k = pos; k < items.nCount && CompareKeys(items.pItems[k], key) == 0; ++k) {
    tags.push_back(items.pItems[k].nTag);
    frequencies.push_back(items.pItems[k].nFrequency);
  }
  return true;
}

int CDictionary::GetWordFrequency(std::string_view word, int nTag) const {
  std::string_view key;
  int block = 0, pos = 0;
  if (!SplitKey(word, key, block) || !SearchBlock(block, key, nTag, pos)) return 0;
  return m_blocks[block].pItems[pos].nFrequency;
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
