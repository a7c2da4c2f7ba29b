// Splits a dataset into OUT/train and OUT/test (both must not exist yet) and
// prints the time of the scan and of the copying.
//
//   split_bench DATASET OUT [--count TRAIN TEST] [--window]
//
// By default the training proportion is 0.67 and the core library splits
// without a window. --count splits by numbers per category instead; with
// --window the split runs through the program's own page (folders answered
// by a script, "执行" clicked), and the number of times the progress bar
// was painted is printed too.

#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "DlgRss1.h"
#include "MyTabCtrl.h"
#include "SplitPage.h"
#include "VarnixDlg.h"
#include "platform/FileSystem.h"
#include "platform/Gbk.h"
#include "splitcore/CorpusSplit.h"
#include "splitcore/TargetCheck.h"
#include "uikit/UiScript.h"
#include "uitest/PaintCounter.h"

namespace {

// Filled by ParseOptions. Both paths are GBK and carry no trailing '/'; nTrain and nTest count
// only when bByCount is set.
struct Options {
  std::string strDataset;
  std::string strOut;
  bool bByCount = false;
  unsigned nTrain = 0;
  unsigned nTest = 0;
  bool bWindow = false;
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The GBK form of the UTF-8 path `arg` without a trailing '/'.
bool GbkFolder(const char* arg, std::string& folder) {
  // Fails when the UTF-8 conversion fails or gives an empty string. Trailing slashes are then
  // stripped down to one character, so "data//" becomes "data" and "/" stays "/".
  auto converted = gbk::FromUtf8(arg);
  if (!converted || converted->empty()) return false;
  folder = *converted;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return true;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  // The two paths are required and the options after them may come in any order. "--count" needs
  // two more arguments: "--count 50" at the end leaves i + 2 == argc, so it falls to the last
  // branch and the parse fails.
  if (argc < 3 || !GbkFolder(argv[1], options.strDataset) || !GbkFolder(argv[2], options.strOut)) return false;
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") == 0) {
      options.bWindow = true;
    } else if (std::strcmp(argv[i], "--count") == 0 && i + 2 < argc) {
      options.bByCount = true;
      options.nTrain = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
      options.nTest = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else {
      return false;
    }
  }
  return true;
}

void PrintOutcome(double dSeconds, const SplitOutcome& outcome) {
  std::printf("split %.3f s copied=%d failed=%d\n", dSeconds, outcome.nCopied, outcome.nFailed);
}

// The scan is timed apart from the split. The targets are checked before anything is copied, and
// any problem returns 1 with nothing split.
int RunCore(const Options& options, const SplitFolders& folders) {
  auto start = std::chrono::steady_clock::now();
  const DatasetScan scan = ScanDataset(folders.strDataset);
  std::printf("scan %.3f s categories=%zu documents=%d\n", SecondsSince(start), scan.classes.size(), scan.nTotal);
  if (CheckTargets(folders) != TargetProblem::kNone) {
    std::fprintf(stderr, "split_bench: the targets are not empty, or lie in the dataset\n");
    return 1;
  }
  CClockRandom random;
  // The split time leaves out the scan and the target check.
  start = std::chrono::steady_clock::now();
  const SplitOutcome outcome = options.bByCount
                                   ? SplitByCount(folders, scan.classes, options.nTrain, options.nTest, random, {})
                                   : SplitByRatio(folders, scan.classes, 0.67, random, {});
  PrintOutcome(SecondsSince(start), outcome);
  return 0;
}

// Drives the real dialog instead of the core library. The order of the scripted folder answers and
// of the browse clicks must match.
int RunWindow(int argc, char** argv, const Options& options, const SplitFolders& folders) {
  QApplication app(argc, argv);
  // Constructing QApplication can take the numeric locale from the environment. Resetting it to
  // "C" keeps '.' as the decimal point.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QStringLiteral("Varnix"));
  CVarnixDlg dlg;
  dlg.show();
  QApplication::processEvents();
  // Page 2 splits by count and page 0 by ratio. Both are cast to CSplitPage.
  CSplitPage* page = static_cast<CSplitPage*>(dlg.m_tab->m_tabPages[options.bByCount ? 2 : 0]);
  // The page's buttons are found by the object name "id" followed by their control id.
  auto button = [page](int nId) { return page->findChild<QPushButton*>(QStringLiteral("id%1").arg(nId)); };
  uikit::CUiScript script;
  // The three answers are consumed in click order (dataset, train, test). Swapping the clicks
  // below would hand each browse the wrong folder.
  script.AnswerFolder(folders.strDataset);
  script.AnswerFolder(folders.strTrain);
  script.AnswerFolder(folders.strTest);
  auto start = std::chrono::steady_clock::now();
  button(CSplitPage::kIdBrowseDataset)->click();
  // This time covers the dataset browse click, after which the page's m_nTotal is read.
  std::printf("scan %.3f s documents=%d\n", SecondsSince(start), page->m_nTotal);
  button(CSplitPage::kIdBrowseTrain)->click();
  button(CSplitPage::kIdBrowseTest)->click();
  if (options.bByCount) {
    page->findChild<QLineEdit*>(QStringLiteral("id%1").arg(CDlgRss1::kIdTrainPerClass))
        ->setText(QString::number(options.nTrain));
    page->findChild<QLineEdit*>(QStringLiteral("id%1").arg(CDlgRss1::kIdTestPerClass))
        ->setText(QString::number(options.nTest));
  }
  // Installed just before Run, so only the paints made during the split are counted.
  CPaintCounter counter;
  page->m_progress->installEventFilter(&counter);
  start = std::chrono::steady_clock::now();
  button(CSplitPage::kIdRun)->click();
  const double dSeconds = SecondsSince(start);
  std::printf("split %.3f s progress=%d/%d paints=%d\n", dSeconds, page->m_progress->value(),
              page->m_progress->maximum(), counter.m_nPaints);
  for (const uikit::MessageCall& call : script.Messages())
    std::printf("message: %s\n", call.strText.toUtf8().constData());
  // Any message the page showed is printed and turns the exit status into 1.
  return script.Messages().empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: split_bench DATASET OUT [--count TRAIN TEST] [--window]\n");
    return 2;
  }
  // OUT/train and OUT/test are created here, before either run, so OUT itself must be created
  // first.
  const SplitFolders folders{options.strDataset, options.strOut + "/train", options.strOut + "/test"};
  fs_gbk::CreateFolder(options.strOut);
  fs_gbk::CreateFolder(folders.strTrain);
  fs_gbk::CreateFolder(folders.strTest);
  // A bad command line exits with 2 and a failed run with 1.
  return options.bWindow ? RunWindow(argc, argv, options, folders) : RunCore(options, folders);
}
