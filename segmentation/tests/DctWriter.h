#pragma once
// Test-side writer of the ".dct" dictionary format: collects (word, tag,
// frequency) entries, files them in the block of their first character and
// writes the blocks in the order the loader expects.

#include "segmentation/Dictionary.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class CDctWriter {
 public:
  // Adds an entry; returns false when the word has no block.
  bool Add(const std::string& word, int tag, int frequency) {
    std::string_view key;
    int block = 0;
    if (!CDictionary::SplitKey(word, key, block)) return false;
    m_entries.push_back({block, std::string(key), tag, frequency});
    return true;
  }

  // The file image: blocks in order, entries by key (unsigned bytes), then tag.
  std::string Image() const {
    std::vector<Entry> sorted = m_entries;
    std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
      if (a.block != b.block) return a.block < b.block;
      int order = std::string_view(a.key).compare(b.key);
      return order != 0 ? order < 0 : a.tag < b.tag;
    });
    std::string image;
    size_t next = 0;
    for (int block = 0; block < CDictionary::kBlockCount; ++block) {
      size_t end = next;
      while (end < sorted.size() && sorted[end].block == block) ++end;
      AppendInt(image, static_cast<int32_t>(end - next));
      for (; next < end; ++next) {
        AppendInt(image, sorted[next].frequency);
        AppendInt(image, static_cast<int32_t>(sorted[next].key.size()));
        AppendInt(image, sorted[next].tag);
        image += sorted[next].key;
      }
    }
    return image;
  }

  static void AppendInt(std::string& image, int32_t value) {
    uint32_t u = static_cast<uint32_t>(value);
    for (int k = 0; k < 4; ++k) image.push_back(static_cast<char>((u >> (8 * k)) & 0xFF));
  }

 private:
  struct Entry {
    int block;
    std::string key;
    int tag;
    int frequency;
  };
  std::vector<Entry> m_entries;
};

// Loads `image` into `dict` through a temporary file; returns Load's result.
inline bool LoadImage(CDictionary& dict, const std::string& image) {
  FILE* file = tmpfile();
  if (file == nullptr) return false;
  fwrite(image.data(), 1, image.size(), file);
  rewind(file);
  return dict.Load(file);
}
