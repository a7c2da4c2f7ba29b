/*
 * Provides the message box, the modal run and the folder picker. Each one first calls its hook, a
 * function kept in a function-local static, and only shows real Qt user interface when that hook
 * is empty. A test sets the hooks through the Set functions to answer prompts without showing
 * anything, and setting an empty function brings back the real behaviour.
 */
#include "uikit/Prompt.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "uikit/GbkText.h"

namespace uikit {
namespace {

MessageHook& TheMessageHook() {
  static MessageHook hook;
  return hook;
}
ModalHook& TheModalHook() {
  static ModalHook hook;
  return hook;
}
FolderHook& TheFolderHook() {
  static FolderHook hook;
  return hook;
}

QMessageBox::Icon ToQt(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Exclamation: return QMessageBox::Warning;
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

void ShowMessage(QWidget* owner, const QString& text, const QString& caption, BoxIcon icon) {
  // An empty caption is replaced with the application name before the hook sees the call.
  MessageCall call{owner, text, caption.isEmpty() ? QApplication::applicationName() : caption, icon};
  if (TheMessageHook()) {
    TheMessageHook()(call);
    return;
  }
  QMessageBox box(ToQt(icon), call.strCaption, text, QMessageBox::NoButton, owner);
  box.addButton(QString::fromUtf8("确定"), QMessageBox::AcceptRole);
  // A box shown during a long step has the normal cursor while it waits.
  const bool busy = QApplication::overrideCursor() != nullptr;
  // The arrow is pushed on top of the busy cursor, and restoring it pops back to the busy cursor
  // for the rest of the step.
  if (busy) QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
  box.exec();
  if (busy) QApplication::restoreOverrideCursor();
}

int RunModal(QDialog& dialog) {
  // The hook's return value stands for the dialog's result, and exec is never called.
  if (TheModalHook()) return TheModalHook()(dialog);
  return dialog.exec();
}

std::string BrowseFolder(QWidget* owner) {
  if (TheFolderHook()) return TheFolderHook()(owner);
  QFileDialog picker(owner, QString::fromUtf8("请选择一个目录："));
  picker.setFileMode(QFileDialog::Directory);
  picker.setOption(QFileDialog::ShowDirsOnly, true);
  picker.setOption(QFileDialog::DontUseNativeDialog, true);
  if (picker.exec() != QDialog::Accepted || picker.selectedFiles().isEmpty()) return {};
  QString path = picker.selectedFiles().constFirst();
  while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
  // A path that GBK cannot hold yields an empty string, the same as a cancelled picker.
  return ToGbk(path).value_or(std::string());
}

void SetMessageHook(MessageHook hook) { TheMessageHook() = std::move(hook); }
void SetModalHook(ModalHook hook) { TheModalHook() = std::move(hook); }
void SetFolderHook(FolderHook hook) { TheFolderHook() = std::move(hook); }

}  // namespace uikit
