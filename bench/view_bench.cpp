// Opens the text-representation view and the two result views on a large
// result folder and reports how long each takes until its first picture is
// drawn (fastest of the repeats, seconds), beside the same rows put row by
// row into the list kit and into Qt's item-based tree widget.
//
// usage: view_bench [RESULT_DIR] [--docs N] [--classes K] [--features F]
//                   [--repeat R] [--screenshots DIR]
//   Without RESULT_DIR a synthetic folder is written to a temporary folder:
//   K categories (50), F features (20,000), N training vectors and N results
//   (20,000) with nine of ten assigned their own category. RESULT_DIR reads
//   "classes.txt", "features.txt", "train.dat" and "result.dat" of a folder
//   the workbench or pipeline_bench wrote. --screenshots saves each view as
//   a PNG into DIR.
//
// Instruction counts of the unlabelled view beside the two fills:
//   valgrind --tool=callgrind --toggle-collect='*OpenSeconds<CDlgCRE>*'
//     --toggle-collect='*FillAndDraw*' build/bench/view_bench --repeat 1
//   callgrind_annotate --inclusive=yes callgrind.out.* | grep -E 'OpenSeconds|FillAndDraw'

#include <QApplication>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "ClassNames.h"
#include "DlgCR.h"
#include "DlgCRE.h"
#include "DlgTP.h"
#include "ZarvicDlg.h"
#include "engine/ResultFiles.h"
#include "platform/FileSystem.h"
#include "platform/Gbk.h"
#include "platform/TextFile.h"
#include "uikit/GbkText.h"
#include "uikit/ListView.h"

namespace {

struct Options {
  std::string strFolder;  // GBK, ending with '/'; empty for a synthetic folder
  int nDocs = 20000;
  int nClasses = 50;
  int nFeatures = 20000;
  int nRepeat = 5;
  std::string strScreenshots;
};

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The fastest of `repeat` runs of `run`, each returning its own time.
double Fastest(int repeat, const std::function<double()>& run) {
  double best = 1e30;
  for (int i = 0; i < repeat; ++i) best = std::min(best, run());
  return best;
}

std::string Gbk(const char* utf8) { return gbk::FromUtf8(utf8).value_or(std::string()); }

// A two-character GB2312 word, different for every `n` below 72 * 94 * 94.
std::string Word(int n) {
  const int first = n / 94, second = n % 94;
  return {char(0xB0 + first / 94), char(0xA1 + first % 94), char(0xB0 + second / 4), char(0xA1 + second)};
}

// Writes a synthetic result folder into `folder` and fills the engine's
// category and result lists to match.
void WriteSynthetic(const Options& o, const std::string& folder, CTextClassifier& engine) {
  std::mt19937 random(1);
  CTextFileWriter out;
  out.Open(folder + "classes.txt");
  for (int k = 0; k < o.nClasses; ++k) {
    const std::string name = Gbk("类别") + Word(k);
    out.Printf("%d %s\n", k, name.c_str());
    engine.m_vecClasses.push_back({name, uint32_t(o.nDocs / o.nClasses)});
  }
  out.Close();
  out.Open(folder + "features.txt");
  for (int f = 0; f < o.nFeatures; ++f) out.Printf("%d %s %.6f\n", f, Word(f).c_str(), 1.0 + f % 7 / 3.0);
  out.Close();
  out.Open(folder + "train.dat");
  std::uniform_int_distribution<int> gap(1, std::max(2, o.nFeatures / 30));
  for (int d = 0; d < o.nDocs; ++d) {
    out.Printf("%d", d % o.nClasses + 1);
    for (int f = gap(random); f <= o.nFeatures; f += gap(random)) out.Printf(" %d:%.6f", f, 0.12 + f % 11 / 100.0);
    out.Write("\n");
  }
  out.Close();
  std::uniform_int_distribution<int> pick(0, 9), other(0, o.nClasses - 1);
  for (int d = 0; d < o.nDocs; ++d) {
    const int nTrue = d % o.nClasses;
    const int nAssigned = pick(random) == 0 ? other(random) : nTrue;
    char name[32];
    std::snprintf(name, sizeof name, "%05d.txt", d);
    engine.m_lstResults.push_back({nTrue, nAssigned, name});
  }
}

// Reads the engine's category list and "result.dat" of a result folder.
bool ReadFolder(const std::string& folder, CTextClassifier& engine) {
  std::vector<std::string> names;
  if (!result_files::ReadClassNames(folder + "classes.txt", names)) return false;
  for (const std::string& name : names) engine.m_vecClasses.push_back({name, 0});
  CTextFileReader in;
  if (!in.Open(folder + "result.dat")) return false;
  // "%s %d %d": the file name may hold blanks, the two numbers come last.
  for (std::string line; in.ReadLine(line);) {
    const size_t second = line.rfind(' ');
    const size_t first = second == std::string::npos || second == 0 ? std::string::npos : line.rfind(' ', second - 1);
    if (first == std::string::npos) continue;
    engine.m_lstResults.push_back({std::atoi(line.c_str() + first + 1), std::atoi(line.c_str() + second + 1),
                                   line.substr(0, first)});
  }
  return !in.Failed();
}

// Shows `dlg`, lets it lay itself out and draws it once, as its first
// appearance on screen does.
QPixmap Draw(QDialog& dlg) {
  dlg.show();
  QApplication::processEvents();
  return dlg.grab();
}

// Not inlined, so that callgrind can count it apart.
template <class Dialog>
[[gnu::noinline]] double OpenSeconds(CZarvicDlg& parent) {
  const auto start = std::chrono::steady_clock::now();
  Dialog dlg(&parent);
  Draw(dlg);
  return Seconds(start);
}

// Every category of the test view shown in turn; the mean per category.
double SwitchSeconds(CZarvicDlg& parent) {
  CDlgCR dlg(&parent);
  Draw(dlg);
  QTreeWidgetItem* root = dlg.m_treeClasses->topLevelItem(0);
  const int count = std::max(1, root->childCount());
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < root->childCount(); ++i) {
    dlg.m_treeClasses->setCurrentItem(root->child(i));
    dlg.grab();
  }
  return Seconds(start) / count;
}

