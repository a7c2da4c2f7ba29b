#pragma once
// A script of answers for the modal conversations of the Prompt layer, so a
// test can drive every dialog without a screen. While the object lives it
// answers every message box with OK and records it, hands each modal dialog
// to the next queued answer, and returns the next queued folder from the
// folder picker.

#include <QDialog>
#include <QString>
#include <deque>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "uikit/GbkText.h"
#include "uikit/Prompt.h"

namespace uikit {

class CUiScript {
 public:
  CUiScript();
  ~CUiScript();
  CUiScript(const CUiScript&) = delete;
  CUiScript& operator=(const CUiScript&) = delete;

  // Queues the answer to the next modal dialog, which must be a `Dialog`:
  // `answer(dialog)` may set the dialog's fields and returns the dialog's
  // result (QDialog::Accepted or QDialog::Rejected).
  template <class Dialog, class Answer>
  void AnswerDialog(Answer answer) {
    m_answers.push_back({typeid(Dialog).name(), [answer](QDialog& dialog) -> int {
                           auto* typed = dynamic_cast<Dialog*>(&dialog);
                           return typed ? answer(*typed) : -1;
                         }});
  }
  // Queues the result of the next folder picker: a GBK path ("" for a
  // cancelled choice).
  void AnswerFolder(const std::string& path) { m_folders.push_back(FromGbk(path)); }
  // Queues the next folder picker's choice as its window gives it, for a
  // path that GBK cannot write.
  void AnswerUnicodeFolder(const QString& path) { m_folders.push_back(path); }
  // The folders the pickers were asked to open at, in order.
  const std::vector<std::string>& FolderStarts() const { return m_folderStarts; }

  // The message boxes shown so far, in order.
  const std::vector<MessageCall>& Messages() const { return m_messages; }
  // The texts of the message boxes shown so far, in order.
  std::vector<QString> MessageTexts() const;
  void ClearMessages() { m_messages.clear(); }

  // Answers queued but not yet used.
  size_t PendingAnswers() const { return m_answers.size() + m_folders.size(); }
  // What went against the script: a dialog with no answer queued or of
  // another type than queued, a folder picker with no folder queued.
  const std::vector<std::string>& Problems() const { return m_problems; }

 private:
  struct Answer {
    const char* pType;
    std::function<int(QDialog&)> run;
  };
  int RunDialog(QDialog& dialog);
  QString PickFolder(const std::string& strStartFolder);

  std::vector<MessageCall> m_messages;
  std::deque<Answer> m_answers;
  std::deque<QString> m_folders;
  std::vector<std::string> m_folderStarts;
  std::vector<std::string> m_problems;
};

}  // namespace uikit
