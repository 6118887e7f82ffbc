/*
 * Paints the label's text first and then a one-pixel outline along its edge.
 */
#include "common/BorderedText.h"

#include "common/Controls.h"

#include <QPainter>

BorderedText::BorderedText(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    setFrameStyle(QFrame::NoFrame);
    setContentsMargins(1, 1, 1, 1);
}

void BorderedText::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setPen(DesignColours::WindowFrame);
    painter.setBrush(Qt::NoBrush);
    // The outline reaches one pixel past the rectangle's size, so 99 by 19 fills 100 by 20.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
