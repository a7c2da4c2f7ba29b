#pragma once
// The compound document container of the Excel 97 file format (version 3,
// 512-byte sectors) holding exactly one stream beside its root entry.

#include <string>

namespace compound_file {

// Streams shorter than this live in the container's mini stream; the writer
// never makes one.
inline constexpr size_t kMiniStreamCutoff = 4096;

// Returns the bytes of a compound document whose root holds the one stream
// `name` (ASCII, at most 31 characters) with the content `stream`. A stream
// shorter than kMiniStreamCutoff is padded with zero bytes to that length,
// so that it is kept in ordinary sectors; the record streams stored here end
// at their last end record, so their readers never look at the padding. The
// bytes depend on nothing but the arguments (no time stamps).
std::string Bytes(const std::string& name, std::string stream);

}  // namespace compound_file
