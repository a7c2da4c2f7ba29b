// Choosing the result folder, held for one run at a time.

#include "engine/TextClassifier.h"

bool CTextClassifier::SetResultFolder(const std::string& folder) {
  // Two runs writing into one folder would mix their files: the one that
  // comes second leaves the folder alone and has none.
  const bool bTaken = m_resultFolderLock.Take(folder);
  m_strResultFolder = bTaken ? folder : std::string();
  return bTaken;
}
