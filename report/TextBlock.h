#pragma once
// A wrapped paragraph laid out once for a device, so that the height used
// to plan a page and the lines drawn on it are the same. Long words are
// broken where they must be; the text is never read as markup.

#include <QFont>
#include <QString>
#include <QTextLayout>

#include <memory>

class QPaintDevice;
class QPainter;

class TextBlock {
public:
    TextBlock(const QString& text, const QFont& font, QPaintDevice* device, qreal width,
              Qt::Alignment alignment = Qt::AlignLeft);
    qreal Height() const { return height_; }
    void Draw(QPainter& painter, QPointF topLeft) const;

private:
    std::unique_ptr<QTextLayout> layout_;
    qreal height_ = 0;
};
