#pragma once
// An image control: shows its picture stretched to its bounds or unscaled at
// its top-left corner, opaque or transparent. Transparent pictures leave
// unpainted every pixel of the colour of their lower-left pixel.

#include <QImage>
#include <QWidget>

class PictureBox : public QWidget {
    Q_OBJECT

public:
    enum class Fit { Stretch, TopLeft };

    PictureBox(QWidget* parent, const char* name, const QRect& bounds, Fit fit, bool transparent);

    void SetPicture(QImage picture);
    // Shows the same picture as `other`, sharing its pixels.
    void SharePictureOf(const PictureBox& other);
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Fit fit_;
    bool transparent_;
    QImage picture_;
};
