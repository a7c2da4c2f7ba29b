#pragma once
// Helpers for driving the settings dialogs headless (see uitest/DialogDriver.h)
// and GBK paths of a test folder.

#include <gtest/gtest.h>

#include <string>

#include "platform/Gbk.h"
#include "uikit/GbkText.h"
#include "uikit/TestApplication.h"
#include "uitest/DialogDriver.h"

// The GBK bytes of the UTF-8 `text`.
inline std::string Gbk(const std::string& utf8) { return gbk::FromUtf8(utf8).value_or(std::string()); }

// `folder` (ending with '/') without its trailing '/', as the folder picker returns it.
inline std::string Picked(const std::string& folder) { return folder.substr(0, folder.size() - 1); }

#include "testsupport/TempDir.h"
#include "uikit/UiScript.h"

// A test with the application, a fresh folder and a script that answers the
// message boxes and the folder picker.
class DialogTest : public ::testing::Test {
 protected:
  DialogTest() { uikit::TestApplication(); }
  // The path of `relative` (UTF-8) under the test folder, in GBK.
  std::string Path(const std::string& relative) const { return Gbk(m_dir.Folder() + relative); }

  CTempDir m_dir;
  uikit::CUiScript m_script;
};
