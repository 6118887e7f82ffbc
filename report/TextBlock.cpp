#include "TextBlock.h"

#include <QPainter>
#include <QTextOption>

TextBlock::TextBlock(const QString& text, const QFont& font, QPaintDevice* device, qreal width, Qt::Alignment alignment)
    : layout_(
          std::make_unique<QTextLayout>(QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator), font, device))
{
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_->setTextOption(option);
    layout_->beginLayout();
    for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height_));
        height_ += line.height();
    }
    layout_->endLayout();
}

void TextBlock::Draw(QPainter& painter, QPointF topLeft) const
{
    painter.save();
    painter.setPen(Qt::black);
    layout_->draw(&painter, topLeft);
    painter.restore();
}
