/*
 * Message boxes, modal dialogs and the folder picker are each run two ways: against real Qt
 * dialogs answered by AnswerNextModal, and under CUiScript, which records messages and answers
 * dialogs and folders from queues. BrowseFolder returns the chosen path as GBK bytes, with no
 * trailing slash, and an empty string on cancel. It refuses a folder GBK cannot write with a
 * message. The real picker opens at the field's folder, at the nearest existing folder above it,
 * or at the last one chosen.
 */
#include "uikit/Prompt.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <filesystem>

#include "testsupport/TempDir.h"
#include "uikit/GbkText.h"
#include "uikit/KitDialog.h"
#include "uikit/TestApplication.h"
#include "uikit/Translation.h"
#include "uikit/UiScript.h"
#include "uitest/DialogDriver.h"

using namespace uikit;

namespace {

// Two empty dialog types, so an answer queued for one can be told from a dialog of the other.
class CPlainDialog : public CKitDialog {};
class COtherDialog : public CKitDialog {};

// The folder `name` under `temp` as the real picker gives it.
QString NativeFolder(const CTempDir& temp, const char* name) {
  // canonicalFilePath resolves the path, so it compares equal to the folder the picker reports.
  return QFileInfo(QString::fromUtf8((temp.Folder() + name).c_str())).canonicalFilePath();
}

// Answers the next real picker with `folder`; `*pOpened` receives the folder
// the picker opened at.
void ChooseInNextPicker(const QString& folder, QString* pOpened) {
  // The answer records the folder the picker opened at, then selects and accepts the given folder.
  AnswerNextModal<QFileDialog>([pOpened, folder](QFileDialog& picker) {
    *pOpened = QFileInfo(picker.directory().absolutePath()).canonicalFilePath();
    picker.selectFile(folder);
    static_cast<QDialog&>(picker).accept();
  });
}

}  // namespace

TEST(Prompt, RealMessageBoxHasOneOkButtonTheIconAndTheCaption) {
  TestApplication();
  QString text, caption;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
  // Records what the box shows, then presses its first button to close it; the box must have
  // exactly one button.
  AnswerNextModal<QMessageBox>([&](QMessageBox& box) {
    text = box.text();
    caption = box.windowTitle();
    icon = box.icon();
    buttons = int(box.buttons().size());
    box.buttons().constFirst()->click();
  });
  ShowMessage(nullptr, QString::fromUtf8("请先进行预处理！"), QString::fromUtf8("步骤"), BoxIcon::Exclamation);
  EXPECT_EQ(text, QString::fromUtf8("请先进行预处理！"));
  EXPECT_EQ(caption, QString::fromUtf8("步骤"));
  // BoxIcon::Exclamation appears as QMessageBox::Warning.
  EXPECT_EQ(icon, QMessageBox::Warning);
  EXPECT_EQ(buttons, 1);
}

TEST(Prompt, ScriptRecordsMessagesWithTheApplicationNameForAnEmptyCaption) {
  TestApplication();
  CUiScript script;
  // An empty caption is recorded as the application name.
  ShowMessage(nullptr, QStringLiteral("one"), QString(), BoxIcon::None);
  ShowMessage(nullptr, QStringLiteral("two"), QStringLiteral("area"), BoxIcon::Information);
  ASSERT_EQ(script.Messages().size(), 2u);
  EXPECT_EQ(script.Messages()[0].strCaption, QApplication::applicationName());
  EXPECT_EQ(script.Messages()[1].strCaption, QStringLiteral("area"));
  EXPECT_EQ(script.Messages()[1].icon, BoxIcon::Information);
  EXPECT_EQ(script.MessageTexts(), (std::vector<QString>{QStringLiteral("one"), QStringLiteral("two")}));
}

