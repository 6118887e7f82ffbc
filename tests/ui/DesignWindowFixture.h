#pragma once
// The two working windows as the program creates them, with a comma as the
// decimal symbol and a point as the grouping symbol, and the user's actions:
// typing into the focused control, Enter, Tab, clicks.

#include "common/Controls.h"
#include "common/RegionalNumbers.h"
#include "RecordingBoxes.h"
#include "Malla/TfrmMalla.h"
#include "frmMain/TfrmPrincipal.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

class DesignWindowFixture {
public:
    explicit DesignWindowFixture(QString decimal = QStringLiteral(","), QString group = QStringLiteral("."))
        : savedFormat_(RegionalFormat())
    {
        SetRegionalFormat({decimal.toStdString(), group.toStdString()});
        InstallFontSubstitutes();
        window = std::make_unique<TfrmPrincipal>([this] { grid->ShowModal(); });
        grid = std::make_unique<TfrmMalla>(*window);
        window->show();
        window->activateWindow();
        activated = QTest::qWaitForWindowActive(window.get());
    }

    ~DesignWindowFixture()
    {
        grid.reset();
        window.reset();
        SetRegionalFormat(savedFormat_);
    }

    static QWidget* focused() { return QApplication::focusWidget(); }

    static void type(const QString& text)
    {
        for (QChar c : text)
            QTest::keyClick(focused(), c.toLatin1());
    }
    static void enter() { QTest::keyClick(focused(), Qt::Key_Return); }
    static void tab() { QTest::keyClick(focused(), Qt::Key_Tab); }
    static void backTab() { QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier); }
    static void backspace() { QTest::keyClick(focused(), Qt::Key_Backspace); }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

    // Picks a dose as a user does: a click on the list's visible item, then
    // the arrow keys down to the wanted one.
    void chooseDose(int index)
    {
        QListWidget* list = window->lstDosis;
        list->scrollToItem(list->item(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        for (int i = 0; i < index; ++i)
            QTest::keyClick(list, Qt::Key_Down);
    }

    // Types each resistivity and leaves its field, so that it is stored.
    void enterResistivities(const QStringList& values)
    {
        QLineEdit* const fields[] = {window->edtRho1, window->edtRho2, window->edtRho3, window->edtRho4};
        for (int i = 0; i < values.size(); ++i)
            fields[i]->setText(values[i]);
        for (int i = 0; i < values.size(); ++i)
            click(fields[i]);
        click(window->edtLargo);
    }

    // Fills every visible input of a two-layer design (example A) by setting
    // the texts and leaving each resistivity field, as typing would.
    void FillExampleA()
    {
        window->edtProfundidad->setText(QStringLiteral("0,6"));
        window->edtLargo->setText(QStringLiteral("20"));
        window->edtNConductorLargo->setText(QStringLiteral("9"));
        window->edtAncho->setText(QStringLiteral("10"));
        window->edtNConductorAncho->setText(QStringLiteral("5"));
        window->edtNEstratos->setText(QStringLiteral("2"));
        window->edtEspesor1->setText(QStringLiteral("2"));
        window->edtDosis->setText(QStringLiteral("14"));
        enterResistivities({QStringLiteral("100"), QStringLiteral("300")});
    }

    // From the dose list, Tab round to the first field.
    void tabToDepth()
    {
        for (int i = 0; i < 30 && focused() != window->edtProfundidad; ++i)
            tab();
    }

    RecordingBoxes boxes;
    std::unique_ptr<TfrmPrincipal> window;
    std::unique_ptr<TfrmMalla> grid;
    bool activated = false;

private:
    core::NumberFormat savedFormat_;
};
