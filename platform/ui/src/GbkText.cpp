#include "uikit/GbkText.h"

#include "platform/Gbk.h"

namespace uikit {

QString FromGbk(const std::string& text) {
  if (auto utf8 = gbk::ToUtf8(text)) return QString::fromUtf8(utf8->data(), qsizetype(utf8->size()));
  // Decode piece by piece so that one bad byte does not hide the whole text.
  QString result;
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const size_t width = (c >= 0x81 && c <= 0xFE && i + 1 < text.size()) ? 2 : 1;
    if (auto piece = gbk::ToUtf8(std::string_view(text).substr(i, width))) {
      result += QString::fromUtf8(piece->data(), qsizetype(piece->size()));
      i += width;
    } else {
      result += QChar(0xFFFD);
      i += 1;
    }
  }
  return result;
}

std::optional<std::string> ToGbk(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return gbk::FromUtf8(std::string_view(utf8.constData(), size_t(utf8.size())));
}

}  // namespace uikit