TEST(Prompt, ScriptAnswersDialogsInOrderAndReportsWhatWentAgainstIt) {
  TestApplication();
  CUiScript script;
  // Each answer runs on the dialog and returns DoModal's result; this one also renames the dialog
  // so the test can see it ran.
  script.AnswerDialog<CPlainDialog>([](CPlainDialog& dialog) {
    dialog.setObjectName(QStringLiteral("answered"));
    return int(QDialog::Accepted);
  });
  script.AnswerDialog<CPlainDialog>([](CPlainDialog&) { return int(QDialog::Accepted); });
  CPlainDialog first;
  EXPECT_EQ(first.DoModal(), QDialog::Accepted);
  EXPECT_EQ(first.objectName(), QStringLiteral("answered"));
  COtherDialog wrong;
  EXPECT_EQ(wrong.DoModal(), QDialog::Rejected);  // queued for another type
  CPlainDialog unexpected;
  EXPECT_EQ(unexpected.DoModal(), QDialog::Rejected);  // nothing queued
  EXPECT_EQ(BrowseFolder(nullptr), std::string());     // nothing queued
  // The wrong-type dialog, the dialog with nothing queued and the folder request with nothing
  // queued are the three problems. PendingAnswers of 0 shows the wrong-type dialog still used up
  // the second queued answer.
  EXPECT_EQ(script.Problems().size(), 3u);
  EXPECT_EQ(script.PendingAnswers(), 0u);

  // Folder answers are returned in order as given; the empty one reads as a cancel.
  script.AnswerFolder("/corpus/train");
  script.AnswerFolder("");
  EXPECT_EQ(BrowseFolder(nullptr), "/corpus/train");
  EXPECT_EQ(BrowseFolder(nullptr), "");
}

TEST(Prompt, RealModalDialogRuns) {
  TestApplication();
  CPlainDialog dialog;
  // The answer applies to the dialog DoModal shows: accept yields Accepted, reject yields
  // Rejected.
  AnswerNextModal<QDialog>([](QDialog& shown) { shown.accept(); });
  EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
  AnswerNextModal<QDialog>([](QDialog& shown) { shown.reject(); });
  EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
}

TEST(Prompt, RealFolderPickerReturnsTheGbkPathWithoutTrailingSlash) {
  TestApplication();
  CTempDir temp;
  temp.MakeFolder("语料");
  const QString chosen = QString::fromUtf8((temp.Folder() + "语料").c_str());
  QString title;
  AnswerNextModal<QFileDialog>([&](QFileDialog& picker) {
    title = picker.windowTitle();
    picker.setDirectory(chosen);
    picker.selectFile(chosen);
    static_cast<QDialog&>(picker).accept();
  });
  const std::string path = BrowseFolder(nullptr);
  EXPECT_EQ(title, QString::fromUtf8("请选择一个目录："));
  // The result is GBK bytes, so it is decoded before being compared with the canonical folder.
  EXPECT_EQ(FromGbk(path), QFileInfo(chosen).canonicalFilePath());

  AnswerNextModal<QFileDialog>([](QFileDialog& picker) { picker.reject(); });
  EXPECT_EQ(BrowseFolder(nullptr), std::string());
}

TEST(Prompt, RealFolderPickerOpensAtTheFieldsFolderOrTheLastOneChosen) {
  TestApplication();
  CTempDir temp;
  temp.MakeFolder("甲");
  temp.MakeFolder("乙");
  auto native = [&temp](const char* name) { return NativeFolder(temp, name); };
  auto gbkFolder = [&temp](const char* name) { return ToGbk(QString::fromUtf8((temp.Folder() + name).c_str())).value(); };
  QString opened;
  auto choose = [&opened](const QString& folder) { ChooseInNextPicker(folder, &opened); };
  // The field is 甲 with a trailing slash, so the picker opens at 甲 even though 乙 is chosen.
  choose(native("乙"));
  EXPECT_EQ(FromGbk(BrowseFolder(nullptr, gbkFolder("甲") + "/")), native("乙"));
  EXPECT_EQ(opened, native("甲"));  // the folder of the field
  choose(native("甲"));
  BrowseFolder(nullptr);
  // An empty field opens at 乙, the folder chosen by the call before.
  EXPECT_EQ(opened, native("乙"));  // an empty field: the folder chosen last
  choose(native("乙"));
  // 甲/model does not exist, so the picker opens at 甲, the nearest folder above it.
  BrowseFolder(nullptr, gbkFolder("甲") + "/model/");
  EXPECT_EQ(opened, native("甲"));  // a folder not made yet: the nearest one above it
}

