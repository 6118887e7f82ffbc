#include "common/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// What a title bar and borders take, beyond the window's own size.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 48;

}  // namespace

void ResizeWithinScreen(QWidget* window, QSize wanted)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect room = screen->availableGeometry();
        wanted = wanted.boundedTo(QSize(room.width() - kFrameWidth, room.height() - kFrameHeight));
    }
    window->resize(wanted);
}
