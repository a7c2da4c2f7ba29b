/*
 * Cuts a NUL-terminated text into tokens, one per call: CutToken skips leading blanks, then takes
 * either a run of ASCII bytes or a run of two-byte characters, writes it NUL-terminated into the
 * caller's buffer and moves nPos past all it consumed. An ASCII run ends at a blank or punctuation
 * byte, which is consumed, or at a byte of 0x80 or more, which is left for the next call. A
 * two-byte run steps over blanks inside it and ends at a separator pair or at any other ASCII
 * byte. Either run stops at its byte cap, leaving the next byte unread.
 */
#include "segmentation/TextTokenizer.h"

namespace {

bool IsBlank(unsigned char c) { return c == ' ' || c == '\r' || c == '\n'; }

bool IsAsciiPunctuation(unsigned char c) {
  return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7F);
}

bool InRange(unsigned char c, unsigned char lo, unsigned char hi) { return c >= lo && c <= hi; }

// Two-byte characters that end a Chinese token: the symbols of GB2312 rows 1
// to 9 (full-width digits and letters included), one character of row 10, and "的".
bool IsSeparator(unsigned char lead, unsigned char trail) {
  switch (lead) {
    case 0xA1: return InRange(trail, 0xA2, 0xFE);
    case 0xA2: return InRange(trail, 0xA1, 0xFC);
    case 0xA3: return InRange(trail, 0xA1, 0xFE);
    case 0xA4: return InRange(trail, 0xA1, 0xF3);
    case 0xA5: return InRange(trail, 0xA1, 0xF6);
    case 0xA6: return InRange(trail, 0xA1, 0xF5);
    case 0xA7: return InRange(trail, 0xA1, 0xF1);
    case 0xA8: return InRange(trail, 0x40, 0xE9);
    case 0xA9: return InRange(trail, 0x40, 0xEF);
    case 0xAA: return trail == 0xA5;
    case 0xB5: return trail == 0xC4;
    default: return false;
  }
}

bool IsFullWidthBlank(const unsigned char* p) { return p[0] == 0xA1 && p[1] == 0xA1; }

// Input that starts with one punctuation byte yields length 0 with p moved by one, so callers get
// empty tokens they must step past.
size_t CutAsciiToken(const unsigned char* text, size_t& p, char* token) {
  size_t length = 0;
  while (text[p] != 0 && text[p] < 0x80) {
    unsigned char c = text[p];
    if (IsBlank(c) || IsAsciiPunctuation(c)) {
      ++p;
      break;
    }
    if (length == kMaxAsciiTokenBytes) break;
    token[length++] = static_cast<char>(c);
    ++p;
  }
  return length;
}

// Blanks here never end the token: two characters, a space and two more characters come back as
// one four-character token.
size_t CutChineseToken(const unsigned char* text, size_t& p, char* token) {
  size_t length = 0;
  while (text[p] != 0) {
    unsigned char lead = text[p];
    if (lead < 0x80) {
      if (IsBlank(lead)) {
        ++p;
        continue;
      }
      if (IsAsciiPunctuation(lead)) ++p;
      break;
    }
    // text[p] is non-zero here, so text[p + 1] is at worst the terminator.
    unsigned char trail = text[p + 1];
    if (trail == 0) {
      ++p;  // a lead byte without its second byte ends the text
      break;
    }
    if (IsFullWidthBlank(text + p)) {
      p += 2;
      continue;
    }
    if (IsSeparator(lead, trail)) {
      p += 2;
      break;
    }
    // A pair whose second byte is below 0x80 is stepped over without being copied.
    if (trail >= 0x80) {
      if (length + 2 > kMaxChineseTokenBytes) break;
      token[length++] = static_cast<char>(lead);
      token[length++] = static_cast<char>(trail);
    }
    p += 2;
  }
  return length;
}

}  // namespace

size_t CutToken(const char* pszText, size_t& nPos, char (&szToken)[kTokenBufferSize]) {
  const unsigned char* text = reinterpret_cast<const unsigned char*>(pszText);
  size_t p = nPos;
  while (IsBlank(text[p]) || IsFullWidthBlank(text + p)) p += IsBlank(text[p]) ? 1 : 2;
  size_t length = 0;
  if (text[p] != 0) length = text[p] < 0x80 ? CutAsciiToken(text, p, szToken) : CutChineseToken(text, p, szToken);
  szToken[length] = '\0';
  nPos = p;
  return length;
}
