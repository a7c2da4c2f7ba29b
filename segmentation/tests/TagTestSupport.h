#pragma once
// Helpers of the tagging tests: ".ctx" images, word lists made from UTF-8
// words, and data files written into a test folder.

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "SegTestSupport.h"
#include "segmentation/ContextStat.h"

// The ".ctx" image of one record over `symbols`: total, tag frequencies and
// transition counts (prev, cur) -> count; values not given are 0.
inline std::string CtxImage(const std::vector<int>& symbols, int total, const std::map<int, int>& freq,
                            const std::map<std::pair<int, int>, int>& trans) {
  std::string image;
  CDctWriter::AppendInt(image, static_cast<int32_t>(symbols.size()));
  for (int s : symbols) CDctWriter::AppendInt(image, s);
  CDctWriter::AppendInt(image, 0);
  CDctWriter::AppendInt(image, total);
  auto index = [&](int tag) {
    for (size_t k = 0; k < symbols.size(); ++k)
      if (symbols[k] == tag) return k;
    throw std::invalid_argument("tag is no symbol");
  };
  std::vector<int32_t> f(symbols.size(), 0), t(symbols.size() * symbols.size(), 0);
  for (auto [tag, value] : freq) f[index(tag)] = value;
  for (auto [pair, value] : trans) t[index(pair.first) * symbols.size() + index(pair.second)] = value;
  for (int32_t v : f) CDctWriter::AppendInt(image, v);
  for (int32_t v : t) CDctWriter::AppendInt(image, v);
  return image;
}

// A word list of `words` (UTF-8), each with `tag` and `value`, closed with
// the end entry. The markers are not added.
inline std::vector<SegmentedWord> WordList(const std::vector<std::string>& words, int tag = 0, double value = 0.0) {
  std::vector<SegmentedWord> list(words.size() + 1);
  for (size_t k = 0; k < words.size(); ++k) {
    SetWordText(list[k], G(words[k]));
    list[k].nTag = tag;
    list[k].dValue = value;
  }
  list.back().nTag = -1;
  return list;
}

inline const std::string kStart = "始##始";
inline const std::string kEnd = "末##末";
