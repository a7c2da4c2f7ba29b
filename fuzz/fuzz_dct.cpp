// A ".dct" dictionary through CDictionary::Load, then look-ups of the first
// words of every block it loaded.

#include <cstdio>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "segmentation/Dictionary.h"

namespace {

// The first character of the words of block `nBlock`; none for the delimiter block.
std::string BlockCharacter(int nBlock) {
  if (nBlock == CDictionary::kDelimiterBlock) return "";
  return {static_cast<char>(0xB0 + nBlock / 94), static_cast<char>(0xA1 + nBlock % 94)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = WriteScratchFile("input.dct", data, size);
  CDictionary dict;
  if (!dict.Load(std::fopen(path.c_str(), "rb"))) return 0;
  std::vector<int> tags, frequencies;
  std::string word;
  int nTag = 0;
  for (int b = 0; b < CDictionary::kBlockCount; ++b) {
    const WordBlock& block = dict.Block(b);
    for (int i = 0; i < block.nCount && i < 2; ++i) {
      const std::string whole = BlockCharacter(b) + block.pItems[i].sWord;
      dict.HasWord(whole, block.pItems[i].nTag);
      dict.GetTags(whole, tags, frequencies);
      dict.GetWordFrequency(whole, -1);
      dict.GetFirstWithPrefix(whole.substr(0, 2), word, nTag);
    }
  }
  return 0;
}
