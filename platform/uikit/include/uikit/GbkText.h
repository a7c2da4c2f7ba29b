#pragma once
// GBK bytes, as the system holds every string, converted to and from QString
// for display only.

#include <QString>
#include <optional>
#include <string>

namespace uikit {

// Returns `text` (GBK) for display; a byte sequence that is not GBK shows as
// U+FFFD in its place, the rest of the text is kept.
QString FromGbk(const std::string& text);

// Returns the GBK bytes of `text`, or nullopt when it holds a character that
// GBK cannot represent.
std::optional<std::string> ToGbk(const QString& text);

}  // namespace uikit
