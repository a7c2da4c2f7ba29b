// The weighted sparse vector files.

#include "engine/TextClassifier.h"

// No vector file is written yet.
void CTextClassifier::WriteVectorFile() {}
