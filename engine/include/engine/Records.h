#pragma once
// The plain records the engine keeps in its containers.

#include <cstdint>
#include <string>
#include <vector>

// One category; its position in CTextClassifier::m_vecClasses is its index.
struct ClassInfo {
  std::string strName;     // the name of the category's sub-folder
  uint32_t nDocCount = 0;  // training documents counted by preprocessing
};

// One document to classify.
struct DocResult {
  int32_t nTrueClass = -1;      // 0-based category of its folder, -1 when unlabelled
  int32_t nAssignedClass = -1;  // 0-based category chosen by a classifier; -1 until one has run
  std::string strFileName;      // file title followed by ".txt"
};

// One record of the term table.
struct TermEntry {
  // Builds an empty term seen once: document frequency 1, `classCount`
  // per-category zeros, score 0.0. The creator sets the term and the one
  // category entry that created it.
  explicit TermEntry(uint32_t classCount) : vecClassDocFreq(classCount, 0) {}

  std::string strTerm;
  uint32_t nDocFreq = 1;                  // training documents listing the term
  std::vector<uint32_t> vecClassDocFreq;  // the same, per category
  double dScore = 0.0;                    // feature-selection score
};

// One entry of a document's word counts.
struct WordCount {
  std::string strWord;
  uint32_t nCount = 0;
};

// What a preprocessing run left out of the corpus it listed, by reason; its
// document counts and records do not include them.
struct LeftOutDocuments {
  int nUnrepresentable = 0;  // files and folders whose names GBK cannot hold or hold a control character
  int nUnknownClass = 0;     // test documents in a folder named after no training category
  int nUnreadable = 0;       // raw-text documents that cannot be opened or read
  int nNotGbk = 0;           // raw-text documents that cannot be GBK text (CannotBeGbkText)
  int nUnlisted = 0;         // category folders that could not be listed (no right to read, a path too long)
};

// The value of both feature maps.
struct FeatureInfo {
  uint32_t nIndex = 0;  // 0-based feature index (line of "features.txt"), or term-table position
  double dIdf = 0.0;    // ln(N / document frequency)
};
