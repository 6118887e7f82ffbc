#pragma once
// Paints a grid plan as vectors onto any device (a PDF page, a printer).

#include "GridPlan.h"

#include <QRectF>
#include <QString>

class QPainter;

// `target` on the painter's device receives the plan's whole drawing.
void PaintGridPlan(QPainter& painter, const GridPlan& plan, const QRectF& target, const QString& fontFamily);
