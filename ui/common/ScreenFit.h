#pragma once
// A dialog's opening size: what its content asks for, but never larger than
// the screen it opens on (less room for the window's frame), so a laptop's
// 1366 × 768 shows it whole.

#include <QSize>

class QWidget;

void ResizeWithinScreen(QWidget* window, QSize wanted);
