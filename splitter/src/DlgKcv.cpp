/*
 * Builds the placeholder page, whose only control is one label.
 */
#include "DlgKcv.h"

#include <QLabel>

CDlgKcv::CDlgKcv(QWidget* parent) : CTabPage(parent) { AddControl<QLabel>(0, "待加……", 55, 51, 31, 8); }
