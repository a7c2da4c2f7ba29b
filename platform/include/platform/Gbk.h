#pragma once
// Conversion between the GBK (code page 936) bytes that the system holds
// internally and the UTF-8 of the file system and the display.

#include <optional>
#include <string>
#include <string_view>

namespace gbk {

// Returns `text` converted from GBK to UTF-8, or nullopt when it holds a byte
// sequence that is not GBK.
std::optional<std::string> ToUtf8(std::string_view text);

// Returns `text` converted from GBK to UTF-8 with every byte that does not
// begin a GBK character shown as U+FFFD in its place; the rest is kept.
std::string ToUtf8Lossy(std::string_view text);

// Returns `text` converted from UTF-8 to GBK, or nullopt when it is not valid
// UTF-8 or holds a character that GBK cannot represent.
std::optional<std::string> FromUtf8(std::string_view text);

// Returns true when the bytes of a document cannot be GBK text: they hold a
// NUL byte, begin with the UTF-8 byte-order mark, or are as a whole strict
// UTF-8 (no overlong form, no surrogate, nothing beyond U+10FFFF) holding at
// least one character of three or more bytes, as every Chinese character in
// UTF-8 is (GBK text of a character or two may read as UTF-8 of two-byte
// characters, so those do not count). A byte that begins no GBK character
// among GBK text is no such reason: code page 936 has 0x80, and texts hold
// characters cut in two.
bool CannotBeGbkText(std::string_view bytes);

}  // namespace gbk
