/*
 * Converts between GBK byte strings and QString through UTF-8. Decoding is lossy, and encoding
 * returns whatever optional gbk::FromUtf8 gives.
 */
#include "uikit/GbkText.h"

#include "platform/Gbk.h"

namespace uikit {

QString FromGbk(const std::string& text) {
  const std::string utf8 = gbk::ToUtf8Lossy(text);
  return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

std::optional<std::string> ToGbk(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return gbk::FromUtf8(std::string_view(utf8.constData(), size_t(utf8.size())));
}

}  // namespace uikit
