#pragma once
// A check that fails inside a modal loop returns from its callback before
// the code that closes the window. Declared first in such a callback, this
// guard closes whatever modal window is still open when the callback ends
// after a failed check, so the test fails instead of hanging. (A passing
// callback may have answered the window with a delayed click, which must
// not be pre-empted.)

#include <QApplication>
#include <QDialog>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

[[nodiscard]] inline auto CloseModalWhenDone()
{
    return qScopeGuard([] {
        if (!QTest::currentTestFailed())
            return;
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
}

// Hands the modal `Dialog` that the next trigger opens to `use`, with the
// guard above; `opened` says whether it opened.
template <typename Dialog, typename Use> void WhenModalOpens(bool& opened, Use use)
{
    QTimer::singleShot(0, [&opened, use] {
        const auto close = CloseModalWhenDone();
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        opened = true;
        use(*dialog);
    });
}
