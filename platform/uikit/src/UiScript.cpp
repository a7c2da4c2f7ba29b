/*
 * Redirects the prompt hooks so that a test can script them. Messages are recorded instead of
 * shown, each modal dialog takes the next queued answer, and each folder pick returns the next
 * queued folder. Anything unexpected is added to the problems list. The destructor clears all
 * three hooks, which restores the real boxes and dialogs.
 */
#include "uikit/UiScript.h"

namespace uikit {

CUiScript::CUiScript() {
  SetMessageHook([this](const MessageCall& call) { m_messages.push_back(call); });
  SetModalHook([this](QDialog& dialog) { return RunDialog(dialog); });
  SetFolderHook([this](QWidget*, const std::string& strStartFolder) { return PickFolder(strStartFolder); });
}

CUiScript::~CUiScript() {
  SetMessageHook({});
  SetModalHook({});
  SetFolderHook({});
}

std::vector<QString> CUiScript::MessageTexts() const {
  std::vector<QString> texts;
  for (const MessageCall& call : m_messages) texts.push_back(call.strText);
  return texts;
}

int CUiScript::RunDialog(QDialog& dialog) {
  if (m_answers.empty()) {
    // An empty answer queue rejects the dialog and records its dynamic type for the test to
    // report.
    m_problems.push_back(std::string("no answer queued for ") + typeid(dialog).name());
    return QDialog::Rejected;
  }
  Answer answer = std::move(m_answers.front());
  m_answers.pop_front();
  const int result = answer.run(dialog);
  // A negative result means the answer did not fit this dialog's type; it is recorded as a problem
  // and the dialog is rejected.
  if (result < 0) {
    m_problems.push_back(std::string("expected ") + answer.pType + ", got " + typeid(dialog).name());
    return QDialog::Rejected;
  }
  return result;
}

QString CUiScript::PickFolder(const std::string& strStartFolder) {
  // Every start folder is recorded, even when no folder is queued to return.
  m_folderStarts.push_back(strStartFolder);
  if (m_folders.empty()) {
    m_problems.push_back("no folder queued");
    return {};
  }
  QString folder = m_folders.front();
  m_folders.pop_front();
  return folder;
}

}  // namespace uikit
