#include "common/ControlEvents.h"

#include "common/ErrorReporter.h"
#include "common/TypedKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

namespace {

// The character a key press types, or 0 for keys that type none (arrows,
// Delete, shortcuts with Ctrl or Alt, Escape).
QChar typedCharacter(const QKeyEvent* key)
{
    if (key->key() == Qt::Key_Backspace)
        return QChar(kBackspaceKey);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        return QChar(kEnterKey);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return QChar();
    const QString text = key->text();
    if (text.size() != 1 || !text.at(0).isPrint())
        return QChar();
    return text.at(0);
}

// Lets the control handle the event first, as if no filter were installed.
bool deliver(QObject* control, QEvent* event)
{
    return control->event(event);
}

}  // namespace

ControlEvents::ControlEvents(QWidget* window) : QObject(window), window_(window) {}

void ControlEvents::Track(QWidget* control)
{
    handlers_.try_emplace(control);
    control->installEventFilter(this);
}

ControlEvents::Handlers& ControlEvents::tracked(QWidget* control)
{
    Track(control);
    return handlers_[control];
}

void ControlEvents::OnEnter(QWidget* control, Handler handler) { tracked(control).enter = std::move(handler); }
void ControlEvents::OnExit(QWidget* control, Handler handler) { tracked(control).exit = std::move(handler); }
void ControlEvents::OnKey(QLineEdit* edit, KeyHandler handler) { tracked(edit).key = std::move(handler); }
void ControlEvents::OnClick(QLineEdit* edit, Handler handler) { tracked(edit).click = std::move(handler); }

bool ControlEvents::MoveFocus(QWidget* target)
{
    target->setFocus(Qt::OtherFocusReason);
    return QApplication::focusWidget() == target;
}

bool ControlEvents::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control || !handlers_.contains(control))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (control == refusedClick_) {
            refusedClick_ = nullptr;
            return true;
        }
        return false;
    case QEvent::FocusIn:
        return focusIn(control, event);
    case QEvent::FocusOut:
        return focusOut(control, event);
    case QEvent::KeyPress:
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            return keyPress(edit, event);
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            return buttonKeyPress(button, event);
        return false;
    case QEvent::MouseButtonRelease:
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            return mouseRelease(edit, event);
        return false;
    default:
        return false;
    }
}

bool ControlEvents::focusIn(QWidget* control, QEvent* event)
{
    // Back from a box or another window, or kept after a failed exit: the
    // control never left, so nothing is entered again.
    if (restoring_ || control == entered_)
        return false;
    entered_ = control;
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    deliver(control, event);
    if (auto* edit = qobject_cast<QLineEdit*>(control); edit && reason != Qt::MouseFocusReason)
        edit->selectAll();
    if (const Handler& enter = handlers_[control].enter)
        RunGuarded(enter);
    return true;
}

bool ControlEvents::focusOut(QWidget* control, QEvent* event)
{
    QWidget* next = QApplication::focusWidget();
    if (control != entered_ || !next || next == control || next->window() != window_)
        return false;
    entered_ = nullptr;
    const Handler& exit = handlers_[control].exit;
    if (!exit || RunGuarded(exit))
        return false;

    // The control keeps the focus; the one that was to receive it is not
    // entered, and the mouse press that asked for the move does not reach it.
    entered_ = control;
    if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
        refusedClick_ = next;
    restoring_ = true;
    control->setFocus(Qt::OtherFocusReason);
    restoring_ = false;
    return true;
}

bool ControlEvents::keyPress(QLineEdit* edit, QEvent* event)
{
    const KeyHandler& handler = handlers_[edit].key;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    const QChar typed = typedCharacter(keyEvent);
    if (!handler || typed.isNull())
        return false;

    // A handler may move the focus away, and the edit then drops its
    // selection; the character must still land where the user typed it.
    const int selectionStart = edit->selectionStart();
    const int selectionLength = static_cast<int>(edit->selectedText().size());
    const int cursor = edit->cursorPosition();
    QPointer<QLineEdit> guard(edit);

    QChar key = typed;
    if (!RunGuarded([&] { handler(key); }) || key.isNull() || !guard)
        return true;
    if (key == typed && edit->hasFocus())
        return false;  // unchanged: the edit handles the key itself

    if (selectionLength > 0)
        edit->setSelection(selectionStart, selectionLength);
    else
        edit->setCursorPosition(cursor);
    if (key == QChar(kBackspaceKey))
        edit->backspace();
    else if (key != QChar(kEnterKey))
        edit->insert(QString(key));
    return true;
}

bool ControlEvents::buttonKeyPress(QAbstractButton* button, QEvent* event)
{
    // Enter presses the focused button, as Space does.
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (!key->isAutoRepeat())
        button->click();
    return true;
}

bool ControlEvents::mouseRelease(QLineEdit* edit, QEvent* event)
{
    const Handler& click = handlers_[edit].click;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (!click || mouse->button() != Qt::LeftButton || !edit->rect().contains(mouse->position().toPoint()))
        return false;
    deliver(edit, event);
    RunGuarded(click);
    return true;
}
