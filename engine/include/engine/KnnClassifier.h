#pragma once
// The k-nearest-neighbour classifier held by the engine.

#include <cstdint>
#include <string>

class CKnnClassifier {
 public:
  CKnnClassifier() = default;

  uint32_t m_nK = 20;             // neighbours that vote ("Neighbor" of "params.dat")
  uint32_t m_nSimilarity = 0;     // 0 cosine, 2 Euclidean, any other Manhattan
  std::string m_strResultFolder;  // folder whose "train.dat" is loaded
  uint32_t m_nClassCount = 0;     // categories taking part in the vote
  bool m_bLoaded = false;         // the training vectors are in memory
};
