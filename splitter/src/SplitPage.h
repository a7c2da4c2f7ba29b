#pragma once
// What the two splitting pages share: the dataset folder with its scan and
// summary line, the training and test folders, each chosen with its "……"
// button, the run button, the progress bar, and the checks of the folders
// before a run. Each page adds its own settings and its own split.

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "splitcore/CorpusSplit.h"
#include "splitcore/RandomSource.h"
#include "TabPage.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class CSplitPage : public CTabPage {
 public:
  // The ids of the controls, by which the tests find them too.
  enum : int {
    kIdDataset = 1000,
    kIdTrain = 1001,
    kIdTest = 1002,
    kIdBrowseDataset = 1004,
    kIdBrowseTrain = 1005,
    kIdBrowseTest = 1006,
    kIdRun = 1008,
    kIdProgress = 1009,
    kIdStatus = 1010,
  };

  explicit CSplitPage(QWidget* parent);

  // Replaces the random source of the splits (the clock-seeded generator
  // unless a test gives its own).
  void SetRandomSource(std::unique_ptr<CRandomSource> random) { m_pRandom = std::move(random); }

  std::string m_strDataset;     // the dataset folder, as the picker returned it
  std::string m_strStatus;      // the scan's summary line, or what the last run could not copy
  std::string m_strTrain;       // the training folder
  std::string m_strTest;        // the test folder
  QProgressBar* m_progress;     // progress of the copying
  int m_nTotal = 0;             // documents in the dataset
  std::vector<DocClass> m_classes;  // the categories in listing order

 protected:
  // Forgets the dataset, its scan and both folders; the controls are not touched.
  virtual void ResetState();
  // Exchanges the shared controls with their fields.
  void DoDataExchange(uikit::CDataExchange& dx) override;
  // Runs the split of the page; called by the run button.
  virtual void OnBnClickedRun() = 0;

  // The training and test folders are neither one folder, nor full, nor in
  // the dataset; otherwise says which and returns false.
  bool TargetsAccepted();
  // The three folders of a run.
  SplitFolders Folders() const { return {m_strDataset, m_strTrain, m_strTest}; }
  // Runs `split` under the busy cursor, the progress bar moving after every
  // file it copies, then says in the status line how many documents were
  // not copied and how many category folders could not be read, if any, or
  // else shows the scan's summary again. The window keeps being painted
  // meanwhile, and what the user clicks or types during the copying is dropped.
  void RunSplit(const std::function<SplitOutcome(const SplitProgress&)>& split);
  // Shows `text` in a message box of the page, without icon or caption.
  void Say(const QString& text);

  CRandomSource& Random() { return *m_pRandom; }

 private:
  void OnBnClickedDataset();
  void OnBnClickedTrain();
  void OnBnClickedTest();
  // Lists the dataset's categories with their documents and writes the
  // summary line; returns how many entries were left out for their names.
  int ScanDataset();
  // The scan's summary line: the number of categories and of documents.
  QString Summary() const;

  QLineEdit* m_editDataset;
  QLabel* m_labelStatus;
  QLineEdit* m_editTrain;
  QLineEdit* m_editTest;
  std::unique_ptr<CRandomSource> m_pRandom;
};
