#include "ReportStyle.h"

#include <QPaintDevice>

namespace {

QFont font(qreal points, bool bold)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

}  // namespace

ReportFonts ReportFonts::Make() { return {font(13, true), font(11, true), font(9.5, false), font(9.5, true), font(8, false)}; }

qreal MmOn(const QPaintDevice& device, qreal millimetres) { return millimetres * device.logicalDpiY() / 25.4; }
