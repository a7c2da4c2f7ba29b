#include "platform/Gbk.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace {

// One iconv converter, opened once per thread and direction and reset
// before every use, since opening one costs far more than a short path.
class CConverter {
 public:
  CConverter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
  ~CConverter() {
    if (Valid()) iconv_close(m_cd);
  }
  CConverter(const CConverter&) = delete;
  CConverter& operator=(const CConverter&) = delete;

  // Returns `text` converted; nullopt on any invalid or unrepresentable sequence.
  std::optional<std::string> Convert(std::string_view text) {
    if (!Valid()) return std::nullopt;
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    std::string out(text.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    size_t done = 0;
    while (inLeft > 0) {
      char* outPtr = out.data() + done;
      size_t outLeft = out.size() - done;
      size_t rc = iconv(m_cd, &in, &inLeft, &outPtr, &outLeft);
      done = out.size() - outLeft;
      if (rc != static_cast<size_t>(-1)) break;
      if (errno != E2BIG) return std::nullopt;
      out.resize(out.size() * 2);
    }
    out.resize(done);
    return out;
  }

 private:
  bool Valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
  iconv_t m_cd;
};

// ASCII reads the same in GBK and UTF-8.
bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The length of the strict UTF-8 character that begins `text` (at least one
// byte), or 0 when no such character begins there. The ranges of the second
// byte leave out overlong forms, surrogates and code points beyond U+10FFFF.
size_t Utf8CharacterLength(std::string_view text) {
  const unsigned char lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

// Whether `text` is strict UTF-8 as a whole and holds a character of three
// or more bytes, the form every Chinese character takes. Two-byte forms
// alone do not count: the GBK bytes of one Chinese character in six or
// seven are such a form, so a GBK text of a character or two (石头 is
// CA AF CD B7) often reads as UTF-8.
bool IsChineseFormUtf8(std::string_view text) {
  bool bLongForm = false;
  for (size_t i = 0; i < text.size();) {
    const size_t length = Utf8CharacterLength(text.substr(i));
    if (length == 0) return false;
    bLongForm = bLongForm || length >= 3;
    i += length;
  }
  return bLongForm;
}

}  // namespace

namespace gbk {

bool CannotBeGbkText(std::string_view bytes) {
  constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
  return bytes.find('\0') != std::string_view::npos || bytes.substr(0, 3) == kUtf8ByteOrderMark ||
         IsChineseFormUtf8(bytes);
}

std::optional<std::string> ToUtf8(std::string_view text) {
  if (IsAscii(text)) return std::string(text);
  thread_local CConverter converter("UTF-8", "GBK");
  return converter.Convert(text);
}

std::string ToUtf8Lossy(std::string_view text) {
  if (auto whole = ToUtf8(text)) return *whole;
  // Decode piece by piece so that one bad byte does not hide the whole text.
  std::string result;
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const size_t width = (c >= 0x81 && c <= 0xFE && i + 1 < text.size()) ? 2 : 1;
    if (auto piece = ToUtf8(text.substr(i, width))) {
      result += *piece;
      i += width;
    } else {
      result += "\xEF\xBF\xBD";  // U+FFFD
      i += 1;
    }
  }
  return result;
}

std::optional<std::string> FromUtf8(std::string_view text) {
  if (IsAscii(text)) return std::string(text);
  thread_local CConverter converter("GBK", "UTF-8");
  return converter.Convert(text);
}

}  // namespace gbk
