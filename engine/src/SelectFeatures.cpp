// Feature scoring and selection: every term of the table is scored against
// the categories, the table is sorted by score, and the best terms become the
// features of the vector space, written with their idf to "features.txt".

#include <algorithm>
#include <cmath>

#include "engine/TextClassifier.h"
#include "platform/Progress.h"
#include "platform/TextFile.h"

namespace {

// Every guard of the scores is a strict comparison of an absolute value with
// this constant, so a guard that meets a NaN fails.
constexpr double kEpsilon = 1e-10;

// The probabilities of term t and category c estimated from document counts
// over N training documents.
struct TermClassProbabilities {
  double dT, dC, dTC, dTNotC, dNotTC, dNotTNotC, dNotT;

  TermClassProbabilities(double n, uint32_t docFreq, uint32_t classDocs, uint32_t classDocFreq)
      : dT(docFreq / n), dC(classDocs / n), dTC(classDocFreq / n) {
    dTNotC = dT - dTC;
    dNotTC = dC - dTC;
    dNotTNotC = (1.0 - dT) - dNotTC;
    dNotT = 1.0 - dT;
  }
};

// Chi-square, weighted by P(c):
//   A = P(t,c) P(~t,~c) - P(t,~c) P(~t,c),  B = P(~t) P(t) (1 - P(c)),
//   adds N A^2 / B when |B| > eps.
double ChiSquare(const TermClassProbabilities& p, double n) {
  double a = p.dTC * p.dNotTNotC - p.dTNotC * p.dNotTC;
  double b = p.dNotT * p.dT * (1.0 - p.dC);
  return std::fabs(b) > kEpsilon ? n * (a * a) / b : 0.0;
}

// Information gain: the two mutual-information terms of the term being
// absent and present, each guarded on its own:
//   P(~t,c) ln(P(~t,c) / (P(c) P(~t))) + P(t,c) ln(P(t,c) / (P(t) P(c))).
double InformationGain(const TermClassProbabilities& p) {
  double sum = 0.0;
  if (std::fabs(p.dC * p.dNotT) > kEpsilon && std::fabs(p.dNotTC) > kEpsilon)
    sum += p.dNotTC * std::log(p.dNotTC / (p.dC * p.dNotT));
  if (std::fabs(p.dT * p.dC) > kEpsilon && std::fabs(p.dTC) > kEpsilon)
    sum += p.dTC * std::log(p.dTC / (p.dT * p.dC));
  return sum;
}

// Mutual information, weighted by P(c): P(c) ln(P(t,c) / (P(t) P(c))).
double MutualInformation(const TermClassProbabilities& p) {
  if (std::fabs(p.dT * p.dC) > kEpsilon && std::fabs(p.dTC) > kEpsilon)
    return p.dC * std::log(p.dTC / (p.dT * p.dC));
  return 0.0;
}

// Score order: a larger score first. A NaN score (possible only when N does
// not describe the corpus) counts as lower than every number, so the order
// stays a strict weak ordering and NaN terms go last in table order.
bool ScoresHigher(const TermEntry& a, const TermEntry& b) {
  if (std::isnan(b.dScore)) return !std::isnan(a.dScore);
  return a.dScore > b.dScore;
}

}  // namespace

bool CTextClassifier::SelectFeatures() {
  m_nNewDimension = std::min(m_nNewDimension, m_nOldDimension);
  bool bWritten = true;
  switch (m_nFSMethod) {
    case 0:
    case 1:
    case 2:
      ScoreTerms();
      bWritten = WriteFeatures();
      break;
    case 3:
      // The ranking stays valid until the next feature index is built.
      if (m_bRoughSetReady == 0) PrepareRoughSet();
      bWritten = WriteRoughSetFeatures();
      break;
    default:
      // Any other method selects nothing: the features and "features.txt"
      // keep what they held, so the "train.dat" written next still matches
      // "features.txt".
      break;
  }
  m_knn.m_bLoaded = false;
  m_nVectorMode = 0;
  return bWritten;
}

// Score S(t) = sum over the categories i = 0 .. K-1 of the method's
// contribution; counts become probabilities over N = m_nTrainingDocs.
void CTextClassifier::ScoreTerms() {
  const double n = static_cast<double>(m_nTrainingDocs);
  const uint32_t classes = ClassLoopCount();
  for (TermEntry& term : m_lstTerms) {
    progress::Tick();
    double score = 0.0;
    for (uint32_t i = 0; i < classes; ++i) {
      uint32_t classDocFreq = i < term.vecClassDocFreq.size() ? term.vecClassDocFreq[i] : 0;
      TermClassProbabilities p(n, term.nDocFreq, m_vecClasses[i].nDocCount, classDocFreq);
      if (m_nFSMethod == 0) {
        score += ChiSquare(p, n);
      } else if (m_nFSMethod == 1) {
        score += InformationGain(p);
      } else {
        score += MutualInformation(p);
      }
    }
    term.dScore = score;
  }
}

// Keeps the first D terms of the score order as features 0 .. D-1 with
// idf = ln(N / document frequency). When "features.txt" cannot be written the
// feature map is still filled, so the vectors follow the selection made, and
// the result is false.
bool CTextClassifier::WriteFeatures() {
  std::stable_sort(m_lstTerms.begin(), m_lstTerms.end(), ScoresHigher);
  m_mapFeatures.clear();
  const uint32_t count = static_cast<uint32_t>(std::min<size_t>(m_nNewDimension, m_lstTerms.size()));
  m_mapFeatures.reserve(count);

  CTextFileWriter out;
  const bool bOpened = out.Open(m_strResultFolder + "features.txt");
  const double n = static_cast<double>(m_nTrainingDocs);
  for (uint32_t r = 0; r < count; ++r) {
    const TermEntry& term = m_lstTerms[r];
    double idf = std::log(n / static_cast<double>(term.nDocFreq));
    m_mapFeatures.emplace(term.strTerm, FeatureInfo{r, idf});
    out.Printf("%u ", r);
    out.Write(term.strTerm);
    out.Printf(" %.6f\n", idf);
  }
  return out.Close() && bOpened;
}
