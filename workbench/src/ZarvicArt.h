#pragma once
// The workbench's pictures, drawn by code: the program icon, the tiled
// background, the pictures of the eleven step buttons and the tooltip icon.
// Each is known by the number of the picture it stands for.

#include <QIcon>
#include <QSize>

#include "uikit/PaintedIcon.h"

namespace art {

enum : int {
  kProgramIcon = 128,
  kBackground = 136,
  kEvaluation = 140,
  kClassificationModel = 141,
  kClassificationResult = 142,
  kFeatureIndex = 143,
  kFeatureSelection = 144,
  kIntermediate = 145,
  kPreprocess = 146,
  kTextClassification = 147,
  kTextRepresentation = 148,
  kTrainingText = 137,
  kOriginalText = 138,
  kToolTipIcon = 164,
  // The small icons of the result and evaluation views: a document assigned
  // to its own category, a category, a document assigned elsewhere, the
  // test documents as a whole.
  kRightIcon = 160,
  kCategoryIcon = 161,
  kWrongIcon = 162,
  kDocumentsIcon = 163,
};

// Returns the drawing of picture `id`; an unknown id draws nothing.
uikit::PaintFunction Picture(int id);

// Returns picture `id` as an icon.
QIcon Icon(int id);

// The size of one background tile in logical pixels.
QSize BackgroundTileSize();

}  // namespace art
