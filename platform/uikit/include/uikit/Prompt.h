#pragma once
// Every modal conversation of the programs goes through this layer: message
// boxes, modal dialogs and the folder picker. A test installs hooks here to
// answer them without a screen (see UiScript.h); without hooks the real
// Qt dialogs run.

#include <QString>
#include <functional>
#include <string>

class QDialog;
class QWidget;

namespace uikit {

enum class BoxIcon { None, Exclamation, Information };

// One message box as it was asked for.
struct MessageCall {
  QWidget* pOwner = nullptr;  // owning window, nullptr for none
  QString strText;
  QString strCaption;         // as shown: the application name when none was given
  BoxIcon icon = BoxIcon::None;
};

// Shows a modal message box with one OK button ("确定"). An empty `caption`
// shows the application's name, as boxes without a caption of their own do.
void ShowMessage(QWidget* owner, const QString& text, const QString& caption, BoxIcon icon);

// Runs `dialog` modally and returns its result (QDialog::Accepted or
// QDialog::Rejected).
int RunModal(QDialog& dialog);

// The folder picker titled "请选择一个目录：", owned by `owner`. It opens at
// `strStartFolder` (GBK, with or without its trailing '/'), or at the nearest
// folder above it that exists; without one at the folder chosen last in this
// run, or else at the working folder. Returns the chosen folder's path in GBK without a trailing
// '/' (except the root "/"), or an empty string when the user cancels. A
// folder whose path GBK cannot write is refused with a message box owned by
// `owner` (kFolderNotGbkText, the exclamation icon and the application's
// name as caption) and then returns an empty string, as a cancel does.
std::string BrowseFolder(QWidget* owner, const std::string& strStartFolder = std::string());

// The text of BrowseFolder's refusal, UTF-8.
inline constexpr const char* kFolderNotGbkText = "所选目录的路径无法用GBK表示！";

using MessageHook = std::function<void(const MessageCall&)>;
using ModalHook = std::function<int(QDialog&)>;
// Answers in place of the picker's window: returns the folder the user chose,
// as the window gives it, or an empty string for a cancel.
using FolderHook = std::function<QString(QWidget* owner, const std::string& strStartFolder)>;

// Installs (or, with an empty function, removes) the hook that answers every
// later call of ShowMessage, RunModal or BrowseFolder in place of the real dialog.
void SetMessageHook(MessageHook hook);
void SetModalHook(ModalHook hook);
void SetFolderHook(FolderHook hook);

}  // namespace uikit
