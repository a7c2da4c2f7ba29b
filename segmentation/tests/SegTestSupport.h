#pragma once
// Helpers of the segmentation tests: GBK literals written as UTF-8, tag codes
// by name, and dictionaries built from a few lines of text.

#include "DctWriter.h"
#include "platform/Gbk.h"
#include "segmentation/Segment.h"

#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

// The GBK bytes of the UTF-8 `text`.
inline std::string G(std::string_view text) {
  auto gbk = gbk::FromUtf8(text);
  if (!gbk) throw std::invalid_argument("not representable in GBK");
  return *gbk;
}

// The UTF-8 of the GBK `text` ("?" when it is not GBK).
inline std::string U(std::string_view text) { return gbk::ToUtf8(text).value_or("?"); }

// The code of a tag: one or two letters ("n", "nx"), or a number ("-27904").
inline int TagCode(const std::string& tag) {
  if (!tag.empty() && (tag[0] == '-' || (tag[0] >= '0' && tag[0] <= '9'))) return std::stoi(tag);
  return tag.size() == 1 ? tag[0] * 256 : tag[0] * 256 + tag[1];
}

// The ".dct" image of `lines`: one entry per line, "word tag frequency" in UTF-8.
inline std::string DctImage(std::string_view lines) {
  CDctWriter writer;
  std::istringstream in{std::string(lines)};
  std::string word, tag;
  int frequency = 0;
  while (in >> word >> tag >> frequency) {
    if (!writer.Add(G(word), TagCode(tag), frequency)) throw std::invalid_argument("word without a block: " + word);
  }
  return writer.Image();
}

// Loads the dictionary of `lines` (see DctImage) into `dict`.
inline bool LoadLines(CDictionary& dict, std::string_view lines) { return LoadImage(dict, DctImage(lines)); }

// The words of `list` between the markers joined by "/", in UTF-8.
inline std::string ListText(const SegmentedWord* list) {
  std::string text;
  for (int i = 0; list[i].sWord[0] != '\0'; ++i) {
    std::string word = list[i].sWord;
    if (word == kStartMarker || word == kEndMarker) continue;
    if (!text.empty()) text += "/";
    text += U(word);
  }
  return text;
}
