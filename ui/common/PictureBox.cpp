#include "common/PictureBox.h"

#include <QPainter>

PictureBox::PictureBox(QWidget* parent, const char* name, const QRect& bounds, Fit fit, bool transparent)
    : QWidget(parent), fit_(fit), transparent_(transparent)
{
    setObjectName(QString::fromLatin1(name));
    setGeometry(bounds);
    setFocusPolicy(Qt::NoFocus);
}

namespace {

// Every pixel of the lower-left pixel's colour becomes fully transparent. A
// palette picture only needs its colour table changed.
void makeKeyColourTransparent(QImage& picture)
{
    const QRgb key = picture.pixel(0, picture.height() - 1) & 0x00FFFFFF;
    if (picture.format() == QImage::Format_Indexed8) {
        QList<QRgb> colours = picture.colorTable();
        for (QRgb& colour : colours) {
            if ((colour & 0x00FFFFFF) == key)
                colour = 0;
        }
        picture.setColorTable(colours);
        return;
    }
    picture.convertTo(QImage::Format_ARGB32);  // in place when the picture is not shared
    const int width = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if ((line[x] & 0x00FFFFFF) == key)
                line[x] = 0;
        }
    }
}

}  // namespace

void PictureBox::SetPicture(QImage picture)
{
    picture_ = std::move(picture);
    if (transparent_ && !picture_.isNull())
        makeKeyColourTransparent(picture_);
    update();
}

void PictureBox::SharePictureOf(const PictureBox& other)
{
    picture_ = other.picture_;
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    if (fit_ == Fit::Stretch)
        painter.drawImage(rect(), picture_);
    else
        painter.drawImage(QPoint(0, 0), picture_);
}
