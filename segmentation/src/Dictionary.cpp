#include "segmentation/Dictionary.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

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

// Keys are a few bytes long: compared in place rather than by memcmp.
bool SameKey(const DictWord& entry, std::string_view key) {
  if (static_cast<size_t>(entry.nLength) != key.size()) return false;
  bool bSame = true;
  for (size_t k = 0; k < key.size(); ++k) bSame &= entry.sWord[k] == key[k];
  return bSame;
}

// Word pairs looked up in place up to this length of their key.
constexpr size_t kPairBytes = 256;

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

// The first of the ascending values [first, last) that is not below
// `value`, and the first that is above it, by halving without branches.
const uint64_t* FirstNotBelow(const uint64_t* first, const uint64_t* last, uint64_t value) {
  size_t n = static_cast<size_t>(last - first);
  if (n == 0) return first;
  while (n > 1) {
    const size_t half = n / 2;
    first = first[half] < value ? first + half : first;
    n -= half;
  }
  return first + (*first < value);
}

const uint64_t* FirstAbove(const uint64_t* first, const uint64_t* last, uint64_t value) {
  size_t n = static_cast<size_t>(last - first);
  if (n == 0) return first;
  while (n > 1) {
    const size_t half = n / 2;
    first = first[half] <= value ? first + half : first;
    n -= half;
  }
  return first + (*first <= value);
}

}  // namespace

CDictionary::CDictionary() = default;

CDictionary::~CDictionary() { Release(); }

void CDictionary::Release() {
  if (m_bReleased) return;
  for (WordBlock& block : m_blocks) block = WordBlock{};
  m_storage.Free();
  m_index.Free();
  m_pEntries = nullptr;
  m_nEntries = 0;
  m_pKeyPrefixes = nullptr;
  m_pWordIndex = nullptr;
  m_nIndexSlots = 0;
  m_nEntryBits = 0;
  m_bReleased = true;
}

bool CDictionary::Load(FILE* pFile) {
  Release();
  if (pFile == nullptr) return false;
  m_bReleased = false;
  size_t size = 0;
  bool bRead = false;
  if (RemainingFileSize(pFile, size)) {
    bRead = ReadAllBlocks(pFile, size);
  } else {
    // A pipe or a device: its bytes are taken first and then read alike.
    std::vector<char> bytes;
    const bool bWhole = ReadFileRest(pFile, bytes);
    if (FILE* memory = !bWhole || bytes.empty() ? nullptr : fmemopen(bytes.data(), bytes.size(), "rb")) {
      bRead = ReadAllBlocks(memory, bytes.size());
      fclose(memory);
    }
  }
  fclose(pFile);
  if (!bRead || !BuildWordIndex()) {
    Release();
    return false;
  }
  return true;
}

// A slot holds the entry + 1 in its low m_nEntryBits bits and the top bits
// of the word's hash in the others, so that a probe rarely needs the entry.
bool CDictionary::BuildWordIndex() {
  size_t words = 0;
  for (const WordBlock& block : m_blocks) {
    for (int k = 0; k < block.nCount; ++k) words += IsFirstOfWord(block, k);
  }
  size_t slots = 2;
  while (slots < words + words / 3 + 1) slots *= 2;  // at most three quarters used
  if (!m_index.Allocate(slots * sizeof(uint32_t))) return false;
  m_pWordIndex = reinterpret_cast<uint32_t*>(m_index.Data());
  m_nIndexSlots = slots;
  m_nEntryBits = std::bit_width(m_nEntries + 1);
  const size_t mask = slots - 1;
  for (int nBlock = 0; nBlock < kBlockCount; ++nBlock) {
    const WordBlock& block = m_blocks[nBlock];
    for (int k = 0; k < block.nCount; ++k) {
      if (!IsFirstOfWord(block, k)) continue;
      const size_t entry = static_cast<size_t>(block.pItems + k - m_pEntries);
      const uint64_t hash = HashFinish(HashBytes(HashStart(nBlock), {block.pItems[k].sWord, static_cast<size_t>(block.pItems[k].nLength)}));
      size_t slot = static_cast<size_t>(hash) & mask;
      while (m_pWordIndex[slot] != 0) slot = (slot + 1) & mask;
      m_pWordIndex[slot] = Fingerprint(hash) | static_cast<uint32_t>(entry + 1);
    }
  }
  return true;
}

uint32_t CDictionary::Fingerprint(uint64_t nHash) const {
  return m_nEntryBits >= 32 ? 0 : static_cast<uint32_t>(nHash >> (32 + m_nEntryBits)) << m_nEntryBits;
}

