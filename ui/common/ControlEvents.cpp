#include "common/ControlEvents.h"

#include "common/ErrorReporter.h"
#include "common/TypedKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

namespace {

// What a key press means to a field with a key handler.
enum class KeyMeaning {
    Edit,        // navigation, editing or a Ctrl shortcut: the field's own business
    Nothing,     // a menu or shortcut key (Alt or Meta with a printable key): types nothing
    Characters,  // text typed, every character of which goes through the handler
};

KeyMeaning meaningOf(const QKeyEvent* key)
{
    switch (key->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Return:
        case Qt::Key_Enter: return KeyMeaning::Characters;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
        case Qt::Key_Delete: return KeyMeaning::Edit;
        default: break;
    }
    if (key->text().isEmpty())
        return KeyMeaning::Edit;
    const Qt::KeyboardModifiers mods = key->modifiers();
    const bool control = mods & Qt::ControlModifier;
    const bool altOrMeta = mods & (Qt::AltModifier | Qt::MetaModifier);
    if (control && altOrMeta)
        return KeyMeaning::Characters;  // AltGr where it arrives as Ctrl+Alt: typing
    if (control)
        return KeyMeaning::Edit;  // copy, cut, paste, select all, undo
    if (altOrMeta)
        return KeyMeaning::Nothing;
    return KeyMeaning::Characters;  // plain, Shift, or AltGr as the group switch
}

// The characters a handler sees for a key press: Backspace as 8, Enter as
// 13, otherwise the key's text.
QString typedText(const QKeyEvent* key)
{
    if (key->key() == Qt::Key_Backspace)
        return QString(QChar(kBackspaceKey));
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        return QString(QChar(kEnterKey));
    return key->text();
}

// Lets the control handle the event first, as if no filter were installed.
bool deliver(QObject* control, QEvent* event) { return control->event(event); }

}  // namespace

// After a refused exit the focus stays where it was, and the mouse click
// that asked for the move must not act on its target either: neither on the
// target itself nor on any part of it (a list's viewport, a scroll bar).
// Installed on the application until that click's button is released, or
// until the next press lands elsewhere.
class RefusedClick : public QObject {
    Q_OBJECT

public:
    explicit RefusedClick(QObject* parent) : QObject(parent) {}

    void Refuse(QWidget* target)
    {
        target_ = target;
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
        if (!mouse)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        const bool onTarget = widget && target_ && (widget == target_ || target_->isAncestorOf(widget));
        if (!onTarget) {
            if (type == QEvent::MouseButtonPress)
                done();  // the refused click is over; this is another one
            return false;
        }
        if (type == QEvent::MouseButtonRelease)
            done();
        return true;
    }

private:
    void done()
    {
        target_ = nullptr;
        qApp->removeEventFilter(this);
    }

    QPointer<QWidget> target_;
};

ControlEvents::ControlEvents(QWidget* window) : QObject(window), window_(window), refusedClick_(new RefusedClick(this))
{}

void ControlEvents::Track(QWidget* control)
{
    if (!handlers_.try_emplace(control).second)
        return;
    control->installEventFilter(this);
    connect(control, &QObject::destroyed, this, &ControlEvents::forget);
}

void ControlEvents::forget(QObject* control)
{
    handlers_.erase(static_cast<QWidget*>(control));
    if (entered_ == control)
        entered_ = nullptr;
}

ControlEvents::Handlers& ControlEvents::tracked(QWidget* control)
{
    Track(control);
    return handlers_[control];
}

void ControlEvents::OnEnter(QWidget* control, Handler handler) { tracked(control).enter = std::move(handler); }
void ControlEvents::OnExit(QWidget* control, Handler handler) { tracked(control).exit = std::move(handler); }
void ControlEvents::OnKey(QLineEdit* edit, KeyHandler handler)
{
    tracked(edit).key = std::move(handler);
    // Text from an input method would arrive past the key handler; with
    // input methods off, composed characters arrive as key presses.
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
}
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
        case QEvent::FocusIn: return focusIn(control, event);
        case QEvent::FocusOut: return focusOut(control, event);
        case QEvent::KeyPress:
            if (auto* edit = qobject_cast<QLineEdit*>(control))
                return keyPress(edit, event);
            if (auto* button = qobject_cast<QAbstractButton*>(control))
                return buttonKeyPress(button, event);
            return false;
        case QEvent::InputMethod:
            if (auto* edit = qobject_cast<QLineEdit*>(control))
                return inputMethod(edit, event);
            return false;
        case QEvent::MouseButtonRelease:
            if (auto* edit = qobject_cast<QLineEdit*>(control))
                return mouseRelease(edit, event);
            return false;
        default: return false;
    }
}

