#pragma once
// A group box drawn the way the windows were laid out for: the frame line
// runs through the middle of the caption, the caption is drawn over the
// line on the parent's background, and the inside is not filled, so the
// parent shows through. An etched frame (shadow and highlight lines), or a
// single line in the window-frame colour when flat.

#include <QGroupBox>

class DesignGroupBox : public QGroupBox {
    Q_OBJECT

public:
    DesignGroupBox(const QString& caption, QWidget* parent);

    // The row of the frame's top line, from the box's top.
    int FrameTop() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
