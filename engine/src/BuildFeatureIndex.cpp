// The term table of the training corpus: every distinct word of the training
// ".seg" files with the number of training documents that contain it,
// overall and per category, in first-seen order.

#include "engine/TextClassifier.h"
#include "platform/Progress.h"
#include "platform/TextFile.h"

// Reads the ".seg" file of every training document of every category
// (TrainingSegFiles), whatever the corpus's text format, and adds each
// line's word (the text before its first ':', or the whole line) to the
// table. The table is appended to as it stands; the hash index only speeds
// up the lookup, the table keeps first-seen order. A file that cannot be
// opened, or is no regular file, contributes nothing.
void CTextClassifier::BuildFeatureIndex() {
  m_mapTermPositions.clear();
  m_mapTermPositions.reserve(m_lstTerms.size());
  for (size_t p = 0; p < m_lstTerms.size(); ++p)
    m_mapTermPositions.emplace(m_lstTerms[p].strTerm, static_cast<uint32_t>(p));

  std::string line;
  for (uint32_t i = 0; i < ClassLoopCount(); ++i) {
    for (const std::string& path : TrainingSegFiles(i)) {
      progress::Tick();
      CTextFileReader reader;
      if (!reader.OpenRegular(path)) continue;
      while (reader.ReadLine(line)) {
        size_t colon = line.find(':');
        if (colon != std::string::npos) line.resize(colon);
        AddTerm(i, line);
      }
    }
  }
  std::unordered_map<std::string, uint32_t>().swap(m_mapTermPositions);

  m_nOldDimension = static_cast<uint32_t>(m_lstTerms.size());
  m_bRoughSetReady = 0;
}

void CTextClassifier::AddTerm(uint32_t nClass, const std::string& word) {
  auto it = m_mapTermPositions.find(word);
  if (it == m_mapTermPositions.end()) {
    m_mapTermPositions.emplace(word, static_cast<uint32_t>(m_lstTerms.size()));
    TermEntry& entry = m_lstTerms.emplace_back(m_nClassCount);
    entry.strTerm = word;
    if (nClass < entry.vecClassDocFreq.size()) entry.vecClassDocFreq[nClass] = 1;
    return;
  }
  TermEntry& entry = m_lstTerms[it->second];
  ++entry.nDocFreq;
  // An entry made under another category count (a classifier loaded in
  // between) grows rather than being written past its end.
  if (nClass >= entry.vecClassDocFreq.size()) entry.vecClassDocFreq.resize(nClass + 1, 0);
  ++entry.vecClassDocFreq[nClass];
}
