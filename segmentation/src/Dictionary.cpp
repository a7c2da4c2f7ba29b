#include "segmentation/Dictionary.h"

#include "BinaryImage.h"
#include "segmentation/CharClass.h"

namespace {

constexpr size_t kEntryHeaderBytes = 12;  // frequency, length, tag

// Checks the structure of a ".dct" image and counts its entries and key
// bytes, so that the loader allocates exactly once and only what the file
// really holds. Returns false for a truncated or inconsistent image.
bool MeasureImage(const std::vector<char>& bytes, size_t& nEntries, size_t& nWordBytes) {
  CBinaryImage reader(bytes);
  nEntries = 0;
  nWordBytes = 0;
  for (int block = 0; block < CDictionary::kBlockCount; ++block) {
    int32_t count = 0;
    if (!reader.ReadInt32(count)) return false;
    if (count <= 0) continue;
    if (static_cast<size_t>(count) > reader.Remaining() / kEntryHeaderBytes) return false;
    for (int32_t k = 0; k < count; ++k) {
      int32_t frequency = 0, length = 0, tag = 0;
      if (!reader.ReadInt32(frequency) || !reader.ReadInt32(length) || !reader.ReadInt32(tag)) return false;
      if (length < 0 || reader.ReadBytes(static_cast<size_t>(length)) == nullptr) return false;
      nWordBytes += static_cast<size_t>(length) + 1;
    }
    nEntries += static_cast<size_t>(count);
  }
  return true;
}

// Compares key bytes as unsigned bytes, a prefix first.
int CompareKeys(const DictWord& entry, std::string_view key) {
  size_t length = static_cast<size_t>(entry.nLength);
  size_t common = length < key.size() ? length : key.size();
  const unsigned char* a = reinterpret_cast<const unsigned char*>(entry.sWord);
  const unsigned char* b = reinterpret_cast<const unsigned char*>(key.data());
  for (size_t i = 0; i < common; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return length < key.size() ? -1 : (length > key.size() ? 1 : 0);
}

// The first eight bytes of a key as a big-endian number, zero-padded. Keys
// whose prefixes differ compare as their prefixes do (a shorter key's zero
// padding sorts before any byte); equal prefixes need the full comparison.
uint64_t KeyPrefix(const char* bytes, size_t length) {
  uint64_t prefix = 0;
  for (size_t i = 0; i < 8; ++i) prefix = (prefix << 8) | (i < length ? static_cast<unsigned char>(bytes[i]) : 0u);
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
  std::vector<char>().swap(m_wordBytes);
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

bool CDictionary::ReadAllBlocks(const std::vector<char>& bytes) {
  size_t nEntries = 0, nWordBytes = 0;
  if (!MeasureImage(bytes, nEntries, nWordBytes)) return false;
  // Both vectors are sized once here and never grow, so the pointers into
  // them stay valid.
  m_entries.reserve(nEntries);
  m_keyPrefixes.reserve(nEntries);
  m_wordBytes.reserve(nWordBytes);
  CBinaryImage reader(bytes);
  for (int block = 0; block < kBlockCount; ++block) {
    int32_t count = 0;
    reader.ReadInt32(count);
    if (count <= 0) continue;
    m_blocks[block].nCount = count;
    m_blocks[block].pItems = m_entries.data() + m_entries.size();
    for (int32_t k = 0; k < count; ++k) {
      DictWord entry;
      int32_t length = 0;
      reader.ReadInt32(entry.nFrequency);
      reader.ReadInt32(length);
      reader.ReadInt32(entry.nTag);
      const char* word = reader.ReadBytes(static_cast<size_t>(length));
      entry.nLength = length;
      entry.sWord = m_wordBytes.data() + m_wordBytes.size();
      m_wordBytes.insert(m_wordBytes.end(), word, word + length);
      m_wordBytes.push_back('\0');
      m_entries.push_back(entry);
      m_keyPrefixes.push_back(KeyPrefix(word, static_cast<size_t>(length)));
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

bool CDictionary::SearchBlock(int nBlock, std::string_view key, int nTag, int& nPos) const {
  const WordBlock& block = m_blocks[nBlock];
  if (block.nCount <= 0) {
    nPos = -1;
    return false;
  }
  const uint64_t* prefixes = m_keyPrefixes.data() + (block.pItems - m_entries.data());
  const uint64_t keyPrefix = KeyPrefix(key.data(), key.size());
  int lo = 0;
  int hi = block.nCount - 1;
  int mid = hi / 2;
  bool found = false;
  while (lo <= hi) {
    const DictWord& entry = block.pItems[mid];
    int order = prefixes[mid] != keyPrefix ? (prefixes[mid] < keyPrefix ? -1 : 1) : CompareKeys(entry, key);
    if (order == 0 && (nTag == -1 || entry.nTag == nTag)) {
      found = true;
      break;
    }
    if (order < 0 || (order == 0 && entry.nTag < nTag)) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
    mid = (lo + hi) / 2;
  }
  if (!found) {
    nPos = mid - 1;
    return false;
  }
  if (nTag == -1) {
    while (mid > 0 && CompareKeys(block.pItems[mid - 1], key) == 0) --mid;
  }
  nPos = mid;
  return true;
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
  int nBlock = 0, pos = 0;
  if (!SplitKey(prefix, key, nBlock)) return false;
  std::string_view head = prefix.substr(0, static_cast<size_t>(key.data() - prefix.data()));
  SearchBlock(nBlock, key, -1, pos);
  if (pos < 0) pos = 0;
  // Entries are sorted, so the words beginning with the key are the first
  // ones at or after it: skip the smaller ones and look at one more.
  const WordBlock& block = m_blocks[nBlock];
  for (int k = pos; k < block.nCount; ++k) {
    std::string_view entry(block.pItems[k].sWord, static_cast<size_t>(block.pItems[k].nLength));
    if (entry.compare(key) < 0) continue;
    if (entry.substr(0, key.size()) != key) return false;
    word.assign(head);
    word.append(entry);
    nTag = block.pItems[k].nTag;
    return true;
  }
  return false;
}
