/*
 * Builds the proportion page on top of the shared split page. A combo box offers three
 * proportions, and its chosen index is exchanged through m_nRatioIndex. A run checks the folders
 * and the document count, then sets the bar's range to m_nTotal. It reads the chosen item's text
 * as a number and hands it to the split by ratio.
 */
#include "DlgRss.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <cstdlib>

#include "uikit/DataExchange.h"

CDlgRss::CDlgRss(QWidget* parent) : CSplitPage(parent) {
  AddControl<QLabel>(0, "训练集所占比例", 15, 97, 57, 8);
  m_comboRatio = AddControl<QComboBox>(kIdRatio, "", 77, 95, 39, 12);
  m_comboRatio->addItems({QStringLiteral("0.67"), QStringLiteral("0.75"), QStringLiteral("0.80")});
}

void CDlgRss::ResetState() {
  CSplitPage::ResetState();
  // Index 0 is "0.67"; the next UpdateData(false) puts the combo box back on it.
  m_nRatioIndex = 0;
}

void CDlgRss::DoDataExchange(uikit::CDataExchange& dx) {
  CSplitPage::DoDataExchange(dx);
  uikit::DDX_CBIndex(dx, m_comboRatio, m_nRatioIndex);
}

void CDlgRss::OnBnClickedRun() {
  if (m_strDataset.empty() || m_strTrain.empty() || m_strTest.empty() || m_nTotal == 0) return;
  if (!TargetsAccepted()) return;
  m_progress->setRange(0, m_nTotal);
  SplitByRatio();
}

void CDlgRss::SplitByRatio() {
  UpdateData(true);
  // strtod reads '.' only under the "C" numeric locale, which main sets, so "0.75" gives 0.75.
  const double dRatio = std::strtod(m_comboRatio->itemText(m_nRatioIndex).toLatin1().constData(), nullptr);
  RunSplit([&](const SplitProgress& progress) { return ::SplitByRatio(Folders(), m_classes, dRatio, Random(), progress); });
}