double RandomViewSeconds(CZarvicDlg& parent) {
  CDlgTP dlg(&parent);
  Draw(dlg);
  auto* button = dlg.findChild<QPushButton*>(QStringLiteral("id%1").arg(CDlgTP::kIdRandom));
  const auto start = std::chrono::steady_clock::now();
  button->click();
  dlg.grab();
  return Seconds(start);
}

// The rows of the unlabelled view as texts.
std::vector<QStringList> UnlabelledRows(const CTextClassifier& engine) {
  const std::vector<QString> names = DisplayNames(engine.m_vecClasses);
  std::vector<QStringList> rows;
  rows.reserve(engine.m_lstResults.size());
  int nSerial = 1;
  for (const DocResult& r : engine.m_lstResults)
    rows.push_back({QString::number(nSerial++), uikit::FromGbk(r.strFileName), NameAt(names, r.nAssignedClass)});
  return rows;
}

void KitRowByRow(QWidget& dlg, const std::vector<QStringList>& rows) {
  auto* list = new uikit::CListView(&dlg);
  list->setGeometry(dlg.rect().adjusted(10, 10, -10, -10));
  for (const char* heading : {"序号", "文件名", "划分类"}) list->AddColumn(QString::fromUtf8(heading), 80);
  for (const QStringList& row : rows) {
    const int n = list->AddItem(row[0]);
    list->SetItemText(n, 1, row[1]);
    list->SetItemText(n, 2, row[2]);
  }
}

void TreeWidgetRowByRow(QWidget& dlg, const std::vector<QStringList>& rows) {
  auto* tree = new QTreeWidget(&dlg);
  tree->setGeometry(dlg.rect().adjusted(10, 10, -10, -10));
  tree->setRootIsDecorated(false);
  tree->setUniformRowHeights(true);
  tree->setHeaderLabels({QString::fromUtf8("序号"), QString::fromUtf8("文件名"), QString::fromUtf8("划分类")});
  for (const QStringList& row : rows) new QTreeWidgetItem(tree, row);
}

using Fill = void (*)(QWidget&, const std::vector<QStringList>&);

// Puts `rows` by `fill` into a list in a dialog of the unlabelled view's size
// and draws it (one function per fill, not inlined, so that callgrind counts
// each apart).
template <Fill fill>
[[gnu::noinline]] void FillAndDraw(CZarvicDlg& parent, const std::vector<QStringList>& rows) {
  QDialog dlg(&parent);
  dlg.resize(CDlgCRE(&parent).size());
  fill(dlg, rows);
  Draw(dlg);
}

// FillAndDraw timed from ready texts; the view has to make them itself.
template <Fill fill>
double PeerSeconds(CZarvicDlg& parent) {
  const std::vector<QStringList> rows = UnlabelledRows(parent.m_classifier);
  const auto start = std::chrono::steady_clock::now();
  FillAndDraw<fill>(parent, rows);
  return Seconds(start);
}

