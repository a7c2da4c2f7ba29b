#include "uikit/Prompt.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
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

// The folder the picker returned last, in this run.
QString& LastChosenFolder() {
  static QString folder;
  return folder;
}

// Where the picker opens: the start folder, or the nearest folder above it
// that exists (a proposed result folder is made only later); without a start
// folder the folder chosen last. Empty leaves the working folder.
QString PickerStart(const std::string& strStartFolder) {
  QString start = FromGbk(strStartFolder);
  while (start.size() > 1 && start.endsWith(QLatin1Char('/'))) start.chop(1);
  if (start.isEmpty()) return LastChosenFolder();
  while (!QFileInfo(start).isDir()) {
    const QString parent = QFileInfo(start).path();
    if (parent == start) return LastChosenFolder();
    start = parent;
  }
  return start;
}

QMessageBox::Icon ToQt(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Exclamation: return QMessageBox::Warning;
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// Runs the picker's window; returns the folder chosen, or an empty string
// for a cancel.
QString PickFolder(QWidget* owner, const std::string& strStartFolder) {
  QFileDialog picker(owner, QString::fromUtf8("请选择一个目录："), PickerStart(strStartFolder));
  picker.setFileMode(QFileDialog::Directory);
  picker.setOption(QFileDialog::ShowDirsOnly, true);
  picker.setOption(QFileDialog::DontUseNativeDialog, true);
  if (picker.exec() != QDialog::Accepted || picker.selectedFiles().isEmpty()) return {};
  return picker.selectedFiles().constFirst();
}

}  // namespace

void ShowMessage(QWidget* owner, const QString& text, const QString& caption, BoxIcon icon) {
  MessageCall call{owner, text, caption.isEmpty() ? QApplication::applicationName() : caption, icon};
  if (TheMessageHook()) {
    TheMessageHook()(call);
    return;
  }
  QMessageBox box(ToQt(icon), call.strCaption, text, QMessageBox::NoButton, owner);
  box.addButton(QString::fromUtf8("确定"), QMessageBox::AcceptRole);
  // A box shown during a long step has the normal cursor while it waits.
  const bool busy = QApplication::overrideCursor() != nullptr;
  if (busy) QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
  box.exec();
  if (busy) QApplication::restoreOverrideCursor();
}

int RunModal(QDialog& dialog) {
  if (TheModalHook()) return TheModalHook()(dialog);
  return dialog.exec();
}

// Every string inside the programs is GBK, so a folder that GBK cannot
// write (a Hangul name, say) cannot be used: it is refused in words rather
// than taken for a cancel.
std::string BrowseFolder(QWidget* owner, const std::string& strStartFolder) {
  QString path = TheFolderHook() ? TheFolderHook()(owner, strStartFolder) : PickFolder(owner, strStartFolder);
  while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
  if (path.isEmpty()) return {};
  std::optional<std::string> gbkPath = ToGbk(path);
  if (!gbkPath) {
    ShowMessage(owner, QString::fromUtf8(kFolderNotGbkText), QString(), BoxIcon::Exclamation);
    return {};
  }
  LastChosenFolder() = path;
  return *gbkPath;
}

void SetMessageHook(MessageHook hook) { TheMessageHook() = std::move(hook); }
void SetModalHook(ModalHook hook) { TheModalHook() = std::move(hook); }
void SetFolderHook(FolderHook hook) { TheFolderHook() = std::move(hook); }

}  // namespace uikit
