// The term table of the training corpus.

#include "engine/TextClassifier.h"

// The term table is built from the ".seg" files once the index is written;
// until then it stays as it is.
void CTextClassifier::BuildFeatureIndex() { m_bRoughSetReady = 0; }
