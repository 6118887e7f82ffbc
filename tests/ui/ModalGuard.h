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

[[nodiscard]] inline auto CloseModalWhenDone()
{
    return qScopeGuard([] {
        if (!QTest::currentTestFailed())
            return;
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
}
