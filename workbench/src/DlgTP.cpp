#include "DlgTP.h"

#include <QLabel>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "ZarvicDlg.h"
#include "engine/ResultFiles.h"
#include "platform/TextFile.h"
#include "uikit/GbkText.h"
#include "uikit/ListView.h"

namespace {

// The text before the first `separator` and the text after it: the whole
// text and an empty rest when there is none.
std::pair<std::string, std::string> SplitAt(std::string_view text, char separator) {
  const size_t at = text.find(separator);
  if (at == std::string_view::npos) return {std::string(text), std::string()};
  return {std::string(text.substr(0, at)), std::string(text.substr(at + 1))};
}

// One of the non-empty lines of `reader`, each as likely as any other, read
// in one pass that keeps only the line chosen so far (the k-th line replaces
// it with the chance 1/k); nullopt when the file has no such line.
std::optional<std::string> PickLine(CTextFileReader& reader, std::mt19937_64& random) {
  std::optional<std::string> chosen;
  std::string line;
  uint64_t nSeen = 0;
  while (reader.ReadLine(line)) {
    if (line.empty()) continue;
    ++nSeen;
    if (std::uniform_int_distribution<uint64_t>(0, nSeen - 1)(random) == 0) chosen = line;
  }
  return chosen;
}

}  // namespace

CDlgTP::CDlgTP(CZarvicDlg* pParent) : CStepDialog(pParent), m_pParent(pParent), m_random(std::random_device{}()) {
  setWindowTitle(QString::fromUtf8("文本表示"));
  SetDialogSize(235, 198);
  AddControl<QGroupBox>(0, "类别信息", 7, 3, 108, 92);
  m_listClasses = AddControl<uikit::CListView>(kIdClasses, "", 13, 16, 96, 75);
  AddControl<QGroupBox>(0, "特征项信息", 119, 3, 109, 92);
  m_listFeatures = AddControl<uikit::CListView>(kIdFeatures, "", 126, 16, 96, 75);
  AddControl<QGroupBox>(0, "文本信息", 7, 99, 221, 92);
  AddControl<QLabel>(0, "所属类别：", 15, 112, 41, 8);
  m_labelClass = AddControl<QLabel>(kIdClass, "", 62, 112, 56, 8);
  auto* random = AddControl<QPushButton>(kIdRandom, "随机查看", 175, 107, 45, 16);
  m_listVector = AddControl<uikit::CListView>(kIdVector, "", 14, 125, 206, 60);
  connect(random, &QPushButton::clicked, this, &CDlgTP::OnRandomView);
}

bool CDlgTP::OnInitDialog() {
  CStepDialog::OnInitDialog();
  LoadClassesAndFeatures();
  return true;
}

void CDlgTP::AddRow(uikit::CListView& list, const QString& first, const QString& second) {
  list.SetItemText(list.AddItem(first), 1, second);
}

bool CDlgTP::AddFileRows(uikit::CListView& list, const char* name, RowTexts texts) {
  CTextFileReader file;
  if (!file.OpenRegular(m_strResultFolder + name)) return false;
  std::vector<std::pair<std::string, std::string>> rows;
  for (std::string line; file.ReadLine(line);)
    if (!line.empty()) rows.push_back(texts(line));
  if (file.Failed()) return false;
  list.SetRedraw(false);
  for (const auto& [first, second] : rows) AddRow(list, uikit::FromGbk(first), uikit::FromGbk(second));
  list.SetRedraw(true);
  return true;
}

void CDlgTP::LoadClassesAndFeatures() {
  m_strResultFolder = m_pParent->GetResultFolder();
  // "classes.txt": the index, and the name after it (blanks and all).
  m_listClasses->AddColumn(QStringLiteral("ID"), ScaledPixels(50));
  m_listClasses->AddColumn(QString::fromUtf8("类别"), ScaledPixels(70));
  if (!AddFileRows(*m_listClasses, "classes.txt", [](std::string_view line) { return SplitAt(line, ' '); })) return;
  // "features.txt": the index and the term, blanks and all; the idf after
  // the line's last blank is not shown. A line without a second blank shows
  // all after its first as the term.
  m_listFeatures->AddColumn(QStringLiteral("ID"), ScaledPixels(50));
  m_listFeatures->AddColumn(QString::fromUtf8("特征项"), ScaledPixels(70));
  const auto indexAndTerm = [](std::string_view line) {
    const result_files::FeatureLineFields fields = result_files::SplitFeatureLine(line);
    return std::pair{std::string(fields.index), std::string(fields.bTermEnded ? fields.term : fields.tail)};
  };
  if (!AddFileRows(*m_listFeatures, "features.txt", indexAndTerm)) return;
  m_listVector->AddColumn(QString::fromUtf8("特征ID"), ScaledPixels(60));
  m_listVector->AddColumn(QString::fromUtf8("特征权值"), ScaledPixels(80));
}

// Picks every line with the same chance, so even a short "train.dat" shows a
// vector on each press, and successive presses pick anew.
void CDlgTP::OnRandomView() {
  m_listVector->DeleteAllItems();
  CTextFileReader train;
  if (!train.OpenRegular(m_strResultFolder + "train.dat")) return;
  const std::optional<std::string> line = PickLine(train, m_random);
  if (!line || train.Failed()) return;
  train.Close();
  const auto [label, pairs] = SplitAt(*line, ' ');
  m_labelClass->setText(uikit::FromGbk(label));
  // Each blank-separated token is one pair "number:weight", shown as written.
  m_listVector->SetRedraw(false);
  std::string_view rest = pairs;
  while (!rest.empty()) {
    const size_t end = std::min(rest.find(' '), rest.size());
    if (end > 0) {
      const auto [number, weight] = SplitAt(rest.substr(0, end), ':');
      AddRow(*m_listVector, uikit::FromGbk(number), uikit::FromGbk(weight));
    }
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  m_listVector->SetRedraw(true);
}
