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

}  // namespace

namespace gbk {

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
