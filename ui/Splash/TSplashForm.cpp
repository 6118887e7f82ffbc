#include "Splash/TSplashForm.h"

#include "Splash/JpegDecoder.h"
#include "common/PictureBox.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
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
    Image1->SetPicture(
        DecodeJpeg(reinterpret_cast<const unsigned char*>(jpeg.constData()), static_cast<std::size_t>(jpeg.size())));
}

void TSplashForm::centreOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The window as it appears, frame included; before the window manager
    // has framed it, the frame is not known and the client area is centred.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize outer = size().grownBy(frame);
    const QRect area = screen->geometry();
    move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}

void TSplashForm::ShowAndPaint()
{
    centreOnScreen();
    show();
    raise();
    // Wait, a second at most, for the window system to map the window: its
    // expose paints it at once, though no event loop runs until the working
    // windows exist. The wait blocks rather than polls, leaving the processor
    // to the window system that is mapping the window.
    QTimer patience;
    patience.setSingleShot(true);
    patience.start(1000);
    while (windowHandle() && !windowHandle()->isExposed() && patience.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
    if (!windowHandle() || !windowHandle()->isExposed())
        repaint();  // ready in the backing store for when the window shows
    else
        centreOnScreen();                                                 // now with its frame
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);  // sends the picture
}

QByteArray SplashPicture()
{
    QFile file(QStringLiteral(":/pictures/splash.jpg"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
