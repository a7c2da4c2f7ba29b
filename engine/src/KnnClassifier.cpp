// The k-nearest-neighbour classifier.
//
// Similarity of a document A to a training vector B, a missing feature
// counting as 0:
//   cosine     sum_{A and B} a*b / sqrt(sum_A a^2) / sqrt(sum_B b^2), 0 without length
//   Euclidean  -sqrt(sum_{A or B} (a - b)^2)
//   Manhattan  -sum_{A or B} |a - b|
// Similarity() computes the exact value by one walk of the union: the
// features of A in ascending order, each with its match in B if any, then the
// features of B that A lacks, in ascending order.
//
// Comparing every document with every training vector by that walk costs
// |A| + |B| steps per pair. ClassifyFile instead makes one pass over an
// inverted index (feature -> training vectors that hold it), which gives the
// overlap terms of every pair; with norms computed once per vector they give
// an estimate e of each similarity s and a bound d >= |e - s| taken from the
// rounding errors of both summation orders (relative error of a sum of n
// terms below n*u*sum|terms|, u = 2^-53, with a safety factor of at least 2).
// Let L be the k-th largest lower bound e - d: at least k training vectors
// are at least L similar, so a vector whose upper bound e + d is below L is
// strictly less similar than the k-th nearest and can neither vote nor tie
// with a voter. Only the remaining vectors (on real data about k of them) get
// the exact walk; the others keep their estimate, which is still below L. The
// voters, their order, their similarities and so the answer are exactly those
// of the exact walk over every pair, equal values included. Weights that are
// not finite or of extreme size void the error bounds; a document or training
// set holding one is compared by the exact walk throughout.

#include "engine/KnnClassifier.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <limits>
#include <numeric>
#include <queue>
#include <string_view>

#include "platform/Progress.h"
#include "platform/TextFile.h"
#include "platform/VectorLine.h"

namespace {

constexpr double kUnit = DBL_EPSILON / 2;  // unit round-off of a double
constexpr double kTiny = 1e-300;           // covers the absolute error of subnormal results

// A weight the error bounds hold for: finite, and 0 or of a size whose
// squares and products stay normal doubles.
bool IsModerate(double w) {
  double m = std::fabs(w);
  return w == 0.0 || (m >= 1e-140 && m <= 1e140);
}

bool IsModerate(const SparseVector& v) {
  return std::all_of(v.begin(), v.end(), [](const auto& p) { return IsModerate(p.dWeight); });
}

// Strictly greater, with NaN below every number, so that ranking by it is a
// strict weak order even for values from broken input.
bool Greater(double x, double y) {
  if (std::isnan(y)) return !std::isnan(x);
  return x > y;
}

// Sums of squares and of absolute values of `v`, in ascending index.
void Norms(const SparseVector& v, double& sumSq, double& sumAbs) {
  sumSq = 0.0;
  sumAbs = 0.0;
  for (const auto& [key, w] : v) {
    sumSq += w * w;
    sumAbs += std::fabs(w);
  }
}

}  // namespace

// The training vectors by feature, their norms, and the working arrays of
// one document's estimates.
class CKnnClassifier::CTrainingIndex {
 public:
  explicit CTrainingIndex(const std::vector<TrainingVector>& training) {
    size_t n = training.size();
    vecSumSq.resize(n);
    vecSumAbs.resize(n);
    vecLength.resize(n);
    for (size_t j = 0; j < n; ++j) {
      const SparseVector& v = training[j].mapWeights;
      Norms(v, vecSumSq[j], vecSumAbs[j]);
      vecLength[j] = static_cast<double>(v.size());
      if (!IsModerate(v)) bModerate = false;
      for (const auto& p : v) vecFeatures.push_back(p.nFeature);
    }
    std::sort(vecFeatures.begin(), vecFeatures.end());
    vecFeatures.erase(std::unique(vecFeatures.begin(), vecFeatures.end()), vecFeatures.end());
    vecStart.assign(vecFeatures.size() + 1, 0);
    for (const TrainingVector& t : training)
      for (const auto& p : t.mapWeights) ++vecStart[Position(p.nFeature) + 1];
    std::partial_sum(vecStart.begin(), vecStart.end(), vecStart.begin());
    vecDoc.resize(vecStart.back());
    vecWeight.resize(vecStart.back());
    std::vector<size_t> fill(vecStart.begin(), vecStart.end() - 1);
    for (size_t j = 0; j < n; ++j) {
      for (const auto& [key, w] : training[j].mapWeights) {
        size_t at = fill[Position(key)]++;
        vecDoc[at] = static_cast<uint32_t>(j);
        vecWeight[at] = w;
      }
    }
    vecOverlap.resize(n);
    vecEstimate.resize(n);
    vecBound.resize(n);
  }

