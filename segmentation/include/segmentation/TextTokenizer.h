#pragma once
// Cuts a GBK document into tokens: runs of ASCII letters and digits, and runs
// of Chinese characters. Blanks, CR and LF end an ASCII token and are skipped
// inside a Chinese one; ASCII punctuation, full-width symbols, digits and
// letters and the character "的" end either kind and are dropped.

#include <cstddef>

// Size of a token buffer, including the terminating NUL.
inline constexpr int kTokenBufferSize = 2600;
// The longest ASCII token.
inline constexpr size_t kMaxAsciiTokenBytes = kTokenBufferSize - 1;
// The longest Chinese token: it must fit into a sentence buffer of
// kTokenBufferSize bytes together with both markers and a NUL.
inline constexpr size_t kMaxChineseTokenBytes = kTokenBufferSize - 14;

// Cuts the next token of the NUL-terminated `pszText` from byte `nPos` into
// `szToken` and moves `nPos` past what it consumed. Returns the token's byte
// length: 0 at the end of the text (nPos stays at the NUL) and for a token
// that a dropped character ends at once (nPos moves past that character).
// The first byte decides the kind: below 0x80 an ASCII token, else a Chinese
// one. A token that reaches its longest length ends there and the next token
// begins at the character that did not fit. A lead byte that is the last byte
// of the text is dropped; a two-byte character with a second byte below 0x80
// is dropped inside a Chinese token.
size_t CutToken(const char* pszText, size_t& nPos, char (&szToken)[kTokenBufferSize]);
