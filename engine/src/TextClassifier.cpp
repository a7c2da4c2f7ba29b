// What several steps of the engine share: the categories a loop may visit,
// the category folders and the documents of a corpus as the steps list and
// keep them, and the segmenter's data.

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/TextClassifier.h"
#include "platform/FileSystem.h"
#include "platform/RegularFile.h"
#include "platform/StartupDir.h"
#include "segmentation/WordSegment.h"

namespace {

// Whether `name` holds a control character: a byte below 0x20, or 0x7F (no
// byte of a two-byte GBK character is one). A line end in a name would
// split its line of "classes.txt" or "result.dat".
bool HasControlCharacter(const std::string& name) {
  return std::any_of(name.begin(), name.end(), [](char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

// Leaves out of `names` those holding a control character; returns how many.
int LeaveOutControlNames(std::vector<std::string>& names) {
  return static_cast<int>(std::erase_if(names, HasControlCharacter));
}

// What becomes of the document of a segmented corpus at `path`: one that
// cannot be opened or whose reading fails is left out as unreadable, as a
// raw-text document is, rather than used as a document without words; a
// pipe or a device named like one has no words, as on the raw-text road.
SegmentResult ReadSegDocument(const std::string& path, std::vector<char>& bytes) {
  return ReadRegularFile(fs_gbk::NativePath(path).c_str(), bytes) == RegularFileOpen::kUnreadable
             ? SegmentResult::kUnreadable
             : SegmentResult::kSegmented;
}

// ReadSegDocument of every document of `documents`, in order.
std::vector<SegmentResult> ReadSegDocuments(const std::vector<DocumentPath>& documents) {
  std::vector<SegmentResult> results;
  results.reserve(documents.size());
  std::vector<char> bytes;
  for (const DocumentPath& document : documents)
    results.push_back(ReadSegDocument(document.strFolder + document.strFileName, bytes));
  return results;
}

}  // namespace

uint32_t CTextClassifier::ClassLoopCount() const {
  return std::min<uint32_t>(m_nClassCount, static_cast<uint32_t>(m_vecClasses.size()));
}

std::vector<std::string> CTextClassifier::ListCategoryFolders(const std::string& folder) {
  std::vector<std::string> names;
  for (const fs_gbk::FolderEntry& e : fs_gbk::ListFolder(folder + "*.*", &m_leftOut.nUnrepresentable))
    if (e.bFolder) names.push_back(e.strName);
  m_leftOut.nUnrepresentable += LeaveOutControlNames(names);
  return names;
}

std::vector<std::string> CTextClassifier::ListDocuments(const std::string& folder) {
  std::optional<std::vector<std::string>> names =
      fs_gbk::TryListFileNames(folder + (m_nTextFormat == 0 ? "*.txt" : "*.seg"), &m_leftOut.nUnrepresentable);
  if (!names) {
    ++m_leftOut.nUnlisted;
    return {};
  }
  m_leftOut.nUnrepresentable += LeaveOutControlNames(*names);
  return std::move(*names);
}

std::string CTextClassifier::DocumentSegFile(const DocumentPath& document) const {
  return document.strFolder + (m_nTextFormat == 0 ? SegFileName(document.strFileName) : document.strFileName);
}

std::vector<size_t> CTextClassifier::KeepDocuments(const std::vector<DocumentPath>& documents, bool& bWritten) {
  const std::vector<SegmentResult> results =
      m_nTextFormat == 0 ? SegmentDocuments(documents) : ReadSegDocuments(documents);
  std::vector<size_t> kept;
  for (size_t j = 0; j < results.size(); ++j) {
    switch (results[j]) {
      case SegmentResult::kUnreadable:
        ++m_leftOut.nUnreadable;
        break;
      case SegmentResult::kNotGbkText:
        ++m_leftOut.nNotGbk;
        break;
      case SegmentResult::kSegmented:
        kept.push_back(j);
        break;
      case SegmentResult::kNotWritten:
        kept.push_back(j);
        bWritten = false;
        return kept;
    }
  }
  return kept;
}

const std::vector<std::string>& CTextClassifier::TrainingSegFiles(uint32_t nClass) const {
  static const std::vector<std::string> kNone;
  return nClass < m_lstTrainingSegFiles.size() ? m_lstTrainingSegFiles[nClass] : kNone;
}

bool CTextClassifier::LoadSegmenter() const {
  if (!theWordSegment.LoadData(fs_gbk::NativePath(GetStartupDir()).c_str())) return false;
  theWordSegment.m_nAnalysisMode = 2;
  return true;
}
