// The rough-set method of feature selection: the training corpus becomes
// the decision table of the reduction (every term an attribute numbered by
// its position in the term table, every training document an object), and
// the features are picked from the reduction's ranking with a quota per
// category.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/TextClassifier.h"
#include "platform/Progress.h"
#include "platform/TextFile.h"

namespace {

// "粗集约简后的特征项数：%u" and "粗糙集" in GBK: the reduct's size as the
// user is told it.
constexpr char kReductSizeFormat[] =
    "\xB4\xD6\xBC\xAF\xD4\xBC\xBC\xF2\xBA\xF3\xB5\xC4\xCC\xD8\xD5\xF7\xCF\xEE\xCA\xFD\xA3\xBA%u";
constexpr char kReductSizeCaption[] = "\xB4\xD6\xB2\xDA\xBC\xAF";

}  // namespace

void CTextClassifier::PrepareRoughSet() {
  m_roughSet.m_nObjects = m_nTrainingDocs;
  m_roughSet.m_nClasses = m_nClassCount;

  const double n = static_cast<double>(m_nTrainingDocs);
  m_mapAllTerms.clear();
  m_mapAllTerms.reserve(m_lstTerms.size());
  uint32_t position = 0;
  for (const TermEntry& term : m_lstTerms)
    m_mapAllTerms.emplace(term.strTerm, FeatureInfo{position++, std::log(n / static_cast<double>(term.nDocFreq))});
  m_roughSet.m_nAttributes = position;

  m_roughSet.m_lstObjects.clear();
  for (uint32_t i = 0; i < ClassLoopCount(); ++i)
    for (const std::string& path : TrainingSegFiles(i)) {
      progress::Tick();
      m_roughSet.m_lstObjects.push_back({i, LoadDocumentTerms(path)});
    }

  m_lstRankedAttributes = m_roughSet.Reduce(m_nReductSize, m_lstAttributeClasses);
  m_bRoughSetReady = 1;
}

AttributeValues CTextClassifier::LoadDocumentTerms(const std::string& path) const {
  AttributeValues terms;
  CTextFileReader reader;
  if (!reader.OpenRegular(path)) return terms;
  std::string line;
  while (reader.ReadLine(line)) {
    size_t colon = line.find(':');
    if (colon != std::string::npos) line.resize(colon);
    auto it = m_mapAllTerms.find(line);
    if (it != m_mapAllTerms.end()) terms.emplace_back(it->second.nIndex, 1u);
  }
  if (reader.Failed()) return {};
  std::sort(terms.begin(), terms.end());
  terms.erase(std::unique(terms.begin(), terms.end()), terms.end());
  return terms;
}

bool CTextClassifier::WriteRoughSetFeatures() {
  if (m_messageSink) {
    char text[64];
    std::snprintf(text, sizeof text, kReductSizeFormat, m_nReductSize);
    m_messageSink({text, kReductSizeCaption});
  }

  // The term at every position of the term table at preparation time.
  size_t positions = 0;
  for (const auto& entry : m_mapAllTerms) positions = std::max<size_t>(positions, entry.second.nIndex + size_t{1});
  std::vector<const std::pair<const std::string, FeatureInfo>*> termAt(positions, nullptr);
  for (const auto& entry : m_mapAllTerms) termAt[entry.second.nIndex] = &entry;

  m_mapFeatures.clear();
  CTextFileWriter out;
  const bool bOpened = out.Open(m_strResultFolder + "features.txt");
  uint32_t n = 0;
  for (uint32_t p : PickRoughSetFeatures()) {
    if (n >= m_nNewDimension) break;
    if (p >= termAt.size() || !termAt[p]) continue;
    const auto& [term, info] = *termAt[p];
    m_mapFeatures.emplace(term, FeatureInfo{n, info.dIdf});
    out.Printf("%u ", n);
    out.Write(term);
    out.Printf(" %.6f\n", info.dIdf);
    ++n;
  }
  return out.Close() && bOpened;
}

// quota = (D - reduct size) / K, dropping the remainder (0 when the reduct
// alone fills D, or without categories). Reduct members are taken as they
// come, a term of category t while fewer than quota terms of t were taken;
// the others follow in ranking order.
std::vector<uint32_t> CTextClassifier::PickRoughSetFeatures() const {
  const uint32_t classes = m_nClassCount;
  const uint32_t quota =
      classes > 0 && m_nNewDimension > m_nReductSize ? (m_nNewDimension - m_nReductSize) / classes : 0;
  std::vector<uint32_t> taken(classes, 0);
  std::vector<uint32_t> selected, deferred;
  const size_t count = std::min(m_lstRankedAttributes.size(), m_lstAttributeClasses.size());
  for (size_t i = 0; i < count; ++i) {
    const uint32_t p = m_lstRankedAttributes[i];
    const int32_t tag = m_lstAttributeClasses[i];
    if (tag == -1) {
      selected.push_back(p);
    } else if (tag >= 0 && static_cast<uint32_t>(tag) < classes && taken[tag] < quota) {
      selected.push_back(p);
      ++taken[tag];
    } else {
      deferred.push_back(p);
    }
  }
  selected.insert(selected.end(), deferred.begin(), deferred.end());
  return selected;
}
