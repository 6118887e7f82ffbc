#pragma once
// Reading the look of a control from its pixels, as drawn offscreen.

#include "common/DesignGroupBox.h"

#include <QColor>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <functional>

inline QColor pixelAt(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); }

// The rows of `image` (inside the columns from x0 to x1) holding a pixel
// that `ink` accepts: first and last, or -1 when none.
inline std::pair<int, int> inkRows(const QImage& image, int x0, int x1, const std::function<bool(QColor)>& ink)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = x0; x <= x1 && x < image.width(); ++x) {
            if (ink(pixelAt(image, x, y))) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

// A group box as drawn: its frame's top line crosses the caption's text,
// the caption covers the line, and the inside shows the parent's colour.
inline void checkGroupBox(DesignGroupBox* box, const QColor& lineColour, const QColor& parentColour)
{
    const QImage image = box->grab().toImage();
    const QColor captionColour = box->palette().color(QPalette::WindowText);
    const int captionRight = 8 + box->fontMetrics().horizontalAdvance(box->title());
    auto [textTop, textBottom] = inkRows(image, 8, captionRight, [&](QColor c) { return c == captionColour; });
    if (box->title().isEmpty()) {  // no caption: where its middle would be
        textTop = 0;
        textBottom = box->fontMetrics().height() - 1;
    }
    QVERIFY2(textTop >= 0, qPrintable(box->objectName()));
    // The line: the first row of the line colour right of the caption.
    const int lineRow =
        inkRows(image, captionRight + 4, image.width() - 4, [&](QColor c) { return c == lineColour; }).first;
    QVERIFY2(lineRow > textTop && lineRow < textBottom,
             qPrintable(QStringLiteral("%1: line at row %2, caption text in rows %3 to %4")
                            .arg(box->objectName())
                            .arg(lineRow)
                            .arg(textTop)
                            .arg(textBottom)));
    // The caption is drawn over the line: no line pixel inside its extent.
    for (int x = 8; x < captionRight; ++x)
        QVERIFY2(pixelAt(image, x, lineRow) != lineColour || lineColour == captionColour,
                 qPrintable(box->objectName() + QStringLiteral(": the line runs through the caption")));
    // The frame's left and bottom edges, and the parent's colour inside.
    QCOMPARE(pixelAt(image, 0, image.height() / 2), lineColour);
    QCOMPARE(pixelAt(image, image.width() / 2, image.height() - (box->isFlat() ? 1 : 2)), lineColour);
    QCOMPARE(pixelAt(image, image.width() - 6, image.height() - 6), parentColour);
}
