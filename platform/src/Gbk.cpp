#include "platform/Gbk.h"

#include <iconv.h>

#include <cerrno>

namespace {

// Converts `text` between two iconv encodings; nullopt on any invalid or
// unrepresentable sequence.
std::optional<std::string> Convert(std::string_view text, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(text.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  size_t done = 0;
  bool ok = true;
  while (inLeft > 0) {
    char* outPtr = out.data() + done;
    size_t outLeft = out.size() - done;
    size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    done = out.size() - outLeft;
    if (rc != static_cast<size_t>(-1)) break;
    if (errno != E2BIG) { ok = false; break; }
    out.resize(out.size() * 2);
  }
  iconv_close(cd);
  if (!ok) return std::nullopt;
  out.resize(done);
  return out;
}

}  // namespace

namespace gbk {

std::optional<std::string> ToUtf8(std::string_view text) { return Convert(text, "UTF-8", "GBK"); }

std::optional<std::string> FromUtf8(std::string_view text) { return Convert(text, "GBK", "UTF-8"); }

}  // namespace gbk
