/*
 * Builds the windows' controls and sets their fonts, colours, borders and tags. Each Make function
 * creates a widget under its parent, which owns it, and passes it through place for its name,
 * geometry and tag. MakeLabel then fits the label to its caption, while the other controls keep
 * the bounds given. The colour functions change a copy of the control's palette and set it back,
 * so calls on one control add up and the later one wins where both set the same role.
 */
#include "common/Controls.h"

#include "common/BorderedText.h"
#include "common/DesignGroupBox.h"

#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QFont DesignFont(int pixelHeight, bool bold)
{
    QFont font(QString::fromLatin1(kDesignFace));
    // Pixels rather than points, so the size does not depend on the screen's reported resolution.
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

void SetLook(QWidget* control, int pixelHeight, bool bold, const QColor& textColour)
{
    control->setFont(DesignFont(pixelHeight, bold));
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, textColour);
    palette.setColor(QPalette::Text, textColour);
    palette.setColor(QPalette::ButtonText, textColour);
    control->setPalette(palette);
}

void SetBackground(QWidget* control, const QColor& colour)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, colour);
    control->setPalette(palette);
    // Without this a plain child widget does not paint its Window colour and its parent shows
    // through.
    control->setAutoFillBackground(true);
}

// Call this after SetLook, which writes the text colour into the same WindowText role and would
// recolour the border.
void SetSingleLineBorder(QFrame* memo)
{
    memo->setFrameStyle(QFrame::Box | QFrame::Plain);
    memo->setLineWidth(1);
    // A plain frame is drawn in the control's foreground colour, which
    // becomes the window-frame colour; a memo writes in the text colour.
    memo->setForegroundRole(QPalette::WindowText);
    QPalette palette = memo->palette();
    palette.setColor(QPalette::WindowText, DesignColours::WindowFrame);
    memo->setPalette(palette);
}

void SetTag(QWidget* control, int tag) { control->setProperty("tag", tag); }

// A control that was never tagged reads as 0, the same as one tagged 0.
int Tag(const QWidget* control) { return control->property("tag").toInt(); }

namespace {
template <typename Control> Control* place(Control* control, const char* name, const QRect& bounds, int tag)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(bounds);
    SetTag(control, tag);
    return control;
}

QLabel* sizedToCaption(QLabel* label)
{
    // Only the top-left corner of the bounds survives; their width and height give way to the
    // caption's size.
    const QPoint topLeft = label->pos();
    label->adjustSize();
    label->move(topLeft);
    return label;
}
}  // namespace

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& bounds, const QString& caption, int tag)
{
    return sizedToCaption(place(new QLabel(caption, parent), name, bounds, tag));
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& bounds, const QString& caption, int pixelHeight,
                  bool bold, const QColor& textColour)
{
    auto* label = place(new QLabel(caption, parent), name, bounds, 0);
    SetLook(label, pixelHeight, bold, textColour);  // before sizing, so the caption is measured once
    return sizedToCaption(label);
}

QLabel* MakeStaticText(QWidget* parent, const char* name, const QRect& bounds, const QString& caption,
                       StaticTextBorder border)
{
    QLabel* label =
        border == StaticTextBorder::SingleLine ? new BorderedText(caption, parent) : new QLabel(caption, parent);
    auto* text = place(label, name, bounds, 0);
    // The caption wraps inside the bounds, which are not fitted to it.
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return text;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const QRect& bounds, int tag, const QString& text)
{
    // The text goes in through the constructor, before anything can be connected to the edit's
    // signals, so it triggers no change handler.
    return place(new QLineEdit(text, parent), name, bounds, tag);
}

QGroupBox* MakeGroupBox(QWidget* parent, const char* name, const QRect& bounds, const QString& caption)
{
    return place(new DesignGroupBox(caption, parent), name, bounds, 0);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QRect& bounds, const QString& caption)
{
    auto* button = place(new QPushButton(caption, parent), name, bounds, 0);
    button->setAutoDefault(false);  // inside a dialog Qt would make every button a default
    return button;
}


