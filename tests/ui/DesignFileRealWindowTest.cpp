// On a real X desktop, as a user: type a design, press Ctrl+S, type a name
// without its extension into the toolkit's own file dialog, and find the
// design file under the name with ".zendrilo" added, the caption naming it;
// press Ctrl+O and open a design file through the same dialog; open the
// Archivo menu from a field and close it again, and go on typing there.
#include "DesignWindowFixture.h"
#include "FileDialogUser.h"

#include "DesignFile.h"

#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>


class DesignFileRealWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void ctrlSSavesThroughTheFileDialog()
    {
        DesignWindowFixture f;
        QVERIFY(f.activated);
        SetBoxes(nullptr);  // the toolkit's own boxes
        TfrmPrincipal& w = *f.window;
        f.FillExampleA();
        QTemporaryDir dir;
        const QString typed = dir.filePath(QStringLiteral("malla-norte"));
        {
            FileDialogUser user(typed);
            w.edtLargo->setFocus();
            QTest::keyClick(w.edtLargo, Qt::Key_S, Qt::ControlModifier);
            QVERIFY(user.answered());
        }
        QFile saved(typed + QStringLiteral(".zendrilo"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const core::DesignDocument design = core::ReadDesignFile(saved.readAll().toStdString(), {",", "."});
        QCOMPARE(design[core::InputField::Largo], std::string("20"));
        QCOMPARE(design[core::InputField::Rho2], std::string("300"));
        QCOMPARE(w.windowTitle(), QStringLiteral("malla-norte.zendrilo[*] — Producto  Zendrilo"));
        QVERIFY(!w.isWindowModified());
    }

    void ctrlOOpensThroughTheFileDialog()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("planta-sur.zendrilo"));
        {
            DesignWindowFixture first;
            first.FillExampleA();
            first.window->edtLargo->setText(QStringLiteral("35"));
            first.window->SetFileChoosers({}, [&](QWidget*, const QString&) { return path; });
            first.window->actGuardarComo->trigger();
            QVERIFY(QFile::exists(path));
        }
        DesignWindowFixture f;
        QVERIFY(f.activated);
        SetBoxes(nullptr);
        TfrmPrincipal& w = *f.window;
        {
            FileDialogUser user(path);
            w.edtAncho->setFocus();
            QTest::keyClick(w.edtAncho, Qt::Key_O, Qt::ControlModifier);
            QVERIFY(user.answered());
        }
        QCOMPARE(w.edtLargo->text(), QStringLiteral("35"));
        QCOMPARE(w.edtRho2->text(), QStringLiteral("300"));
        QCOMPARE(w.windowTitle(), QStringLiteral("planta-sur.zendrilo[*] — Producto  Zendrilo"));
        QVERIFY(!w.isWindowModified());
    }

    // A menu opened and closed is no move between fields: the field's exit
    // rule does not run, and it is not entered again (its text selected, so
    // that the next key would replace it). Leaving it afterwards does.
    void aMenuOpenedAndClosedFromAFieldLeavesItAsItWas()
    {
        DesignWindowFixture f;
        QVERIFY(f.activated);
        TfrmPrincipal& w = *f.window;
        f.click(w.edtRho1);
        w.edtRho1->setText(QStringLiteral("1,,5"));  // its exit rule refuses this text
        w.edtRho1->setCursorPosition(4);
        QTest::keyClick(w.edtRho1, Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        for (int i = 0; i < 3 && QApplication::focusWidget() != w.edtRho1; ++i) {
            QWidget* menu = QApplication::activePopupWidget();
            QTest::keyClick(menu ? menu : QApplication::focusWidget(), Qt::Key_Escape);
            QTest::qWait(50);
        }
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.edtRho1));
        QCOMPARE(w.edtRho1->selectedText(), QString());
        QCOMPARE(f.boxes.shown, QStringList());
        f.type(QStringLiteral("7"));
        QCOMPARE(w.edtRho1->text(), QStringLiteral("1,,57"));
        f.tab();
        QCOMPARE(f.boxes.shown.size(), 1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.edtRho1));
        // From the menu bar straight to another field: the field left runs its rule then.
        w.menuBar->setFocus(Qt::MenuBarFocusReason);
        f.click(w.edtRho2);
        QCOMPARE(f.boxes.shown.size(), 2);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.edtRho1));
    }
};

QTEST_MAIN(DesignFileRealWindowTest)
#include "DesignFileRealWindowTest.moc"
