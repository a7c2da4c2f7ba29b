#include "platform/VectorLine.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <limits>

#include "platform/TextScanner.h"

namespace vector_line {

namespace {

// A token ends at a blank, a control character or a byte with its high bit set.
bool IsTokenChar(char c) { return static_cast<signed char>(c) > ' '; }

const char* SkipSpace(const char* p) {
  while (c_locale::IsSpace(*p)) ++p;
  return p;
}

// Reads "integer:real" at `p` (white space before the integer skipped; the
// text ends at `last`). Returns false when the text does not read that way.
bool ReadPair(const char* p, const char* last, const char*& end, long& nFeature, double& dWeight) {
  nFeature = ReadLong(p, last, &end);  // saturated: out of range reads as out of range
  if (end == p || *end != ':') return false;
  const char* real = end + 1;
  dWeight = ReadReal(real, last, &end);
  return end != real;
}

// The real number at the start of `text`, 0 when none starts there.
double LenientReal(std::string_view text) {
  if (text.empty()) return 0.0;
  double value = 0.0;
  CFieldScanner scanner{text};
  return scanner.Real(value) ? value : 0.0;
}

}  // namespace

int ReadStrictPairs(const char* p, FeatureWeight* pBuffer, int nBufferSize, bool bCheckOrder) {
  const char* const last = p + std::strlen(p);
  int nCount = 0;
  long nPrevious = 0;
  while (nCount < nBufferSize) {
    p = SkipSpace(p);
    if (*p == '\0') break;
    long nFeature;
    double dWeight;
    const char* end = nullptr;
    if (!ReadPair(p, last, end, nFeature, dWeight)) return -1;
    if (nFeature <= 0 || nFeature >= INT_MAX) return -1;  // so that nMaxFeature + 1 fits
    if (bCheckOrder && nFeature <= nPrevious) return -1;
    nPrevious = nFeature;
    pBuffer[nCount].nFeature = static_cast<int32_t>(nFeature);
    pBuffer[nCount].dWeight = dWeight;
    ++nCount;
    while (IsTokenChar(*p)) ++p;
  }
  pBuffer[nCount].nFeature = 0;
  pBuffer[nCount].dWeight = 0.0;
  return nCount;
}

const char* SkipFirstToken(const char* p) {
  while (*p == ' ') ++p;
  while (IsTokenChar(*p)) ++p;
  return p;
}

int32_t LenientNumberMinusOne(std::string_view text) {
  int64_t value = 0;
  CFieldScanner scanner{text};
  if (!scanner.Int(value)) value = 0;
  if (value > std::numeric_limits<int64_t>::min()) --value;
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

SparseVector ReadLenientPairs(std::string_view text) {
  SparseVector pairs;
  std::string_view rest(text);
  bool ascending = true;
  while (!rest.empty()) {
    size_t blank = rest.find(' ');
    std::string_view token = rest.substr(0, blank);
    if (!token.empty()) {
      size_t colon = token.find(':');
      std::string_view value = colon == std::string_view::npos ? std::string_view() : token.substr(colon + 1);
      int32_t key = LenientNumberMinusOne(token.substr(0, colon));
      if (!pairs.empty() && key <= pairs.back().nFeature) ascending = false;
      pairs.push_back({key, LenientReal(value)});
    }
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
  }
  if (!ascending) {
    // Pairs out of order or repeated: order by feature, the first of equal features kept.
    auto byFeature = [](const FeatureWeight& x, const FeatureWeight& y) { return x.nFeature < y.nFeature; };
    auto sameFeature = [](const FeatureWeight& x, const FeatureWeight& y) { return x.nFeature == y.nFeature; };
    std::stable_sort(pairs.begin(), pairs.end(), byFeature);
    pairs.erase(std::unique(pairs.begin(), pairs.end(), sameFeature), pairs.end());
  }
  return pairs;
}

}  // namespace vector_line
