#pragma once
// A static text with a single-line border in the window-frame colour. A
// label draws its frame in its text colour, so the border is drawn here,
// over a frameless label inset by the border's width.

#include <QLabel>

class BorderedText : public QLabel {
    Q_OBJECT

public:
    BorderedText(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
