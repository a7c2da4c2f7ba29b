#pragma once
// The workbench's main window: the training pipeline and the
// classification pipeline as picture buttons over a tiled background. It
// owns the engine and keeps the nine step flags that decide which step may
// run; each button opens a settings dialog, runs engine operations in
// pipeline order or opens a view, and a step whose predecessor is not done
// names the missing step in a message. Every step runs on the
// user-interface thread, under the busy cursor while the engine works.

#include <QIcon>
#include <string>
#include <vector>

#include "StepDialogHost.h"
#include "engine/TextClassifier.h"
#include "evaluation/EvaluationWorkbook.h"
#include "uikit/BackgroundDialog.h"
#include "uikit/MarkupToolTip.h"
#include "uikit/PictureButton.h"

class CZarvicDlg final : public uikit::CBackgroundDialog, public CStepDialogHost {
 public:
  // The ids of the step buttons, by which the tests find them too.
  enum : int {
    kIdTrainingText = 1000,
    kIdOriginalText = 1001,
    kIdPreprocess = 1002,
    kIdIntermediate = 1003,
    kIdFeatureIndex = 1004,
    kIdFeatureSelection = 1005,
    kIdClassificationModel = 1006,
    kIdTextClassification = 1007,
    kIdClassificationResult = 1008,
    kIdClassificationEvaluation = 1009,
    kIdTextRepresentation = 1010,
  };

  explicit CZarvicDlg(QWidget* parent = nullptr);
  ~CZarvicDlg() override;

  // Copies for the step dialogs and views; none changes the engine.
  // Returns the engine's result folder.
  std::string GetResultFolder() const override;
  // Returns the documents to classify with their categories, in enumeration order.
  std::vector<DocResult> GetResultList() const;
  // Returns the categories in index order.
  std::vector<ClassInfo> GetClassList() const;
  // Returns the lines of "fsinfo.dat", each with its "\n": the method line
  // (none for an unknown method), the old and the new dimension.
  std::vector<std::string> GetFSInfoLines() const override;
  // Returns the texts of "fsinfo.dat" and "params.dat" as the last text
  // classification found them, which its evaluation workbook describes.
  evaluation::RunFiles GetRunFiles() const;

  // The step handlers, one per button.
  void OnTrainingText();
  void OnPreprocess();
  void OnFeatureIndex();
  void OnFeatureSelection();
  void OnTextRepresentation();
  void OnOriginalText();
  void OnIntermediateProcessing();
  void OnClassificationModel();
  void OnTextClassification();
  void OnClassificationResult();
  void OnClassificationEvaluation();
  // A command of the window menu: kAboutCommand opens the about box.
  void OnSysCommand(int nID);
  static constexpr int kAboutCommand = 16;

  QIcon m_hIcon;
  uikit::CMarkupToolTip m_tooltip;
  uikit::CPictureButton* m_btnTrainingText;
  uikit::CPictureButton* m_btnOriginalText;
  uikit::CPictureButton* m_btnPreprocess;
  uikit::CPictureButton* m_btnIntermediate;
  uikit::CPictureButton* m_btnFeatureIndex;
  uikit::CPictureButton* m_btnFeatureSelection;
  uikit::CPictureButton* m_btnClassificationModel;
  uikit::CPictureButton* m_btnTextRepresentation;
  uikit::CPictureButton* m_btnTextClassification;
  uikit::CPictureButton* m_btnClassificationResult;
  uikit::CPictureButton* m_btnClassificationEvaluation;
  bool m_bTrainingTextSet = false;    // 1: training texts chosen
  bool m_bPreprocessed = false;       // 2: training texts preprocessed
  bool m_bFeatureIndexBuilt = false;  // 3: feature index built
  bool m_bFeaturesSelected = false;   // 4: "features.txt" and "train.dat" written
  bool m_bModelLoaded = false;        // 5: an existing classifier was loaded
  bool m_bOriginalTextSet = false;    // 6: texts to classify chosen
  bool m_bIntermediateDone = false;   // 7: texts to classify preprocessed, vector file written
  bool m_bMethodSet = false;          // 8: classification method confirmed
  bool m_bClassified = false;         // 9: text classification run
  CTextClassifier m_classifier;
  // The settings files of the last text classification, taken as it started.
  evaluation::RunFiles m_runFiles;
  // The engine keeps one text format and one vector mode for both pipelines;
  // each step sets them from the choice of its own texts.
  int32_t m_nTrainingFormat = 0;  // format of the training texts
  int32_t m_nOriginalFormat = 0;  // format of the texts to classify
  int32_t m_nOriginalMode = 0;    // 1 labelled test corpus, 2 unlabelled documents

 protected:
  bool OnInitDialog() override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void InitButtonsAndTips();
  // Shows `text` with the caption "步骤": the step before is not done.
  void Refuse(const char* text);
  // Shows `text` with `caption` and the exclamation icon.
  void Warn(const char* text, const char* caption);
  // Tells how many entries of the corpus the last preprocessing left out,
  // and why, in one information box captioned "预处理"; nothing when it left
  // none out.
  void TellLeftOut();
  // Draws the arrows that join the steps of both pipelines.
  void PaintPipelines(QPainter& painter) const;
};
