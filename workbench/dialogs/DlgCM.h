#pragma once
// The classification-method dialog: k nearest neighbours (neighbours and
// similarity) or support-vector machines (biased hyperplane, tolerance,
// kernel and its parameters). On OK it writes "params.dat" and then
// "fsinfo.dat" into the engine's result folder; the main dialog only asks
// whether it ended with OK.

#include <string>

#include "StepDialog.h"
#include "StepDialogHost.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;

class CDlgCM final : public CStepDialog {
 public:
  // The ids of the controls, by which the tests find them too.
  enum : int {
    kIdEpsilon = 1012,
    kIdDegree = 1013,
    kIdGamma = 1014,
    kIdCoefS = 1015,
    kIdCoefC = 1016,
    kIdCosine = 1026,
    kIdManhattan = 1027,
    kIdEuclidean = 1038,
    kIdNeighbours = 1041,
    kIdNeighboursLabel = 1042,
    kIdKnn = 1045,
    kIdSvm = 1046,
    kIdBiased = 1047,
    kIdKernel = 1048,
  };

  // `pParent` is the main dialog: it owns the dialog's window when it is a
  // widget, and hands out the result folder and the "fsinfo.dat" lines.
  explicit CDlgCM(CStepDialogHost* pParent);

  CStepDialogHost* m_pParent;     // the main dialog, for its accessors
  std::string m_strResultFolder;  // the engine's result folder, copied when the dialog opens
  int m_nSimilarity = 0;          // 0 cosine, 1 Manhattan distance, 2 Euclidean distance
  int m_nNeighbours = 20;         // k, 1 to 100
  int m_nClassifier = 0;          // 0 KNN, 1 SVM
  int m_bBiased = 1;              // hyperplane with a threshold
  float m_fEpsilon = 0.001f;      // tolerance
  int m_nKernel = 0;              // 0 linear, 1 polynomial, 2 radial basis, 3 sigmoid
  int m_nPolyDegree = 1;          // d (32 bits)
  float m_fGamma = 1.0f;          // g
  float m_fCoefS = 1.0f;          // s
  float m_fCoefC = 0.0f;          // c
  // Set when an OK could not write "params.dat" or "fsinfo.dat": the files
  // may then hold neither the method confirmed before nor this one whole.
  bool m_bFilesFailed = false;

 protected:
  void DoDataExchange(uikit::CDataExchange& dx) override;
  // Copies the parent's result folder and shows the neighbour count.
  bool OnInitDialog() override;
  // Validates every control first: a value that does not parse shows its
  // message once and writes nothing. Then writes "params.dat" in the form of
  // the chosen classifier and "fsinfo.dat" from the parent's lines; when
  // either cannot be written whole it says so and the dialog stays open.
  void OnOK() override;

 private:
  void OnNeighboursChange(int nValue);
  void OnKernelChange();
  bool WriteParams() const;

  std::vector<QRadioButton*> m_radioSimilarity;
  QSlider* m_sliderNeighbours;
  QLabel* m_labelNeighbours;
  std::vector<QRadioButton*> m_radioClassifier;
  QCheckBox* m_checkBiased;
  QComboBox* m_comboKernel;
  QLineEdit* m_editDegree;
  QLineEdit* m_editGamma;
  QLineEdit* m_editEpsilon;
  QLineEdit* m_editCoefS;
  QLineEdit* m_editCoefC;
};
