#pragma once
// The splitter's program icon, drawn by code: a stack of documents whose
// arrows part into a blue training folder and an orange test folder.

#include <QIcon>

#include "uikit/PaintedIcon.h"

// Draws the icon into the square centred in `rect`.
void PaintVarnixIcon(QPainter& painter, const QRectF& rect);

// Returns the program icon.
QIcon VarnixIcon();
