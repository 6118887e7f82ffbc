#include "TSplashForm.h"

#include "JpegDecoder.h"
#include "PictureBox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

TSplashForm::TSplashForm(const QByteArray& jpeg)
{
    setObjectName(QStringLiteral("SplashForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral(" "));  // an empty caption; Qt would show the program's name for ""
    setFixedSize(647, 361);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    Image1 = new PictureBox(this, "Image1", {0, 0, 649, 361}, PictureBox::Fit::Stretch, false);
    Image1->SetPicture(DecodeJpeg(reinterpret_cast<const unsigned char*>(jpeg.constData()),
                                  static_cast<std::size_t>(jpeg.size())));
}

void TSplashForm::ShowAndPaint()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.center() - rect().center());
    }
    show();
    raise();
    // Wait, briefly, for the window system to map the window, then paint it
    // at once: no event loop runs until the working windows exist.
    QElapsedTimer waited;
    waited.start();
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QByteArray SplashPicture()
{
    QFile file(QStringLiteral(":/pictures/splash.jpg"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
