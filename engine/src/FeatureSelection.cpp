// Feature scoring and selection.

#include "engine/TextClassifier.h"

// Selection writes no "features.txt" yet.
void CTextClassifier::SelectFeatures() {
  m_knn.m_bLoaded = false;
  m_nVectorMode = 0;
}
