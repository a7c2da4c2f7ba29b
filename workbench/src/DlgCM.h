#pragma once
// The classification-method dialog: k nearest neighbours or support-vector
// machines with their parameters; on OK it writes "params.dat" and
// "fsinfo.dat" into the result folder. The main dialog only asks whether it
// ended with OK.
// Its controls are not built yet: it opens as an empty window.

#include <QString>
#include <cstdint>
#include <string>

#include "uikit/KitDialog.h"

class CZarvicDlg;

class CDlgCM : public uikit::CKitDialog {
 public:
  explicit CDlgCM(CZarvicDlg* pParent);

  CZarvicDlg* m_pParent;          // the main dialog, for its accessors
  std::string m_strResultFolder;  // the engine's result folder
  int m_nSimilarity = 0;          // 0 cosine, 1 Manhattan, 2 Euclidean
  int m_nNeighbours = 20;         // k, 1 to 100
  int m_nClassifier = 0;          // 0 KNN, 1 SVM
  int m_bBiased = 1;              // hyperplane with a threshold
  float m_fEpsilon = 0.001f;      // tolerance
  int m_nKernel = 0;              // 0 linear, 1 polynomial, 2 radial basis, 3 sigmoid
  int32_t m_nPolyDegree = 1;      // d
  float m_fGamma = 1.0f;          // g
  float m_fCoefS = 1.0f;          // s
  float m_fCoefC = 0.0f;          // c
};
