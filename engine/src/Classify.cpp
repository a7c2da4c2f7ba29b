// The classification driver.

#include "engine/TextClassifier.h"

// No classifier runs yet; the records keep their assigned categories.
void CTextClassifier::Classify() {}