void SaveScreenshots(CZarvicDlg& parent, const std::string& folder) {
  const QString dir = QString::fromLocal8Bit(folder.c_str()) + QLatin1Char('/');
  {
    CDlgCR dlg(&parent);
    Draw(dlg).save(dir + QStringLiteral("DlgCR.png"));
    QTreeWidgetItem* root = dlg.m_treeClasses->topLevelItem(0);
    if (root->childCount() > 1) {
      dlg.m_treeClasses->setCurrentItem(root->child(1));
      dlg.grab().save(dir + QStringLiteral("DlgCR-second.png"));
    }
  }
  {
    CDlgCRE dlg(&parent);
    Draw(dlg).save(dir + QStringLiteral("DlgCRE.png"));
  }
  {
    CDlgTP dlg(&parent);
    Draw(dlg);
    dlg.findChild<QPushButton*>(QStringLiteral("id%1").arg(CDlgTP::kIdRandom))->click();
    dlg.grab().save(dir + QStringLiteral("DlgTP.png"));
  }
}

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const bool bValue = i + 1 < argc;
    if (!std::strcmp(argv[i], "--docs") && bValue) {
      o.nDocs = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--classes") && bValue) {
      o.nClasses = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--features") && bValue) {
      o.nFeatures = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--repeat") && bValue) {
      o.nRepeat = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--screenshots") && bValue) {
      o.strScreenshots = argv[++i];
    } else if (argv[i][0] != '-' && o.strFolder.empty()) {
      if (!bench::FolderArgument(argv[i], o.strFolder)) return false;
    } else {
      return false;
    }
  }
  return o.nDocs > 0 && o.nClasses > 0 && o.nFeatures > 0 && o.nRepeat > 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: view_bench [RESULT_DIR] [--docs N] [--classes K] [--features F] [--repeat R] "
                 "[--screenshots DIR]\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  CZarvicDlg parent;
  CTextClassifier& engine = parent.m_classifier;
  std::string temporary;
  if (o.strFolder.empty()) {
    temporary = (std::filesystem::temp_directory_path() / "zarvic-view-bench").string() + "/";
    std::filesystem::create_directories(temporary);
    WriteSynthetic(o, temporary, engine);
    engine.m_strResultFolder = temporary;
  } else if (!ReadFolder(o.strFolder, engine)) {
    std::fprintf(stderr, "cannot read classes.txt and result.dat of the result folder\n");
    return 1;
  } else {
    engine.m_strResultFolder = o.strFolder;
  }
  std::error_code error;
  const auto train = std::filesystem::file_size(fs_gbk::NativePath(engine.m_strResultFolder + "train.dat"), error);
  std::printf("%zu categories, %zu results, \"train.dat\" %.1f MB\n", engine.m_vecClasses.size(),
              engine.m_lstResults.size(), error ? 0.0 : double(train) / 1e6);

  const double dTest = Fastest(o.nRepeat, [&] { return OpenSeconds<CDlgCR>(parent); });
  const double dSwitch = Fastest(o.nRepeat, [&] { return SwitchSeconds(parent); });
  const double dUnlabelled = Fastest(o.nRepeat, [&] { return OpenSeconds<CDlgCRE>(parent); });
  const double dKitRows = Fastest(o.nRepeat, [&] { return PeerSeconds<KitRowByRow>(parent); });
  const double dTreeRows = Fastest(o.nRepeat, [&] { return PeerSeconds<TreeWidgetRowByRow>(parent); });
  const double dText = Fastest(o.nRepeat, [&] { return OpenSeconds<CDlgTP>(parent); });
  const double dRandom = Fastest(o.nRepeat, [&] { return RandomViewSeconds(parent); });

  std::printf("%-52s %9.4f s\n", "test view open (first category)", dTest);
  std::printf("%-52s %9.4f s\n", "test view, another category (mean)", dSwitch);
  std::printf("%-52s %9.4f s\n", "unlabelled view open (every result)", dUnlabelled);
  std::printf("%-52s %9.4f s  (%.1fx the view)\n", "  same rows, list kit row by row", dKitRows, dKitRows / dUnlabelled);
  std::printf("%-52s %9.4f s  (%.1fx the view)\n", "  same rows, QTreeWidget item by item", dTreeRows,
              dTreeRows / dUnlabelled);
  std::printf("%-52s %9.4f s\n", "text-representation view open (classes, features)", dText);
  std::printf("%-52s %9.4f s\n", "text-representation view, 随机查看", dRandom);

  if (!o.strScreenshots.empty()) SaveScreenshots(parent, o.strScreenshots);
  if (!temporary.empty()) std::filesystem::remove_all(temporary);
  return 0;
}
