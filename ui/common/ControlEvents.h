#pragma once
// Enter, exit, key and click events of one window's controls, with the
// semantics the handlers rely on:
// - exit runs when the focus moves to another control of the same window
//   (not when a box opens or another application takes the focus), before
//   the enter handler of the control reached, both inside the move;
// - a menu opened and closed is no move: neither exit nor enter runs;
// - an exit handler that fails keeps the focus where it was, reports the
//   error once, and the move does not happen (nor the click that asked for it);
// - every focus arrival other than a mouse click selects an edit's text;
// - a key handler sees each typed character and may replace it or cancel it
//   (set it to 0); Backspace arrives as 8 and Return or keypad Enter as 13;
//   every character of a key's text and of an input method's committed text
//   goes through it; a printable key with Alt or Meta types nothing (it is a
//   menu or shortcut key), while Ctrl shortcuts, Tab, Escape and Delete are
//   the field's own;
// - Enter presses a focused button.

#include <QChar>
#include <QFocusEvent>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>

class QAbstractButton;
class RefusedClick;
class QLineEdit;
class QWidget;

class ControlEvents : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void()>;
    using KeyHandler = std::function<void(QChar& key)>;

    explicit ControlEvents(QWidget* window);

    // Every control that can take the focus must be tracked, so that the
    // control last entered is always known.
    void Track(QWidget* control);
    void OnEnter(QWidget* control, Handler handler);
    void OnExit(QWidget* control, Handler handler);
    void OnKey(QLineEdit* edit, KeyHandler handler);
    void OnClick(QLineEdit* edit, Handler handler);

    // Moves the focus as a handler does; false when it did not arrive.
    bool MoveFocus(QWidget* target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Handlers {
        Handler enter;
        Handler exit;
        KeyHandler key;
        Handler click;
    };

    Handlers& tracked(QWidget* control);
    bool focusIn(QWidget* control, QEvent* event);
    bool focusOut(QWidget* control, QEvent* event);
    // Runs the exit of `control` for a move to `next`; true when it failed
    // and the control kept the focus.
    bool leave(QWidget* control, QWidget* next, Qt::FocusReason reason);
    bool keyPress(QLineEdit* edit, QEvent* event);
    bool inputMethod(QLineEdit* edit, QEvent* event);
    // Runs each character through the edit's key handler and types what it
    // leaves; false when the edit should handle a plain key itself.
    // `handler` is a copy: a handler may end its own control.
    bool typeCharacters(QLineEdit* edit, KeyHandler handler, const QString& text, bool fieldMayHandle);
    bool buttonKeyPress(QAbstractButton* button, QEvent* event);
    bool mouseRelease(QLineEdit* edit, QEvent* event);
    // Gives the focus back to the control a failed exit kept.
    void returnFocus();
    void forget(QObject* control);

    // The emulation's state while the focus moves (see the table in the
    // source): focus events that arrive in the middle of an exit or of a
    // return of the focus are not entries.
    enum class Moving {
        No,         // focus events are entries and exits
        Exiting,    // an exit handler runs; its error box may give the focus back
        Restoring,  // the focus is being put back on the control that kept it
    };

    QWidget* window_;
    std::map<QWidget*, Handlers> handlers_;
    QWidget* entered_ = nullptr;
    RefusedClick* refusedClick_;
    Moving moving_ = Moving::No;
    // The control a failed exit refused the focus to, while that focus may
    // still arrive (the error box held the window's activation).
    QPointer<QWidget> refusedTarget_;
    // The entered control lost the focus to a menu and has not left.
    bool heldByMenu_ = false;
};
