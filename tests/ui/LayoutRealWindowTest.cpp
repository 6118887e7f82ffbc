// On a real X desktop, as a user: from a field, Alt+M opens "Malla" and I
// "Importar trazado…"; the drawing is picked in the toolkit's own file
// dialog, its layers (the program's own names, in millimetres) come mapped
// on their own, "Importar" takes it; the window says what was imported,
// shows its extents in the grid's fields, and "Calcular" gives the
// resistance over the layout.
#include "DesignWindowFixture.h"
#include "FileDialogUser.h"

#include "Layout/DxfImportDialog.h"
#include "DesignSession.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Presses "Importar" once the import dialog is up and says what it said.
class ImportDialogUser {
public:
    ImportDialogUser()
    {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<DxfImportDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isActiveWindow())
                return;
            timer_.stop();
            summary = dialog->summary->text();
            QTest::keyClick(dialog, Qt::Key_I, Qt::AltModifier);
        });
        timer_.start();
    }
    QString summary;

private:
    QTimer timer_;
};

}  // namespace

class LayoutRealWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void aDrawingIsImportedFromTheMenuByTheKeyboardAndCalculated()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("subestacion.dxf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
                   "0\nLWPOLYLINE\n8\nCONDUCTORES\n90\n6\n70\n1\n10\n0\n20\n0\n10\n40000\n20\n0\n10\n40000\n20\n20000\n"
                   "10\n20000\n20\n20000\n10\n20000\n20\n40000\n10\n0\n20\n40000\n"
                   "0\nLINE\n8\nCONDUCTORES\n10\n20000\n20\n0\n11\n20000\n21\n20000\n"
                   "0\nLINE\n8\nCONDUCTORES\n10\n0\n20\n20000\n11\n20000\n21\n20000\n"
                   "0\nCIRCLE\n8\nBARRAS\n10\n0\n20\n0\n40\n8\n"
                   "0\nCIRCLE\n8\nBARRAS\n10\n40000\n20\n0\n40\n8\n"
                   "0\nCIRCLE\n8\nBARRAS\n10\n0\n20\n40000\n40\n8\n"
                   "0\nENDSEC\n0\nEOF\n");
        file.close();

        DesignWindowFixture f;
        QVERIFY(f.activated);
        TfrmPrincipal& w = *f.window;
        f.FillExampleA();
        f.click(w.edtRho1);
        {
            FileDialogUser files(path);
            ImportDialogUser import;
            QTest::keyClick(w.edtRho1, Qt::Key_M, Qt::AltModifier);
            QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_I);
            QTRY_VERIFY_WITH_TIMEOUT(w.Layout().has_value(), 20000);
            QVERIFY(files.answered());
            QVERIFY2(import.summary.startsWith(
                         QStringLiteral("Se importarán 8 conductores y 3 barras de la malla (200 m, 1.200 m²)")),
                     qPrintable(import.summary));
        }
        QCOMPARE(w.lblTrazado->text(), QStringLiteral("Trazado importado: 8 conductores, 3 barras, 200 m, 1.200 m²"));
        QCOMPARE(w.edtAncho->text(), QStringLiteral("40"));
        QCOMPARE(w.edtLargo->text(), QStringLiteral("40"));
        QVERIFY(w.edtNConductorAncho->text().isEmpty());

        f.click(w.btnCalcular);
        QCOMPARE(f.boxes.shown, QStringList());
        core::DesignSession session{RegionalFormat()};
        session.Open(w.CurrentDocument());
        session.Calculate();
        QCOMPARE(w.edtResistenciaMalla->text(), QString::fromStdString(*session.WrittenResults()[3]));
    }
};

QTEST_MAIN(LayoutRealWindowTest)
#include "LayoutRealWindowTest.moc"
