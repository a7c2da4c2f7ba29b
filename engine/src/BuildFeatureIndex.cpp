// The term table of the training corpus: every distinct word of the training
// ".seg" files with the number of training documents that contain it,
// overall and per category, in first-seen order.

#include "engine/TextClassifier.h"
#include "platform/Progress.h"
#include "platform/TextFile.h"

namespace {

// The words of one ".seg" file, each the text before its line's first ':'
// (or the whole line), held until the file has read to its end.
class CSegWords {
 public:
  // Reads the words of the file at `path`; false when it cannot be opened,
  // is no regular file, or a read failed.
  bool Read(const std::string& path) {
    m_text.clear();
    m_ends.clear();
    CTextFileReader reader;
    if (!reader.OpenRegular(path)) return false;
    while (reader.ReadLine(m_line)) {
      m_text.append(m_line, 0, m_line.find(':'));
      m_ends.push_back(m_text.size());
    }
    return !reader.Failed();
  }
  size_t Count() const { return m_ends.size(); }
  // Puts word `i` into `word`.
  void Get(size_t i, std::string& word) const {
    const size_t start = i == 0 ? 0 : m_ends[i - 1];
    word.assign(m_text, start, m_ends[i] - start);
  }

 private:
  std::string m_text;          // the words one after the other
  std::vector<size_t> m_ends;  // where each word ends in m_text
  std::string m_line;
};

}  // namespace

// Reads the ".seg" file of every training document of every category
// (TrainingSegFiles), whatever the corpus's text format, and adds each
// line's word (the text before its first ':', or the whole line) to the
// table. The table is appended to as it stands; the hash index only speeds
// up the lookup, the table keeps first-seen order. A file that cannot be
// read whole (it cannot be opened, is no regular file, or a read fails)
// contributes nothing.
void CTextClassifier::BuildFeatureIndex() {
  m_mapTermPositions.clear();
  m_mapTermPositions.reserve(m_lstTerms.size());
  for (size_t p = 0; p < m_lstTerms.size(); ++p)
    m_mapTermPositions.emplace(m_lstTerms[p].strTerm, static_cast<uint32_t>(p));

  CSegWords words;
  std::string word;
  for (uint32_t i = 0; i < ClassLoopCount(); ++i) {
    for (const std::string& path : TrainingSegFiles(i)) {
      progress::Tick();
      if (!words.Read(path)) continue;
      for (size_t w = 0; w < words.Count(); ++w) {
        words.Get(w, word);
        AddTerm(i, word);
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