  // Position of `feature` in vecFeatures, or vecFeatures.size() when absent.
  size_t Position(int32_t feature) const {
    auto it = std::lower_bound(vecFeatures.begin(), vecFeatures.end(), feature);
    return it != vecFeatures.end() && *it == feature ? static_cast<size_t>(it - vecFeatures.begin())
                                                     : vecFeatures.size();
  }

  bool bModerate = true;               // every training weight passes IsModerate
  std::vector<int32_t> vecFeatures;    // distinct features, ascending
  std::vector<size_t> vecStart;        // postings of vecFeatures[f]: vecStart[f] .. vecStart[f + 1]
  std::vector<uint32_t> vecDoc;        // posting: training vector
  std::vector<double> vecWeight;       // posting: its weight
  std::vector<double> vecSumSq;        // per training vector
  std::vector<double> vecSumAbs;
  std::vector<double> vecLength;       // number of pairs
  std::vector<double> vecOverlap;      // per document: overlap terms
  std::vector<double> vecEstimate;     // per document: estimated similarity
  std::vector<double> vecBound;        // per document: bound on its error
};

SparseVector CKnnClassifier::ParseVector(const std::string& text) { return vector_line::ReadLenientPairs(text); }

double CKnnClassifier::Similarity(const SparseVector& a, const SparseVector& b) const {
  double sumA = 0.0, sumB = 0.0, dot = 0.0, distance = 0.0;
  const bool cosine = m_nSimilarity == 0;
  const bool euclidean = m_nSimilarity == 2;
  size_t j = 0;
  for (const auto& [key, va] : a) {
    while (j < b.size() && b[j].nFeature < key) ++j;
    bool matched = j < b.size() && b[j].nFeature == key;
    double vb = matched ? b[j].dWeight : 0.0;
    if (cosine) {
      sumA += va * va;
      if (matched) {
        dot += va * vb;
        sumB += vb * vb;
      }
    } else {
      double diff = va - vb;
      distance += euclidean ? diff * diff : std::fabs(diff);
    }
  }
  size_t i = 0;
  for (const auto& [key, vb] : b) {
    while (i < a.size() && a[i].nFeature < key) ++i;
    if (i < a.size() && a[i].nFeature == key) continue;
    if (cosine) {
      sumB += vb * vb;
    } else {
      distance += euclidean ? vb * vb : std::fabs(vb);
    }
  }
  if (cosine) return sumA == 0.0 || sumB == 0.0 ? 0.0 : dot / std::sqrt(sumA) / std::sqrt(sumB);
  return euclidean ? -std::sqrt(distance) : -distance;
}

void CKnnClassifier::ScoreNeighbours(const SparseVector& doc, CTrainingIndex& index) {
  const size_t n = m_lstTraining.size();
  const size_t voters = std::min<size_t>(m_nK, n);
  m_lstNeighbours.reserve(n);
  if (voters == n || !index.bModerate || !IsModerate(doc)) {
    for (const TrainingVector& t : m_lstTraining) m_lstNeighbours.push_back({t.nCategory, Similarity(doc, t.mapWeights)});
    return;
  }

  // Overlap terms of every training vector with the document, by feature.
  const bool cosine = m_nSimilarity == 0;
  const bool euclidean = m_nSimilarity == 2;
  double* overlap = index.vecOverlap.data();
  std::fill(overlap, overlap + n, 0.0);
  for (const auto& pair : doc) {
    size_t f = index.Position(pair.nFeature);
    if (f == index.vecFeatures.size()) continue;
    const double a = pair.dWeight;
    const uint32_t* docs = index.vecDoc.data();
    const double* weights = index.vecWeight.data();
    const size_t end = index.vecStart[f + 1];
    if (cosine || euclidean) {
      // the dot product
      for (size_t p = index.vecStart[f]; p < end; ++p) overlap[docs[p]] += a * weights[p];
    } else {
      // |a - w| in place of the |a| + |w| of the norms
      for (size_t p = index.vecStart[f]; p < end; ++p)
        overlap[docs[p]] += (std::fabs(a - weights[p]) - std::fabs(a)) - std::fabs(weights[p]);
    }
  }

  // Estimates, their error bounds, and the voters-th largest lower bound.
  double sumSqA = 0.0, sumAbsA = 0.0;
  Norms(doc, sumSqA, sumAbsA);
  const double lengthA = static_cast<double>(doc.size());
  std::priority_queue<double, std::vector<double>, std::greater<double>> lowest;
  for (size_t j = 0; j < n; ++j) {
    double pairs = lengthA + index.vecLength[j] + 8.0;
    double estimate, bound;
    if (cosine) {
      estimate = sumSqA == 0.0 || index.vecSumSq[j] == 0.0 ? 0.0
                                                            : overlap[j] / std::sqrt(sumSqA) / std::sqrt(index.vecSumSq[j]);
      bound = 2.0 * pairs * kUnit * (std::fabs(estimate) + 1.0);
    } else if (euclidean) {
      double scale = sumSqA + index.vecSumSq[j];
      double squared = std::max(0.0, scale - 2.0 * overlap[j]);
      double delta = 8.0 * pairs * kUnit * scale + pairs * kTiny;
      double root = squared > 0.0 ? std::min(std::sqrt(delta), delta / std::sqrt(squared)) : std::sqrt(delta);
      estimate = -std::sqrt(squared);
      bound = root + 2.0 * kUnit * std::sqrt(squared + delta);
    } else {
      double scale = sumAbsA + index.vecSumAbs[j];
      estimate = -(scale + overlap[j]);
      bound = 8.0 * pairs * kUnit * scale + pairs * kTiny;
    }
    bound += 4.0 * kUnit * std::fabs(estimate) + kTiny;
    index.vecEstimate[j] = estimate;
    index.vecBound[j] = bound;
    double lower = estimate - bound;
    if (lowest.size() < voters) {
      lowest.push(lower);
    } else if (voters > 0 && lower > lowest.top()) {
      lowest.pop();
      lowest.push(lower);
    }
  }
  const double threshold = voters > 0 ? lowest.top() : std::numeric_limits<double>::infinity();

  for (size_t j = 0; j < n; ++j) {
    const TrainingVector& t = m_lstTraining[j];
    bool mayVote = index.vecEstimate[j] + index.vecBound[j] >= threshold;
    m_lstNeighbours.push_back({t.nCategory, mayVote ? Similarity(doc, t.mapWeights) : index.vecEstimate[j]});
  }
}

