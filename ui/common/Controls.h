#pragma once
// Small factories for the controls of the windows: each takes its parent,
// its name, its bounds (pixels at 96 dpi, relative to the parent) and what
// sets it apart, so the window definitions read as the tables they follow.

#include "Fonts.h"
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace DesignColours {
inline const QColor Cream{255, 251, 240};
inline const QColor Navy{0, 0, 128};
inline const QColor Blue{0, 0, 255};
inline const QColor Red{255, 0, 0};
inline const QColor Green{0, 128, 0};
inline const QColor Teal{0, 128, 128};
inline const QColor SkyBlue{166, 202, 240};
inline const QColor White{255, 255, 255};
// The classic system colours of frames and bevels.
inline const QColor WindowFrame{0, 0, 0};
inline const QColor ButtonShadow{128, 128, 128};
inline const QColor ButtonHighlight{255, 255, 255};
}  // namespace DesignColours

// The face every control asks for (kDesignFace); a substitute with close
// metrics is installed where it is missing.
QFont DesignFont(int pixelHeight, bool bold);

// Font and text colour of a control, inherited by its children.
void SetLook(QWidget* control, int pixelHeight, bool bold, const QColor& textColour);
void SetBackground(QWidget* control, const QColor& colour);

// A memo's single-line border in the window-frame colour, whatever the
// colour of its text (set before, by SetLook).
void SetSingleLineBorder(QFrame* memo);

void SetTag(QWidget* control, int tag);
int Tag(const QWidget* control);

// Labels size themselves to their caption, in their parent's look or in one
// of their own.
QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& bounds, const QString& caption, int tag = 0);
QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& bounds, const QString& caption, int pixelHeight,
                  bool bold, const QColor& textColour);
enum class StaticTextBorder { None, SingleLine };
QLabel* MakeStaticText(QWidget* parent, const char* name, const QRect& bounds, const QString& caption,
                       StaticTextBorder border = StaticTextBorder::None);
QLineEdit* MakeEdit(QWidget* parent, const char* name, const QRect& bounds, int tag = 0, const QString& text = {});
QGroupBox* MakeGroupBox(QWidget* parent, const char* name, const QRect& bounds, const QString& caption);
QPushButton* MakeButton(QWidget* parent, const char* name, const QRect& bounds, const QString& caption);
