/*
 * Builds the count page: two digit-only edits hold the documents per category for training and for
 * test, exchanged as unsigned numbers. A run first reads the edits, so a value the exchange
 * refuses stops it after the framework's message. Then it checks the folders, the document count
 * and the zeros, sizes the bar with CountSplitDocs and passes both counts to SplitByCount.
 */
#include "DlgRss1.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpressionValidator>

#include "uikit/DataExchange.h"

namespace {

// Makes `edit` take digits only, as a number edit does.
void DigitsOnly(QLineEdit* edit) {
  // The pattern also accepts an empty text, so an empty edit still reaches the exchange, which
  // refuses it.
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

}  // namespace

CDlgRss1::CDlgRss1(QWidget* parent) : CSplitPage(parent) {
  AddControl<QLabel>(0, "训练类篇数", 15, 95, 41, 8);
  m_editTrainPerClass = AddControl<QLineEdit>(kIdTrainPerClass, "", 64, 93, 25, 12);
  AddControl<QLabel>(0, "测试类篇数", 97, 95, 41, 8);
  m_editTestPerClass = AddControl<QLineEdit>(kIdTestPerClass, "", 146, 93, 25, 12);
  DigitsOnly(m_editTrainPerClass);
  DigitsOnly(m_editTestPerClass);
}

void CDlgRss1::ResetState() {
  CSplitPage::ResetState();
  m_nTrainPerClass = 0;
  m_nTestPerClass = 0;
}

void CDlgRss1::DoDataExchange(uikit::CDataExchange& dx) {
  CSplitPage::DoDataExchange(dx);
  uikit::DDX_Text(dx, m_editTrainPerClass, m_nTrainPerClass);
  uikit::DDX_Text(dx, m_editTestPerClass, m_nTestPerClass);
}

void CDlgRss1::OnBnClickedRun() {
  if (!UpdateData(true)) return;
  if (m_strDataset.empty() || m_strTrain.empty() || m_strTest.empty() || m_nTotal == 0) return;
  // A count of 0 stops the run without any message.
  if (m_nTrainPerClass == 0 || m_nTestPerClass == 0) return;
  if (!TargetsAccepted()) return;
  // The maximum is the number of documents actually copied: with 10 and 5, categories of 30 and 4
  // give 15 + 4 = 19.
  m_progress->setRange(0, CountSplitDocs(m_classes, m_nTrainPerClass, m_nTestPerClass));
  RunSplit([&](const SplitProgress& progress) {
    return SplitByCount(Folders(), m_classes, m_nTrainPerClass, m_nTestPerClass, Random(), progress);
  });
}
