// The classification result file.

#include "engine/ResultFiles.h"
#include "engine/TextClassifier.h"

// Hands every record of m_lstResults to result_files::WriteResults for "result.dat" in the result
// folder, which is empty when SetResultFolder was refused.
bool CTextClassifier::WriteResult() {
  return result_files::WriteResults(m_strResultFolder + "result.dat", m_lstResults);
}
