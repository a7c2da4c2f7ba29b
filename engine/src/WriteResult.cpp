// The classification result file.

#include "engine/ResultFiles.h"
#include "engine/TextClassifier.h"

void CTextClassifier::WriteResult() { result_files::WriteResults(m_strResultFolder + "result.dat", m_lstResults); }
