#pragma once
// The k-nearest-neighbour classifier held by the engine: every document of a
// vector file gets the category most frequent among its k most similar
// training vectors of the result folder's "train.dat".

#include <cstdint>
#include <string>
#include <vector>

#include "platform/SparseVector.h"

// One line of "train.dat".
struct TrainingVector {
  int32_t nCategory = 0;   // 0-based category: the line's label minus 1
  SparseVector mapWeights;  // the line's pairs, by 0-based feature index
};

// One training vector as seen from the document being classified.
struct Neighbour {
  int32_t nCategory = 0;     // the training vector's 0-based category
  double dSimilarity = 0.0;  // larger means more similar
};

class CKnnClassifier {
 public:
  CKnnClassifier() = default;

  // Appends to `answers` one 0-based category per non-empty line of the
  // vector file `path`, in line order. Reads m_strResultFolder + "train.dat"
  // first unless m_bLoaded. Returns false, appending nothing and keeping the
  // cached training vectors, when that file cannot be opened as a regular
  // file or read whole, or `path` cannot.
  bool ClassifyFile(const std::string& path, std::vector<int>& answers);

  // Returns the pairs of a vector line without its label: blank-separated
  // "number:value" tokens, the key being number - 1 and a missing value 0.
  // Empty tokens are skipped; a key seen before keeps its first value.
  static SparseVector ParseVector(const std::string& text);

  // Returns the similarity of document `a` to training vector `b` by
  // m_nSimilarity, larger meaning closer: 0 cosine (0 when either vector has
  // no length), 2 minus the Euclidean distance, any other value minus the
  // Manhattan distance. A feature missing on one side counts as 0.
  double Similarity(const SparseVector& a, const SparseVector& b) const;

  // Ranks m_lstNeighbours by similarity, largest first, equal similarities
  // keeping their order, and returns the category with the most votes among
  // the first m_nK (the lowest index on equal counts, 0 without votes).
  // Only the voting entries are guaranteed to be in rank order afterwards;
  // the others follow in their previous order. A neighbour whose category is
  // outside 0 .. m_nClassCount - 1 takes its place but adds no vote.
  int Vote();

  uint32_t m_nK = 20;             // neighbours that vote ("Neighbor" of "params.dat")
  uint32_t m_nSimilarity = 0;     // 0 cosine, 2 Euclidean, any other Manhattan
  std::string m_strResultFolder;  // folder whose "train.dat" is loaded
  uint32_t m_nClassCount = 0;     // categories taking part in the vote
  bool m_bLoaded = false;         // the training vectors are in memory
  std::vector<TrainingVector> m_lstTraining;  // in the line order of "train.dat"
  // The current document against every training vector, in the order of
  // m_lstTraining until Vote ranks it. Every vector that can reach the vote
  // carries its exact similarity; the others carry an estimate within
  // rounding error, which still ranks them below every voter.
  std::vector<Neighbour> m_lstNeighbours;

 private:
  class CTrainingIndex;

  // Reads m_strResultFolder + "train.dat" into m_lstTraining; false when it
  // cannot be opened (nothing changes then).
  bool LoadTraining();
  // Fills m_lstNeighbours for `doc`: the similarity of `doc` to every
  // training vector, exact for every one that can reach the vote.
  void ScoreNeighbours(const SparseVector& doc, CTrainingIndex& index);
};