TEST(Prompt, RealFolderPickerSpeaksChineseWithQtsTranslation) {
  TestApplication();
  // Each call returns true, including the second.
  ASSERT_TRUE(LoadChineseTranslation());
  EXPECT_TRUE(LoadChineseTranslation());  // once is enough
  QStringList texts;
  AnswerNextModal<QFileDialog>([&texts](QFileDialog& picker) {
    for (const QLabel* label : picker.findChildren<QLabel*>()) texts << label->text();
    for (const QAbstractButton* button : picker.findChildren<QAbstractButton*>()) texts << button->text();
    picker.reject();
  });
  BrowseFolder(nullptr);
  const QString all = texts.join(QLatin1Char('|'));
  // No English label or button text may remain, and the Chinese text for "Look in" must be
  // present.
  for (const char* english : {"Look in", "Directory", "Choose", "Cancel"})
    EXPECT_FALSE(all.contains(QString::fromLatin1(english))) << all.toStdString();
  EXPECT_TRUE(all.contains(QString::fromUtf8("查找范围"))) << all.toStdString();
}

TEST(Prompt, FolderWhosePathGbkCannotWriteIsRefusedInWordsAndChoosesNothing) {
  TestApplication();
  const QString hangul = QString::fromUtf8("/语料/한국어");
  {
    CUiScript script;
    QWidget owner;
    // The Hangul answer is refused with one message: the fixed text, the application-name caption,
    // Exclamation and the given owner. BrowseFolder returns empty. The following empty answer is a
    // cancel, which adds no message.
    script.AnswerUnicodeFolder(hangul);
    script.AnswerFolder("");
    EXPECT_EQ(BrowseFolder(&owner), std::string());
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].strText, QString::fromUtf8(kFolderNotGbkText));
    EXPECT_EQ(script.Messages()[0].strCaption, QApplication::applicationName());
    EXPECT_EQ(script.Messages()[0].icon, BoxIcon::Exclamation);
    EXPECT_EQ(script.Messages()[0].pOwner, &owner);
    EXPECT_EQ(BrowseFolder(&owner), std::string());  // a cancel says nothing
    EXPECT_EQ(script.Messages().size(), 1u);
  }

  // With the real picker: the refused folder is not remembered, so the next
  // picker opens where it would after a cancel.
  CTempDir temp;
  temp.MakeFolder("甲");
  temp.MakeFolder("한국어");
  auto native = [&temp](const char* name) { return NativeFolder(temp, name); };
  QString opened;
  auto choose = [&opened](const QString& folder) { ChooseInNextPicker(folder, &opened); };
  std::vector<QString> texts;
  // The hook collects the messages the real calls show. After 甲 is chosen, the refused Hangul
  // folder returns empty, and the next picker still opens at 甲, so the refusal left the last
  // folder unchanged. The hook is cleared before the checks.
  SetMessageHook([&texts](const MessageCall& call) { texts.push_back(call.strText); });
  choose(native("甲"));
  EXPECT_EQ(FromGbk(BrowseFolder(nullptr)), native("甲"));
  choose(native("한국어"));
  EXPECT_EQ(BrowseFolder(nullptr), std::string());
  choose(native("甲"));
  BrowseFolder(nullptr);
  SetMessageHook({});
  EXPECT_EQ(opened, native("甲"));
  EXPECT_EQ(texts, std::vector<QString>{QString::fromUtf8(kFolderNotGbkText)});
}
