#include "common/DesignGroupBox.h"

#include "common/Controls.h"

#include <QPainter>

DesignGroupBox::DesignGroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

int DesignGroupBox::FrameTop() const
{
    // Half the height of the caption's font, less one.
    return fontMetrics().height() / 2 - 1;
}

void DesignGroupBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int top = FrameTop();
    const QRect frame(0, top, width(), height() - top);
    painter.setBrush(Qt::NoBrush);
    if (isFlat()) {
        painter.setPen(DesignColours::WindowFrame);
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
    } else {
        painter.setPen(DesignColours::ButtonHighlight);
        painter.drawRect(frame.adjusted(1, 1, -1, -1));
        painter.setPen(DesignColours::ButtonShadow);
        painter.drawRect(frame.adjusted(0, 0, -2, -2));
    }
    if (title().isEmpty())
        return;
    const QFontMetrics metrics = fontMetrics();
    const QRect caption(8, 0, metrics.horizontalAdvance(title()), metrics.height());
    painter.fillRect(caption, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
}
