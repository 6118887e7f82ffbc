#include "PictureBox.h"

#include <QPainter>

PictureBox::PictureBox(QWidget* parent, const char* name, const QRect& bounds, Fit fit, bool transparent)
    : QWidget(parent), fit_(fit), transparent_(transparent)
{
    setObjectName(QString::fromLatin1(name));
    setGeometry(bounds);
    setFocusPolicy(Qt::NoFocus);
}

void PictureBox::SetPicture(QImage picture)
{
    if (transparent_ && !picture.isNull()) {
        const QRgb key = picture.pixel(0, picture.height() - 1) & 0x00FFFFFF;
        picture_ = std::move(picture);
        picture_.convertTo(QImage::Format_ARGB32);  // in place when the picture is not shared
        const int width = picture_.width();
        for (int y = 0; y < picture_.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture_.scanLine(y));
            for (int x = 0; x < width; ++x) {
                if ((line[x] & 0x00FFFFFF) == key)
                    line[x] = 0;
            }
        }
    } else {
        picture_ = std::move(picture);
    }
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