// Entry k of `block` begins a word when it begins the block or its key
// differs from the key before it.
bool CDictionary::IsFirstOfWord(const WordBlock& block, int k) const {
  if (k == 0) return true;
  const size_t entry = static_cast<size_t>(block.pItems + k - m_pEntries);
  if (m_pKeyPrefixes[entry - 1] != m_pKeyPrefixes[entry]) return true;
  return CompareKeys(block.pItems[k - 1], {block.pItems[k].sWord, static_cast<size_t>(block.pItems[k].nLength)}) != 0;
}

namespace {

// Counts the entries of the blocks and the bytes of their keys, checking
// that every block is whole and every count and length fits the file.
bool MeasureBlocks(CFileReader& reader, size_t& nEntries, size_t& nKeyBytes) {
  nEntries = 0;
  nKeyBytes = 0;
  for (int block = 0; block < CDictionary::kBlockCount; ++block) {
    const char* bytes = reader.Peek(4);
    if (bytes == nullptr) return false;
    const int32_t count = LittleEndianInt32(bytes);
    reader.Skip(4);
    if (count <= 0) continue;
    if (static_cast<size_t>(count) > reader.Remaining() / kEntryHeaderBytes) return false;
    for (int32_t k = 0; k < count; ++k) {
      const char* header = reader.Peek(kEntryHeaderBytes);
      if (header == nullptr) return false;
      const int32_t length = LittleEndianInt32(header + 4);
      reader.Skip(kEntryHeaderBytes);
      if (length < 0 || !reader.Discard(static_cast<size_t>(length))) return false;
      nKeyBytes += static_cast<size_t>(length);
    }
    nEntries += static_cast<size_t>(count);
  }
  return true;
}

}  // namespace