// How focus events drive the enter and exit handlers:
//
//   event                           moving_     action
//   FocusIn                         Exiting     none: the exit's error box gave the focus back
//   FocusIn                         Restoring   none: the control kept the focus
//   FocusIn on the entered control  No          none: back from a box or another window
//   FocusIn on refusedTarget_       No          swallowed; the focus returns once the window is active
//   FocusIn on another control      No          entered: text selected, enter handler
//   FocusOut to a menu              No          none: the control stays entered, held by the menu
//   FocusIn on another control,     No          the held control's exit first, as below; then
//     the entered one held by a menu            entered as usual
//   FocusOut to a control of the    No          Exiting while the exit handler runs; when it fails,
//     same window                               Restoring while the focus is put back, and the
//                                               target noted as refused if the focus did not come back
//   returnFocus (queued)            No          Restoring while the focus is put back
bool ControlEvents::focusIn(QWidget* control, QEvent* event)
{
    if (control == entered_)
        heldByMenu_ = false;
    if (moving_ != Moving::No || control == entered_)
        return false;
    // The focus a failed exit refused can still arrive: the error box took
    // the window's activation, so the focus could not be put back at once.
    // It is not entered, and the focus goes back once the window is active.
    if (control == refusedTarget_) {
        refusedTarget_ = nullptr;
        QMetaObject::invokeMethod(this, &ControlEvents::returnFocus, Qt::QueuedConnection);
        return true;
    }
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // The focus left a menu for another control than the one it was opened
    // from: that one leaves now, as if the focus had moved straight on.
    if (heldByMenu_ && entered_ && leave(entered_, control, reason))
        return true;
    entered_ = control;
    deliver(control, event);
    if (auto* edit = qobject_cast<QLineEdit*>(control); edit && reason != Qt::MouseFocusReason)
        edit->selectAll();
    if (const Handler enter = handlers_[control].enter)  // a copy: the handler may end its control
        RunGuarded(enter);
    return true;
}

bool ControlEvents::focusOut(QWidget* control, QEvent* event)
{
    QWidget* next = QApplication::focusWidget();
    if (control != entered_ || !next || next == control || next->window() != window_)
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // A menu opened from the control is no move between controls: the
    // control stays entered, and leaves only if the focus then reaches
    // another control.
    if (reason == Qt::MenuBarFocusReason || reason == Qt::PopupFocusReason) {
        heldByMenu_ = true;
        return false;
    }
    return leave(control, next, reason);
}

bool ControlEvents::leave(QWidget* control, QWidget* next, Qt::FocusReason reason)
{
    heldByMenu_ = false;
    entered_ = nullptr;
    const Handler exit = handlers_[control].exit;
    if (!exit)
        return false;
    moving_ = Moving::Exiting;
    const bool left = RunGuarded(exit);
    moving_ = Moving::No;
    if (left)
        return false;

    // The control keeps the focus; the one that was to receive it is not
    // entered, and the mouse press that asked for the move does not reach it.
    entered_ = control;
    if (reason == Qt::MouseFocusReason)
        refusedClick_->Refuse(next);
    moving_ = Moving::Restoring;
    control->setFocus(Qt::OtherFocusReason);
    moving_ = Moving::No;
    // Put back while the window was not active again, the focus is only
    // noted for later and the toolkit still delivers it to `next`.
    if (QApplication::focusWidget() != control)
        refusedTarget_ = next;
    return true;
}

void ControlEvents::returnFocus()
{
    if (!entered_ || QApplication::focusWidget() == entered_)
        return;
    moving_ = Moving::Restoring;
    entered_->setFocus(Qt::OtherFocusReason);
    moving_ = Moving::No;
}

bool ControlEvents::keyPress(QLineEdit* edit, QEvent* event)
{
    const KeyHandler& handler = handlers_[edit].key;
    if (!handler)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    switch (meaningOf(key)) {
        case KeyMeaning::Edit: return false;
        case KeyMeaning::Nothing: return true;
        case KeyMeaning::Characters: break;
    }
    const QString text = typedText(key);
    // A plain key whose one character the handler leaves as it is: the field
    // handles the key itself, as if there were no handler.
    const bool plain =
        (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier)) == Qt::NoModifier;
    return typeCharacters(edit, handler, text, plain);
}

bool ControlEvents::inputMethod(QLineEdit* edit, QEvent* event)
{
    const KeyHandler& handler = handlers_[edit].key;
    if (!handler)
        return false;
    // Composition in progress is not shown; committed text is typed.
    typeCharacters(edit, handler, static_cast<QInputMethodEvent*>(event)->commitString(), false);
    return true;
}

bool ControlEvents::typeCharacters(QLineEdit* edit, KeyHandler handler, const QString& text, bool fieldMayHandle)
{
    QPointer<QLineEdit> guard(edit);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character beyond the Basic Multilingual Plane is one character
        // of two code units; the handler sees its first, which no field takes.
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QChar typed = text.at(i);

        // A handler may move the focus away, and the edit then drops its
        // selection; the character must still land where the user typed it.
        const int selectionStart = edit->selectionStart();
        const int selectionLength = static_cast<int>(edit->selectedText().size());
        const int cursor = edit->cursorPosition();

        QChar key = typed;
        if (!RunGuarded([&] { handler(key); }) || key.isNull() || !guard)
            return true;  // refused: the rest of the text goes with it
        if (fieldMayHandle && text.size() == 1 && key == typed && edit->hasFocus())
            return false;
        if (edit->isReadOnly())
            return true;  // a field that shows what it cannot take types nothing

        if (selectionLength > 0)
            edit->setSelection(selectionStart, selectionLength);
        else
            edit->setCursorPosition(cursor);
        if (key == QChar(kBackspaceKey))
            edit->backspace();
        else if (key != QChar(kEnterKey))
            edit->insert(pair && key == typed ? text.mid(i, 2) : QString(key));
        if (pair)
            ++i;
    }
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
    const Handler click = handlers_[edit].click;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (!click || mouse->button() != Qt::LeftButton || !edit->rect().contains(mouse->position().toPoint()))
        return false;
    deliver(edit, event);
    RunGuarded(click);
    return true;
}

#include "ControlEvents.moc"
