// "Imprimir Informe" and its dialog: nothing is printed before a
// calculation, after a failed one or after an input changed; the dialog's
// fields; a PDF saved whole into a good folder and none into a bad one.
#include "DesignWindowFixture.h"
#include "ModalGuard.h"
#include "Report/ReportDialog.h"

#include "ReportFileName.h"
#include "support/PdfTools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QFormLayout>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

namespace {

const QString kCalculateFirst = QStringLiteral("message: Presione Calcular antes de imprimir el informe.");

// Presses "Imprimir Informe"; a dialog that opens is handed to `use` and
// closed. Returns whether one opened.
template <typename Use> bool printReport(DesignWindowFixture& f, Use use)
{
    bool opened = false;
    QTimer::singleShot(0, [&] {
        const auto close = CloseModalWhenDone();
        auto* dialog = qobject_cast<ReportDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        opened = true;
        use(*dialog);
        dialog->reject();
    });
    f.grid->Button1Click();
    QCoreApplication::processEvents();
    return opened;
}

}  // namespace

class ReportDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void nothingIsPrintedWithoutACurrentCalculation()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        const auto ignore = [](ReportDialog&) {};
        QVERIFY(!printReport(f, ignore));  // before any calculation
        QCOMPARE(f.boxes.shown, QStringList{kCalculateFirst});

        f.FillExampleA();
        f.click(w.btnCalcular);
        QVERIFY(printReport(f, ignore));

        w.edtLargo->setText(QStringLiteral("21"));  // an input changed since
        QVERIFY(!printReport(f, ignore));
        w.edtLargo->setText(QStringLiteral("20"));
        QVERIFY(printReport(f, ignore));  // the same texts again

        w.edtDosis->setText(QStringLiteral("abc"));  // a calculation that fails
        f.click(w.btnCalcular);
        w.edtDosis->setText(QStringLiteral("14"));
        QVERIFY(!printReport(f, ignore));
        QCOMPARE(f.boxes.shown.count(kCalculateFirst), 3);
    }

    void fieldsSavingAndFailures()
    {
        DesignWindowFixture f;
        f.FillExampleA();
        f.click(f.window->btnCalcular);
        QTemporaryDir dir;
        const QString good = dir.filePath(QStringLiteral("informe.pdf"));
        const QString bad = dir.filePath(QStringLiteral("no-existe/informe.pdf"));
        QString suggested;
        const bool opened = printReport(f, [&](ReportDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Informe"));
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d.edtProyecto));
            const QStringList names{"Proyecto", "Cliente", "Ubicación", "Elaborado por", "Fecha"};
            QLineEdit* const fields[] = {d.edtProyecto, d.edtCliente, d.edtUbicacion, d.edtElaboradoPor, d.edtFecha};
            for (int i = 0; i < names.size(); ++i)
                QCOMPARE(fields[i]->accessibleName(), names[i]);
            QCOMPARE(d.edtFecha->text(), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
            QStringList captions;
            for (QPushButton* b : {d.btnVistaPrevia, d.btnImprimir, d.btnGuardarPdf, d.btnCerrar})
                captions << b->text();
            QCOMPARE(captions, (QStringList{"Vista previa…", "Imprimir…", "Guardar PDF…", "Cerrar"}));
            // Automation finds the controls by their names.
            const SafetyPanel& s = *d.grpSeguridad;
            const std::pair<const char*, QWidget*> named[] = {
                {"edtProyecto", d.edtProyecto},          {"edtFecha", d.edtFecha},
                {"grpSeguridad", d.grpSeguridad},        {"chkIncluirSeguridad", s.chkIncluirSeguridad},
                {"edtCorriente", s.edtCorriente},        {"edtTiempo", s.edtTiempo},
                {"edtRhoSuperficial", s.edtRhoSuperficial}, {"edtEspesorSuperficial", s.edtEspesorSuperficial},
                {"cmbPeso", s.cmbPeso},                  {"cmbConductor", s.cmbConductor},
                {"lblProblemaCorriente", s.lblProblemaCorriente}, {"lblVeredicto", s.lblVeredicto},
                {"lblBaseVeredicto", s.lblBaseVeredicto}, {"btnGuardarPdf", d.btnGuardarPdf},
            };
            for (const auto& [name, control] : named)
                QVERIFY2(d.findChild<QWidget*>(QString::fromLatin1(name)) == control, name);

            // A long title is cut at 200 characters, visibly, in its field.
            d.edtProyecto->setText(QString(250, QLatin1Char('x')));
            QCOMPARE(d.edtProyecto->text().size(), 200);
            d.edtProyecto->setText(QStringLiteral("<b>Planta</b> Ñuñoa"));

            d.SetSaveFileChooser([&](QWidget*, const QString& offered) {
                suggested = offered;
                return bad;
            });
            QTest::mouseClick(d.btnGuardarPdf, Qt::LeftButton);
            QCOMPARE(f.boxes.shown.size(), 1);
            QVERIFY2(f.boxes.shown.first().startsWith(QStringLiteral("error: No se pudo guardar el informe en ") + bad),
                     qPrintable(f.boxes.shown.first()));
            QVERIFY(!QFile::exists(bad));
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

            d.SetSaveFileChooser([&](QWidget*, const QString&) { return good; });
            QTest::mouseClick(d.btnGuardarPdf, Qt::LeftButton);
            QCOMPARE(f.boxes.shown.size(), 1);
        });
        QVERIFY(opened);
        QVERIFY2(suggested.endsWith(QStringLiteral("/informe-b-planta-b-nunoa-") +
                                    AsciiFileStem(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)) +
                                    QStringLiteral(".pdf")),
                 qPrintable(suggested));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"informe.pdf"});
        const QString text = PdfText(good);
        QVERIFY2(text.contains(QStringLiteral("<b>Planta</b> Ñuñoa")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("0,42 Ω")));

        // The title block is remembered for the next report; Escape closes the dialog.
        printReport(f, [](ReportDialog& d) {
            QCOMPARE(d.edtProyecto->text(), QStringLiteral("<b>Planta</b> Ñuñoa"));
            QTest::keyClick(d.edtCliente, Qt::Key_Escape);
            QVERIFY(!d.isVisible());
        });
    }

    void safetyVerdictFollowsTheTypingAndIsWithheldOnBadValues()
    {
        DesignWindowFixture f;
        f.FillExampleA();
        f.click(f.window->btnCalcular);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("seguro.pdf"));
        const bool opened = printReport(f, [&](ReportDialog& d) {
            QCOMPARE(d.grpSeguridad->title(), QStringLiteral("Verificación de seguridad (IEEE Std 80-2013)"));
            QCOMPARE(d.grpSeguridad->edtTiempo->text(), QStringLiteral("0,5"));
            QCOMPARE(d.grpSeguridad->cmbPeso->currentText(), QStringLiteral("50 kg"));
            QCOMPARE(d.grpSeguridad->cmbConductor->currentText(), QStringLiteral("2/0 AWG"));
            QCOMPARE(d.grpSeguridad->lblProblemaCorriente->text(), QStringLiteral("Ingrese la corriente de malla."));
            QVERIFY(d.grpSeguridad->lblVeredicto->text().startsWith(QStringLiteral("Verificación pendiente")));

            d.grpSeguridad->edtCorriente->setFocus();
            QTest::keyClicks(d.grpSeguridad->edtCorriente, QStringLiteral("500"));  // GPR 211 V for example A
            QCOMPARE(d.grpSeguridad->lblProblemaCorriente->text(), QString());
            QVERIFY2(d.grpSeguridad->lblVeredicto->text().startsWith(QStringLiteral("Cumple")), qPrintable(d.grpSeguridad->lblVeredicto->text()));
            QVERIFY(d.grpSeguridad->lblResultadosSeguridad->text().contains(QStringLiteral("GPR 211,02 V")));
            // It passes by the GPR only thanks to the product's divisor, and says so.
            QVERIFY2(d.grpSeguridad->lblVeredicto->text().startsWith(QStringLiteral("Cumple (con producto): ")),
                     qPrintable(d.grpSeguridad->lblVeredicto->text()));
            QVERIFY2(d.grpSeguridad->lblResultadosSeguridad->text().contains(QStringLiteral("GPR sin producto 3798,34 V")),
                     qPrintable(d.grpSeguridad->lblResultadosSeguridad->text()));
            QVERIFY(d.grpSeguridad->lblResultadosSeguridad->text().contains(QStringLiteral("(no requerida: GPR bajo el límite)")));
            QVERIFY2(d.grpSeguridad->lblBaseVeredicto->text().startsWith(QStringLiteral(
                         "La verificación se cumple solo con la resistencia reducida por el producto Zendrilo; sin el "
                         "producto la GPR sería 3798,34 V.")),
                     qPrintable(d.grpSeguridad->lblBaseVeredicto->text()));
            QTest::keyClicks(d.grpSeguridad->edtCorriente, QStringLiteral("0"));  // 5000 A
            QVERIFY2(d.grpSeguridad->lblVeredicto->text().startsWith(QStringLiteral("No cumple")),
                     qPrintable(d.grpSeguridad->lblVeredicto->text()));
            QVERIFY(!d.grpSeguridad->lblBaseVeredicto->text().contains(QStringLiteral("sin el producto la GPR sería")));

            // Texts that are not positive numbers: the problem beside the field, no verdict.
            for (const QString& text : {QStringLiteral("5.000"), QStringLiteral("-3"), QStringLiteral("1E9999"),
                                        QStringLiteral(","), QStringLiteral("abc")}) {
                d.grpSeguridad->edtTiempo->setText(text);
                QCOMPARE(d.grpSeguridad->lblProblemaTiempo->text(), QStringLiteral("Debe ser un número positivo."));
                QVERIFY(d.grpSeguridad->lblVeredicto->text().startsWith(QStringLiteral("Verificación pendiente")));
            }
            d.grpSeguridad->edtEspesorSuperficial->setText(QStringLiteral("0,1"));
            QVERIFY(!d.grpSeguridad->lblProblemaRhoSuperficial->text().isEmpty());

            // Included while withheld: nothing is saved and the box says why.
            d.grpSeguridad->chkIncluirSeguridad->setChecked(true);
            d.SetSaveFileChooser([&](QWidget*, const QString&) { return pdf; });
            QTest::mouseClick(d.btnGuardarPdf, Qt::LeftButton);
            QCOMPARE(f.boxes.shown.size(), 1);
            QVERIFY(!QFile::exists(pdf));

            d.grpSeguridad->edtTiempo->setText(QStringLiteral("0,5"));
            d.grpSeguridad->edtRhoSuperficial->setText(QStringLiteral("2500"));
            d.grpSeguridad->cmbPeso->setCurrentIndex(1);
            d.grpSeguridad->cmbConductor->setEditText(QStringLiteral("12,5"));
            QCOMPARE(d.grpSeguridad->lblProblemaConductor->text(), QString());
            QTest::mouseClick(d.btnGuardarPdf, Qt::LeftButton);
            QCOMPARE(f.boxes.shown.size(), 1);
        });
        QVERIFY(opened);
        const QString text = PdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Verificación de seguridad (IEEE Std 80-2013)")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Corriente máxima de malla IG 5000,00 A")));
        QVERIFY(text.contains(QStringLiteral("Diámetro del conductor d 12,50 mm")));
        QVERIFY(text.contains(QStringLiteral("Peso corporal 70 kg")));
        QVERIFY(text.contains(QStringLiteral("Resultado: No cumple")));
    }
};

QTEST_MAIN(ReportDialogTest)
#include "ReportDialogTest.moc"
