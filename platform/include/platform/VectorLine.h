#pragma once
// The lines of sparse vector files: a label, then blank-separated
// "number:weight" pairs. The learner reads them strictly, rejecting a line
// that breaks the form; the neighbour classifier leniently, reading each
// token as far as its numbers go.

#include <cstdint>
#include <string_view>

#include "platform/SparseVector.h"

namespace vector_line {

// Reads "number:weight" pairs from `p` (a NUL-terminated text) into
// `pBuffer` (room for nBufferSize + 1 entries) until only white space is left
// or nBufferSize pairs are stored, and ends them with feature number 0.
// Returns the number of pairs, or -1 when a pair does not read as strtol and
// strtod read it, its number is not in 1 .. 2^31 - 2, or (with bCheckOrder)
// it is not above the previous number.
int ReadStrictPairs(const char* p, FeatureWeight* pBuffer, int nBufferSize, bool bCheckOrder);

// Returns the position after the blanks at `p` and the token that follows them.
const char* SkipFirstToken(const char* p);

// The decimal integer at the start of `text` (optional sign, leading
// digits; 0 when there are none) minus 1, kept within 32 bits.
int32_t LenientNumberMinusOne(std::string_view text);

// Returns the pairs of a vector line without its label: "number:value"
// tokens separated by blanks, the feature being number - 1 and a missing
// value 0. Empty tokens are skipped; the pairs are ordered by feature, a
// feature seen before keeping its first value.
SparseVector ReadLenientPairs(std::string_view text);

}  // namespace vector_line
