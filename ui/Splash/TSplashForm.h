#pragma once
// The splash window: the product picture, shown for the first two seconds
// and left behind the design window for the rest of the run.

#include <QByteArray>
#include <QWidget>

class PictureBox;

class TSplashForm : public QWidget {
    Q_OBJECT

public:
    // `jpeg` is the picture as stored; a picture that does not decode leaves
    // the window's button-face background.
    explicit TSplashForm(const QByteArray& jpeg);

    // Shows the window centred, raised and painted before any event loop runs.
    void ShowAndPaint();

    PictureBox* Image1 = nullptr;

private:
    void centreOnScreen();
};

// The splash picture embedded in the program.
QByteArray SplashPicture();