// The file is read twice: once to measure it, so that the storage has the
// exact size, then to fill the storage.
bool CDictionary::ReadAllBlocks(FILE* pFile, size_t nSize) {
  const long start = ftell(pFile);
  size_t entries = 0, keyBytes = 0;
  CFileReader measure(pFile, nSize);
  if (start < 0 || !MeasureBlocks(measure, entries, keyBytes) || fseek(pFile, start, SEEK_SET) != 0) return false;
  const size_t tables = entries * (sizeof(DictWord) + sizeof(uint64_t));
  if (!m_storage.Allocate(tables + keyBytes + entries)) return false;
  m_pEntries = reinterpret_cast<DictWord*>(m_storage.Data());
  m_pKeyPrefixes = reinterpret_cast<uint64_t*>(m_storage.Data() + entries * sizeof(DictWord));
  char* words = m_storage.Data() + tables;
  const char* const wordsEnd = words + keyBytes + entries;
  // The second reading checks again that it fits what the first measured,
  // in case the file changed in between.
  CFileReader reader(pFile, nSize);
  for (int block = 0; block < kBlockCount; ++block) {
    const char* bytes = reader.Peek(4);
    if (bytes == nullptr) return false;
    const int32_t count = LittleEndianInt32(bytes);
    reader.Skip(4);
    if (count <= 0) continue;
    if (static_cast<size_t>(count) > entries - m_nEntries) return false;
    m_blocks[block].nCount = count;
    m_blocks[block].pItems = m_pEntries + m_nEntries;
    for (int32_t k = 0; k < count; ++k) {
      const char* header = reader.Peek(kEntryHeaderBytes);  // frequency, key length, tag
      if (header == nullptr) return false;
      const int32_t frequency = LittleEndianInt32(header);
      const int32_t length = LittleEndianInt32(header + 4);
      const int32_t tag = LittleEndianInt32(header + 8);
      reader.Skip(kEntryHeaderBytes);
      if (length < 0 || static_cast<size_t>(length) >= static_cast<size_t>(wordsEnd - words)) return false;
      // Keys that fit the reader's buffer are copied from it at once.
      const char* key = static_cast<size_t>(length) <= CFileReader::kBufferBytes ? reader.Peek(static_cast<size_t>(length)) : nullptr;
      if (key != nullptr) {
        for (int32_t b = 0; b < length; ++b) words[b] = key[b];
        reader.Skip(static_cast<size_t>(length));
      } else if (!reader.Read(words, static_cast<size_t>(length))) {
        return false;
      }
      words[length] = '\0';
      std::construct_at(m_pEntries + m_nEntries, DictWord{length, words, tag, frequency});
      m_pKeyPrefixes[m_nEntries] = KeyPrefix(words, static_cast<size_t>(length));
      ++m_nEntries;
      words += length + 1;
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

std::span<const DictWord> CDictionary::FindWord(int nBlock, uint64_t hash, std::string_view key) const {
  if (m_nIndexSlots == 0) return {};
  const WordBlock& block = m_blocks[nBlock];
  const size_t mask = m_nIndexSlots - 1;
  const uint32_t fingerprint = Fingerprint(hash);
  const uint32_t entryMask = m_nEntryBits >= 32 ? ~uint32_t{0} : (uint32_t{1} << m_nEntryBits) - 1;
  for (size_t slot = static_cast<size_t>(hash) & mask; m_pWordIndex[slot] != 0; slot = (slot + 1) & mask) {
    if ((m_pWordIndex[slot] & ~entryMask) != fingerprint) continue;
    const DictWord* entry = &m_pEntries[(m_pWordIndex[slot] & entryMask) - 1];
    if (entry < block.pItems || entry >= block.pItems + block.nCount) continue;
    if (!SameKey(*entry, key)) continue;
    const DictWord* last = entry + 1;
    while (last < block.pItems + block.nCount && SameKey(*last, key)) ++last;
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
  return FindWord(block, HashFinish(HashBytes(HashStart(block), key)), key);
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
  char pair[kPairBytes];
  const bool bFits = start.key.size() + 1 + second.size() <= sizeof pair;
  if (!start.bPlain || !bFits || (!second.empty() && second.back() == ' ')) {
    std::string whole(start.first);
    whole.push_back('@');
    whole.append(second);
    return GetWordFrequency(whole, nTag);
  }
  if (!start.bSplit) return 0;
  std::memcpy(pair, start.key.data(), start.key.size());
  pair[start.key.size()] = '@';
  std::memcpy(pair + start.key.size() + 1, second.data(), second.size());
  const std::string_view key(pair, start.key.size() + 1 + second.size());
  const DictWord* entry = FindTagged(FindWord(start.nBlock, HashFinish(HashBytes(start.nHash, second)), key), nTag);
  return entry != nullptr ? entry->nFrequency : 0;
}

// The look-ups go in stages over the whole batch: every pair is hashed and
// its slot fetched, then the entry its slot names, then that entry's key,
// and only then is each pair looked up, mostly from the cache.
void CDictionary::GetPairFrequencies(std::span<PairQuery> queries, int nTag) const {
  const size_t mask = m_nIndexSlots - 1;
  const uint32_t entryMask = m_nEntryBits >= 32 ? ~uint32_t{0} : (uint32_t{1} << m_nEntryBits) - 1;
  auto prefetched = [&](const PairQuery& query) { return query.pStart->bPlain && query.pStart->bSplit && m_nIndexSlots > 0; };
  for (PairQuery& query : queries) {
    if (!prefetched(query)) continue;
    query.nHash = HashFinish(HashBytes(query.pStart->nHash, query.second));
    __builtin_prefetch(&m_pWordIndex[static_cast<size_t>(query.nHash) & mask]);
  }
  for (PairQuery& query : queries) {
    const uint32_t slot = prefetched(query) ? m_pWordIndex[static_cast<size_t>(query.nHash) & mask] : 0;
    query.nFrequency = slot != 0 ? static_cast<int>((slot & entryMask) - 1) : -1;
    if (query.nFrequency >= 0) __builtin_prefetch(&m_pEntries[query.nFrequency]);
  }
  for (PairQuery& query : queries) {
    if (query.nFrequency >= 0) __builtin_prefetch(m_pEntries[query.nFrequency].sWord);
  }
  for (PairQuery& query : queries) query.nFrequency = GetPairFrequency(*query.pStart, query.second, nTag);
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
  range = PrefixRange{};
  range.nBlock = nBlock;
  range.nEnd = m_blocks[nBlock].nCount;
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
  for (size_t k = 0; k < more.size() && from + k < kPrefixBytes; ++k) {
    range.nKeyPrefix |= uint64_t{static_cast<unsigned char>(more[k])} << (8 * (kPrefixBytes - 1 - from - k));
    range.bNulInKey = range.bNulInKey || more[k] == '\0';
  }
  if (range.nFirst < range.nEnd && !more.empty()) {
    const DictWord* items = m_blocks[range.nBlock].pItems;
    if (to <= kPrefixBytes && !range.bNulInKey) {
      const uint64_t* prefixes = m_pKeyPrefixes + (items - m_pEntries);
      const uint64_t low = range.nKeyPrefix;
      const uint64_t high = to == kPrefixBytes ? low : low | (~uint64_t{0} >> (8 * to));
      range.nFirst = static_cast<int>(FirstNotBelow(prefixes + range.nFirst, prefixes + range.nEnd, low) - prefixes);
      range.nEnd = static_cast<int>(FirstAbove(prefixes + range.nFirst, prefixes + range.nEnd, high) - prefixes);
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
  // The word itself would come first, with the prefix of the text.
  if (range.nFirst >= range.nEnd ||
      (range.nKeyLength <= kPrefixBytes && m_pKeyPrefixes[items + range.nFirst - m_pEntries] != range.nKeyPrefix))
    return {};
  int last = range.nFirst;
  while (last < range.nEnd && static_cast<size_t>(items[last].nLength) == range.nKeyLength) ++last;
  return {items + range.nFirst, static_cast<size_t>(last - range.nFirst)};
}