int CKnnClassifier::Vote() {
  const size_t n = m_lstNeighbours.size();
  const size_t voters = std::min<size_t>(m_nK, n);
  auto byRank = [](const Neighbour& x, const Neighbour& y) { return Greater(x.dSimilarity, y.dSimilarity); };
  if (voters == n) {
    std::stable_sort(m_lstNeighbours.begin(), m_lstNeighbours.end(), byRank);
  } else if (voters > 0) {
    // Only the voters need ranking: select them by (similarity, position),
    // which orders them as the stable sort would, and keep the rest in order.
    std::vector<uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(voters), order.end(),
                      [this](uint32_t x, uint32_t y) {
                        double sx = m_lstNeighbours[x].dSimilarity, sy = m_lstNeighbours[y].dSimilarity;
                        if (Greater(sx, sy)) return true;
                        if (Greater(sy, sx)) return false;
                        return x < y;
                      });
    std::vector<char> taken(n, 0);
    std::vector<Neighbour> ranked;
    ranked.reserve(n);
    for (size_t i = 0; i < voters; ++i) {
      ranked.push_back(m_lstNeighbours[order[i]]);
      taken[order[i]] = 1;
    }
    for (size_t j = 0; j < n; ++j)
      if (!taken[j]) ranked.push_back(m_lstNeighbours[j]);
    m_lstNeighbours.swap(ranked);
  }

  std::vector<uint32_t> votes(m_nClassCount, 0);
  for (size_t i = 0; i < voters; ++i) {
    int32_t category = m_lstNeighbours[i].nCategory;
    if (category >= 0 && static_cast<uint32_t>(category) < m_nClassCount) ++votes[static_cast<size_t>(category)];
  }
  int result = 0;
  for (size_t i = 1; i < votes.size(); ++i)
    if (votes[i] > votes[static_cast<size_t>(result)]) result = static_cast<int>(i);
  return result;
}

bool CKnnClassifier::LoadTraining() {
  CTextFileReader in;
  if (!in.OpenRegular(m_strResultFolder + "train.dat")) return false;
  m_lstTraining.clear();
  std::string line;
  while (in.ReadLine(line)) {
    if (line.empty()) continue;
    size_t blank = line.find(' ');
    TrainingVector t;
    t.nCategory = vector_line::LenientNumberMinusOne(std::string_view(line).substr(0, blank));
    t.mapWeights = ParseVector(blank == std::string::npos ? std::string() : line.substr(blank + 1));
    m_lstTraining.push_back(std::move(t));
  }
  if (in.Failed()) {
    m_lstTraining.clear();
    return false;
  }
  m_bLoaded = true;
  return true;
}

bool CKnnClassifier::ClassifyFile(const std::string& path, std::vector<int>& answers) {
  if (!m_bLoaded && !LoadTraining()) return false;
  CTextFileReader in;
  if (!in.OpenRegular(path)) return false;
  CTrainingIndex index(m_lstTraining);
  const size_t nBefore = answers.size();
  std::string line;
  while (in.ReadLine(line)) {
    progress::Tick();
    if (line.empty()) continue;
    m_lstNeighbours.clear();
    size_t blank = line.find(' ');
    SparseVector doc = ParseVector(blank == std::string::npos ? std::string() : line.substr(blank + 1));
    ScoreNeighbours(doc, index);
    answers.push_back(Vote());
  }
  if (in.Failed()) {
    answers.resize(nBefore);
    return false;
  }
  return true;
}
