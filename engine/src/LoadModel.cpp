// Loading a result folder written earlier as the current classifier.

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/ResultFiles.h"
#include "engine/TextClassifier.h"

namespace {

// "%.6f" writes an idf rounded by at most half a unit of its sixth decimal,
// which multiplies e^idf by at most e^(5e-7); the 1e-12 covers the binary
// rounding of the values compared.
constexpr double kIdfRounding = 5e-7 + 1e-12;

// Whether every name of `names` is listed once: a category listed twice
// would take the documents of both under the first of its indices.
bool NamesAreDistinct(const std::vector<std::string>& names) {
  std::unordered_set<std::string_view> seen;
  for (const std::string& name : names)
    if (!seen.insert(name).second) return false;
  return true;
}

// Whether every idf of `features` is a finite number (negative ones are
// those of terms listed more often than there are documents).
bool IdfsAreFinite(const std::unordered_map<std::string, FeatureInfo>& features) {
  return std::all_of(features.begin(), features.end(),
                     [](const auto& entry) { return std::isfinite(entry.second.dIdf); });
}

// The numbers the features of `features` have in the vector files (each
// index + 1, as written), ascending and each once.
std::vector<uint64_t> FeatureNumbers(const std::unordered_map<std::string, FeatureInfo>& features) {
  std::vector<uint64_t> numbers;
  numbers.reserve(features.size());
  for (const auto& entry : features) numbers.push_back(uint64_t{entry.second.nIndex} + 1);
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

// Whether "train.dat" with `counts` holds every training vector the idf of
// `features` were computed from. Each idf is ln(N / df), df the training
// documents holding the feature, so df * e^idf gives back N, the number of
// training documents. The lines holding a feature are at most its df (a
// ".seg" file supplied by a user may list a word twice, which counts it
// twice in df but once in the vector), so no feature may claim more
// documents than the file has lines: a file cut anywhere leaves some
// feature whose lines all survived claiming the old N. An empty file holds
// no training at all.
bool HoldsEveryTrainingVector(const result_files::TrainingVectorCounts& counts,
                              const std::unordered_map<std::string, FeatureInfo>& features,
                              const std::vector<uint64_t>& numbers) {
  if (counts.nLines == 0) return false;
  const double logLines = std::log(static_cast<double>(counts.nLines));
  for (const auto& entry : features) {
    const auto number = std::lower_bound(numbers.begin(), numbers.end(), uint64_t{entry.second.nIndex} + 1);
    const uint64_t nLinesWith = counts.vecLinesWith[static_cast<size_t>(number - numbers.begin())];
    if (nLinesWith > 0 && std::log(static_cast<double>(nLinesWith)) + entry.second.dIdf > logLines + kIdfRounding)
      return false;
  }
  return true;
}

}  // namespace

bool CTextClassifier::LoadModel() {
  m_knn.m_bLoaded = false;
  std::vector<std::string> names;
  if (!result_files::ReadClassNames(m_strResultFolder + "classes.txt", names) || !NamesAreDistinct(names))
    return false;
  m_vecClasses.clear();
  m_lstTrainingSegFiles.clear();
  for (const std::string& name : names) m_vecClasses.push_back({name, 0});
  m_nClassCount = static_cast<uint32_t>(m_vecClasses.size());

  std::unordered_map<std::string, FeatureInfo> features;
  if (!result_files::ReadFeatures(m_strResultFolder + "features.txt", features) || !IdfsAreFinite(features))
    return false;
  m_mapFeatures = std::move(features);

  // Training vectors cut short, left from other features or categories, or
  // holding values no run writes would classify with part of the training,
  // the wrong features or no number at all.
  const std::vector<uint64_t> numbers = FeatureNumbers(m_mapFeatures);
  result_files::TrainingVectorCounts counts;
  if (!result_files::CountTrainingVectors(m_strResultFolder + "train.dat", m_nClassCount, numbers, counts) ||
      !HoldsEveryTrainingVector(counts, m_mapFeatures, numbers))
    return false;

  return result_files::ReadFSInfo(m_strResultFolder + "fsinfo.dat", m_nFSMethod, m_nOldDimension, m_nNewDimension);
}
