// "Imprimir Informe" and its dialog: nothing is printed before a
// calculation, after a failed one or after an input changed; the dialog's
// fields; a PDF saved whole into a good folder and none into a bad one.
#include "DesignWindowFixture.h"
#include "ModalGuard.h"
#include "Report/ReportDialog.h"
#include "Safety/SafetyStudyDialog.h"

#include "ReportFileName.h"
#include "support/PdfTools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QFormLayout>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

namespace {

const QString kCalculateFirst = QStringLiteral("message: Presione Calcular antes de imprimir el informe.");

// "Análisis → Verificación de seguridad…" by its shortcut; the dialog is
// handed to `use` and closed. Returns whether it opened.
template <typename Use> bool studySafety(DesignWindowFixture& f, Use use)
{
    bool opened = false;
    WhenModalOpens<SafetyStudyDialog>(opened, [&use](SafetyStudyDialog& dialog) {
        use(dialog);
        dialog.reject();
    });
    f.window->actVerificacion->trigger();
    QCoreApplication::processEvents();
    return opened;
}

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
            const std::pair<const char*, QWidget*> named[] = {
                {"edtProyecto", d.edtProyecto},
                {"edtFecha", d.edtFecha},
                {"chkIncluirSeguridad", d.chkIncluirSeguridad},
                {"lblSeguridad", d.lblSeguridad},
                {"btnGuardarPdf", d.btnGuardarPdf},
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
        bool studied = studySafety(f, [&](SafetyStudyDialog& dialog) {
            SafetyPanel& s = *dialog.grpSeguridad;
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Verificación de seguridad"));
            QCOMPARE(s.title(), QStringLiteral("Verificación de seguridad (IEEE Std 80-2013)"));
            // Automation finds every value's control and problem by their names.
            for (const core::SafetyFieldInfo& field : core::kSafetyFields) {
                QVERIFY(dialog.findChild<QWidget*>(QString::fromUtf8(field.control.data(), field.control.size())) ==
                        s.Control(field.id));
                QVERIFY(dialog.findChild<QLabel*>(QString::fromUtf8(field.problem.data(), field.problem.size())) ==
                        s.Problem(field.id));
            }
            QCOMPARE(s.edtTiempo->text(), QStringLiteral("0,5"));
            QCOMPARE(s.cmbPeso->currentText(), QStringLiteral("50 kg"));
            QCOMPARE(s.cmbConductor->currentText(), QStringLiteral("2/0 AWG"));
            QCOMPARE(s.cmbMaterial->currentText(), QStringLiteral("Cobre duro comercial"));
            QCOMPARE(s.lblProblemaCorriente->text(), QStringLiteral("Ingrese la corriente de malla."));
            QVERIFY(s.lblVeredicto->text().startsWith(QStringLiteral("Verificación pendiente")));

            s.edtCorriente->setFocus();
            QTest::keyClicks(s.edtCorriente, QStringLiteral("500"));  // GPR 211 V for example A
            QCOMPARE(s.lblProblemaCorriente->text(), QString());
            QVERIFY(!s.lblResultadosSeguridad->text().contains(QStringLiteral("GPR 211,02 V")));
            // The product's GPR is under the limit, but the verdict rests on the
            // soil's: its GPR is over, so Em and Es decide; the product's figures
            // are information only.
            QVERIFY2(s.lblVeredicto->text().startsWith(QStringLiteral("No cumple: la tensión de malla Em supera")),
                     qPrintable(s.lblVeredicto->text()));
            QVERIFY2(s.lblResultadosSeguridad->text().contains(QStringLiteral("GPR sin producto 3798,34 V")),
                     qPrintable(s.lblResultadosSeguridad->text()));
            QVERIFY(!s.lblResultadosSeguridad->text().contains(QStringLiteral("no requerida")));
            QVERIFY2(s.lblBaseVeredicto->text().contains(QStringLiteral(
                         "Con el factor reductor del producto (dato del fabricante, no verificado por este cálculo): "
                         "Rg 0,42 Ω, GPR 211,02 V.")),
                     qPrintable(s.lblBaseVeredicto->text()));
            // The 2/0 conductor of hard-drawn copper for 500 A in 0,5 s.
            QVERIFY2(s.lblVeredictoConductor->text().startsWith(
                         QStringLiteral("Conductor suficiente: 67,4 mm² ≥ 1,3 mm² requeridos")),
                     qPrintable(s.lblVeredictoConductor->text()));
            QTest::keyClicks(s.edtCorriente, QStringLiteral("0"));  // 5000 A
            QVERIFY2(s.lblVeredicto->text().startsWith(QStringLiteral("No cumple")), qPrintable(s.lblVeredicto->text()));
            QVERIFY(!s.lblBaseVeredicto->text().contains(QStringLiteral("con producto")));

            // IG and 3I0 both: one must go.
            s.edtCorrienteFalla->setText(QStringLiteral("3180"));
            QCOMPARE(s.Problem(core::SafetyField::FaultCurrent)->text(),
                     QStringLiteral("Deje vacía la corriente de malla IG o la de falla 3I0: no ambas."));
            s.edtCorriente->clear();
            QVERIFY2(s.lblResultadosSeguridad->text().contains(QStringLiteral("IG = Df · Sf · 3I0 = 3180,00 A")),
                     qPrintable(s.lblResultadosSeguridad->text()));
            s.edtCorrienteFalla->clear();
            s.edtCorriente->setText(QStringLiteral("5000"));

            // Texts that are not positive numbers: the problem beside the field, no verdict.
            for (const QString& text : {QStringLiteral("5.000"), QStringLiteral("-3"), QStringLiteral("1E9999"),
                                        QStringLiteral(","), QStringLiteral("abc")}) {
                s.edtTiempo->setText(text);
                QCOMPARE(s.lblProblemaTiempo->text(), QStringLiteral("Debe ser un número positivo."));
                QVERIFY(s.lblVeredicto->text().startsWith(QStringLiteral("Verificación pendiente")));
            }
            s.edtEspesorSuperficial->setText(QStringLiteral("0,1"));
            QVERIFY(!s.lblProblemaRhoSuperficial->text().isEmpty());
        });
        QVERIFY(studied);

        // Included while withheld: nothing is saved and the box says why.
        QVERIFY(printReport(f, [&](ReportDialog& d) {
            d.chkIncluirSeguridad->setChecked(true);
            d.SetSaveFileChooser([&](QWidget*, const QString&) { return pdf; });
            QTest::mouseClick(d.btnGuardarPdf, Qt::LeftButton);
            QCOMPARE(f.boxes.shown.size(), 1);
            QVERIFY(!QFile::exists(pdf));
        }));

        studied = studySafety(f, [&](SafetyStudyDialog& dialog) {
            SafetyPanel& s = *dialog.grpSeguridad;
            QCOMPARE(s.edtTiempo->text(), QStringLiteral("abc"));  // kept with the design
            s.edtTiempo->setText(QStringLiteral("0,5"));
            s.edtRhoSuperficial->setText(QStringLiteral("2500"));
            s.cmbPeso->setCurrentIndex(1);
            s.cmbConductor->setEditText(QStringLiteral("12,5"));
            QCOMPARE(s.lblProblemaConductor->text(), QString());
        });
        QVERIFY(studied);
        QVERIFY(printReport(f, [&](ReportDialog& d) {
            QVERIFY(d.chkIncluirSeguridad->isChecked());
            QVERIFY2(d.lblSeguridad->text().startsWith(QStringLiteral("Conclusión: No cumple (verificación simplificada")),
                     qPrintable(d.lblSeguridad->text()));
            d.SetSaveFileChooser([&](QWidget*, const QString&) { return pdf; });
            QTest::mouseClick(d.btnGuardarPdf, Qt::LeftButton);
            QCOMPARE(f.boxes.shown.size(), 1);
        }));
        const QString text = PdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Verificación de seguridad (IEEE Std 80-2013)")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Corriente máxima de malla IG 5000,00 A")));
        QVERIFY(text.contains(QStringLiteral("Conductor Cobre duro comercial (diámetro 12,5 mm)")));
        QVERIFY(text.contains(QStringLiteral("Peso corporal 70 kg")));
        QVERIFY(text.contains(QStringLiteral("Conclusión No cumple (verificación simplificada, IEEE Std 80): ")));
    }
};

QTEST_MAIN(ReportDialogTest)
#include "ReportDialogTest.moc"
