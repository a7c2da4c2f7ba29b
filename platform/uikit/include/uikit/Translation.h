#pragma once
// The texts of the window kits themselves (the folder picker's labels and
// buttons, the standard buttons of message boxes) as a Chinese desktop shows
// them.

namespace uikit {

// Installs Qt's own Chinese translation ("qtbase_zh_CN" from Qt's folder of
// translations) for the whole application; a second call changes nothing.
// Returns false when the translation is not installed on this machine: the
// kits then keep their English texts. Needs a QApplication.
bool LoadChineseTranslation();

}  // namespace uikit
