// On a real X desktop, as a user: calculate, "Ver Malla...", "Imprimir
// Informe", "Guardar PDF…", type a file name into the toolkit's own file
// dialog, and find a complete report in that file.
#include "DesignWindowFixture.h"
#include "Report/ReportDialog.h"

#include "support/PdfTools.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

class ReportRealWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void savesTheReportThroughTheFileDialog()
    {
        DesignWindowFixture f;
        QVERIFY(f.activated);
        SetBoxes(nullptr);  // the toolkit's own boxes
        TfrmPrincipal& w = *f.window;
        f.FillExampleA();
        f.click(w.btnCalcular);
        QCOMPARE(w.edtResistenciaMalla->text(), QStringLiteral("0,42"));

        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("malla-norte.pdf"));
        QStringList steps;
        // Acts on whichever modal window is on top, as a user would. Each act
        // is queued, since it may open a modal window of its own, and the
        // timer does not fire while its handler has not returned.
        const auto later = [](auto act) { QMetaObject::invokeMethod(qApp, act, Qt::QueuedConnection); };
        QTimer user;
        user.setInterval(50);
        connect(&user, &QTimer::timeout, [&] {
            QWidget* top = QApplication::activeModalWidget();
            // A window is used once it has the focus, as a user would wait for it.
            if (!top || !top->isVisible() || !top->isActiveWindow() || top->property("handled").toBool())
                return;
            if (auto* files = qobject_cast<QFileDialog*>(top)) {
                auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (!name)
                    return;
                top->setProperty("handled", true);
                steps << QStringLiteral("file dialog");
                later([name, &target] {
                    name->setFocus();
                    name->selectAll();
                    QTest::keyClicks(name, target);
                    QTest::keyClick(name, Qt::Key_Return);
                });
            } else if (auto* report = qobject_cast<ReportDialog*>(top)) {
                if (!steps.contains(QStringLiteral("report"))) {
                    steps << QStringLiteral("report");
                    report->edtProyecto->setText(QStringLiteral("Malla Norte"));
                    later([report] { QTest::mouseClick(report->btnGuardarPdf, Qt::LeftButton); });
                } else {
                    top->setProperty("handled", true);
                    later([report] { QTest::mouseClick(report->btnCerrar, Qt::LeftButton); });
                }
            } else if (auto* grid = qobject_cast<TfrmMalla*>(top)) {
                if (!steps.contains(QStringLiteral("grid"))) {
                    steps << QStringLiteral("grid");
                    later([grid] { QTest::mouseClick(grid->Button1, Qt::LeftButton); });
                } else {
                    top->setProperty("handled", true);
                    later([grid] { QTest::mouseClick(grid->Button2, Qt::LeftButton); });
                }
            } else if (auto* box = qobject_cast<QMessageBox*>(top)) {
                top->setProperty("handled", true);
                steps << QStringLiteral("box: ") + box->text();
                later([box] { QTest::keyClick(box, Qt::Key_Return); });
            }
        });
        user.start();
        QTimer::singleShot(60000, [] {
            if (QWidget* top = QApplication::activeModalWidget())
                top->close();
        });
        f.click(w.btnViewMalla);
        user.stop();

        QCOMPARE(steps, (QStringList{"grid", "report", "file dialog"}));
        QFile pdf(target);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        QVERIFY(bytes.trimmed().endsWith("%%EOF"));
        const QString text = PdfText(target);
        QVERIFY2(text.contains(QStringLiteral("Proyecto: Malla Norte")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("0,42 Ω")));
    }
};

QTEST_MAIN(ReportRealWindowTest)
#include "ReportRealWindowTest.moc"
