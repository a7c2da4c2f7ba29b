// The weighted sparse vector files: one line per document of a document set,
// its label followed by the selected features it holds.

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ResultFiles.h"
#include "engine/TextClassifier.h"
#include "platform/FileSystem.h"
#include "platform/Progress.h"
#include "platform/TextFile.h"
#include "platform/TextScanner.h"

namespace {

// The count of a ".seg" line: the decimal integer right after its first ':'
// (leading white space and a sign accepted), 0 when there is none. A negative
// number is no count of occurrences and counts as 0, so that ln(count + 1)
// stays a number.
double LineCount(const std::string& line, size_t colon) {
  if (colon == std::string::npos) return 0.0;
  CFieldScanner scanner(std::string_view(line).substr(colon + 1));
  int64_t value = 0;
  if (!scanner.Int(value) || value < 0) return 0.0;
  return static_cast<double>(value);
}

}  // namespace

// For a document with count tf_j of selected feature j:
//   w_j = ln(tf_j + 1) * idf_j,  written as w_j / sqrt(sum_k w_k^2),
// or undivided (0) when every weight is 0. A word is weighted by its first
// line; later lines of the same feature are ignored.
std::string CTextClassifier::BuildDocumentVector(const std::string& path) const {
  SparseVector weights;  // 0-based index, weight; line order
  CTextFileReader reader;
  if (reader.OpenRegular(path)) {
    std::string line;
    while (reader.ReadLine(line)) {
      size_t colon = line.find(':');
      auto feature = m_mapFeatures.find(colon == std::string::npos ? line : line.substr(0, colon));
      if (feature == m_mapFeatures.end()) continue;
      weights.push_back({static_cast<int32_t>(feature->second.nIndex),
                         std::log(LineCount(line, colon) + 1.0) * feature->second.dIdf});
    }
    // A file whose read failed is one that cannot be read: a vector without pairs.
    if (reader.Failed()) weights.clear();
    reader.Close();
  }
  // Indices are unsigned in "features.txt": ordered as such.
  auto index = [](const FeatureWeight& w) { return static_cast<uint32_t>(w.nFeature); };
  std::stable_sort(weights.begin(), weights.end(), [&](const auto& a, const auto& b) { return index(a) < index(b); });
  weights.erase(std::unique(weights.begin(), weights.end(), [&](const auto& a, const auto& b) { return index(a) == index(b); }),
                weights.end());

  const double norm = std::sqrt(SparseDot(weights, weights));
  for (auto& w : weights) {
    w.nFeature = static_cast<int32_t>(index(w) + 1u);
    if (norm != 0.0) w.dWeight /= norm;
  }
  return result_files::FormatVectorLine(std::string(), weights);
}

// Mode 0 writes "train.dat" from the training documents the last
// preprocessing kept, categories in the order of m_vecClasses and documents
// in listing order; modes 1 and 2 write "test.dat" or "example.dat" with one
// line per record of m_lstResults, in its order, from the ".seg" file listed
// with it: the label of its category, "0" for an unlabelled document (true
// category -1). Any other mode writes nothing. Documents that appeared in
// the folders since they were listed add no line.
// A file that cannot be written whole goes: the one of that name was made
// from other features or documents, and kept beside the new ones it would
// be classified with, or loaded with them, as if it matched them.
bool CTextClassifier::WriteVectorFile() {
  static const char* const kFileNames[] = {"train.dat", "test.dat", "example.dat"};
  if (m_nVectorMode < 0 || m_nVectorMode > 2) return true;
  const std::string path = m_strResultFolder + kFileNames[m_nVectorMode];
  auto fail = [&path] {
    fs_gbk::RemoveFile(path);
    return false;
  };
  CTextFileWriter out;
  if (!out.Open(path)) return fail();

  auto writeLine = [&](int64_t label, const std::string& segFile) {
    progress::Tick();
    out.Write(std::to_string(label));
    out.Write(BuildDocumentVector(segFile));
  };
  if (m_nVectorMode == 0) {
    for (uint32_t i = 0; i < ClassLoopCount(); ++i)
      for (const std::string& segFile : TrainingSegFiles(i)) writeLine(int64_t{i} + 1, segFile);
  } else {
    const size_t nLines = std::min(m_lstResults.size(), m_lstOriginalSegFiles.size());
    for (size_t k = 0; k < nLines; ++k) writeLine(int64_t{m_lstResults[k].nTrueClass} + 1, m_lstOriginalSegFiles[k]);
  }
  return out.Close() || fail();
}
