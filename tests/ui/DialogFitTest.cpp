// The study's and the analysis's dialogs on a 1366 × 768 screen: they open
// inside it, show their values and figures without a horizontal scroll
// bar, wrap their messages instead of cutting them, and say their verdicts
// in words, in colour.
#include "DesignWindowFixture.h"
#include "ModalGuard.h"
#include "Analysis/AnalysisDialog.h"
#include "Costs/MaterialsDialog.h"
#include "Optimiser/OptimiserDialog.h"
#include "Layout/DxfImportDialog.h"
#include "Layout/LayoutDialog.h"
#include "Report/ReportDialog.h"
#include "Safety/SafetyPanel.h"
#include "Safety/SafetyStudyDialog.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>

namespace {

// The size checks compare against this constant, not against the QScreen that Qt reports, so it
// has to agree with the screen configuration that main passes to the platform plugin.
const QSize kScreen(1366, 768);

// Every label that wraps, or whose text fits its width.
void noCutLabels(const QWidget& dialog)
{
    // Hidden labels are skipped because only the view on show has been laid out, and rich text
    // because its width would be measured with the tags. The rest is measured line by line: a text
    // such as "Largo\nAncho" needs the width of its longer line, not of both. One pixel is allowed
    // for rounding. A failed check returns from this function only; the test is marked as failed,
    // but the caller goes on.
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText)
            continue;
        // A mnemonic's ampersand is not drawn.
        for (const QString& line : QString(label->text()).remove(QLatin1Char('&')).split(QLatin1Char('\n')))
            QVERIFY2(label->fontMetrics().horizontalAdvance(line) <= label->contentsRect().width() + 1,
                     qPrintable(label->objectName() + QStringLiteral(": ") + line));
    }
}

// Call this with the dialog shown and its layout settled, since both the scroll bar and the label
// checks depend on isVisible.
void fitsTheScreen(QWidget& dialog)
{
    // The picture is taken before any check, so a dialog that fails still leaves one. Its name is
    // the dialog's object name, so a dialog checked in several views or tabs keeps only the last.
    if (const QByteArray dir = qgetenv("ZENDRILO_SHOTS"); !dir.isEmpty())
        dialog.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + dialog.objectName() + QStringLiteral(".png"));
    // The frame counts the title bar and borders as well as the contents. Only its size is
    // compared, not its position.
    const QSize frame = dialog.frameGeometry().size();
    QVERIFY2(frame.width() <= kScreen.width() && frame.height() <= kScreen.height(),
             qPrintable(QStringLiteral("%1 × %2").arg(frame.width()).arg(frame.height())));
    // A QTableWidget is not a QScrollArea, so tables are not covered here; the tests check their
    // scroll bars themselves.
    for (const QScrollArea* area : dialog.findChildren<QScrollArea*>()) {
        QVERIFY2(!area->horizontalScrollBar()->isVisible(), qPrintable(area->objectName()));
        // This also catches content that is cut off where the area's policy hides the bar.
        QVERIFY2(area->widget()->width() <= area->viewport()->width(), "the content is wider than its view");
        QVERIFY2(!area->verticalScrollBar()->isVisible(), "the content is taller than its view");
    }
    noCutLabels(dialog);
}

}  // namespace

// Each test builds its own fixture, so no window or entry passes from one to the next. For a modal
// dialog the callback is registered first, then the action is triggered; the callback ends by
// clicking the dialog's own button, and the opened flag proves that it ran.
class DialogFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Qt's standard paths now lead to test locations, away from the user's own files. This has
        // to come before the first fixture creates the windows.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(QGuiApplication::primaryScreen());
    }

    void theSafetyStudyFitsAndSaysItsVerdictInWords()
    {
        DesignWindowFixture f;
        f.FillExampleA();
        f.click(f.window->btnCalcular);
        bool opened = false;
        WhenModalOpens<SafetyStudyDialog>(opened, [](SafetyStudyDialog& dialog) {
            SafetyPanel& s = *dialog.grpSeguridad;
            s.edtCorriente->setText(QStringLiteral("5000"));
            s.cmbBarras->setCurrentIndex(1);
            // Runs the event loop so that the new values and the layout they cause are in place
            // before anything is measured.
            QTest::qWait(50);
            fitsTheScreen(dialog);
            QVERIFY(s.lblVeredicto->text().startsWith(QStringLiteral("No cumple")));
            QVERIFY(s.lblVeredicto->styleSheet().contains(QStringLiteral("color")));
            // noCutLabels passes over wrapped labels, so wrapping is asserted on its own: a short
            // message could fit today while a longer one would be cut.
            QVERIFY(s.lblBaseVeredicto->wordWrap() && s.lblVeredicto->wordWrap());
            QTest::mouseClick(dialog.btnCerrar, Qt::LeftButton);
        });
        f.window->actVerificacion->trigger();
        QVERIFY(opened);
    }

    void theAnalysisFitsAndColoursItsVerdict()
    {
        DesignWindowFixture f;
        f.FillExampleA();
        f.click(f.window->btnCalcular);
        core::DesignReportEntries entries = ReportDialog::StartEntries();
        // The entries are texts in an array indexed by a scoped enumerator, hence the cast. They
        // are kept in the window before the dialog opens, as the test types no current there.
        entries.safety[static_cast<std::size_t>(core::SafetyField::GridCurrent)] = "1000";
        f.window->KeepReportEntries(entries);
        bool opened = false;
        WhenModalOpens<AnalysisDialog>(opened, [](AnalysisDialog& d) {
            AnalysisDialog* const dialog = &d;
            QTest::mouseClick(dialog->btnAnalizar, Qt::LeftButton);
            dialog->WaitForAnalysis();
            QVERIFY(dialog->Result());
            for (int view = 0; view < dialog->cmbMostrar->count(); ++view) {
                dialog->cmbMostrar->setCurrentIndex(view);
                // Qt posts layout requests as events, so without this the sizes measured would be
                // those of the previous view.
                QCoreApplication::processEvents();
                fitsTheScreen(*dialog);
            }
            QVERIFY(dialog->lblVeredicto->text().startsWith(QStringLiteral("No cumple")));
            QVERIFY(dialog->lblVeredicto->styleSheet().contains(QStringLiteral("#b00020")));
            QVERIFY(dialog->lblVeredicto->wordWrap());
            // The table shows all its rows and columns in its own space.
            QTableWidget& table = *dialog->tblResultados;
            QVERIFY(!table.horizontalScrollBar()->isVisible() && !table.verticalScrollBar()->isVisible());
            // A column's right edge is its position plus its width: one at 300 that is 100 wide
            // just fits a viewport of 400.
            for (int column = 0; column < table.columnCount(); ++column)
                QVERIFY(table.columnViewportPosition(column) + table.columnWidth(column) <= table.viewport()->width());
            // Rows are stacked downwards, so the last one's lower edge speaks for them all.
            QVERIFY(table.rowViewportPosition(table.rowCount() - 1) + table.rowHeight(table.rowCount() - 1) <=
                    table.viewport()->height());
            QTest::mouseClick(dialog->btnCerrar, Qt::LeftButton);
        });
        f.window->actAnalisisNumerico->trigger();
        QVERIFY(opened);
    }

    // The bill and the candidates show every column in their own space.
    void theListOfMaterialsAndTheOptimiserFit()
    {
        DesignWindowFixture f;
        f.FillExampleA();
        f.click(f.window->btnCalcular);
        core::DesignReportEntries entries = ReportDialog::StartEntries();
        entries.safety[static_cast<std::size_t>(core::SafetyField::GridCurrent)] = "200";
        entries.safety[static_cast<std::size_t>(core::SafetyField::Rods)] = "perimetro";
        entries.safety[static_cast<std::size_t>(core::SafetyField::RodsEvery)] = "2";
        f.window->KeepReportEntries(entries);
        const auto allColumnsInView = [](const QTableWidget& table) {
            QVERIFY2(!table.horizontalScrollBar()->isVisible(), qPrintable(table.objectName()));
        };
        bool opened = false;
        WhenModalOpens<MaterialsDialog>(opened, [&](MaterialsDialog& dialog) {
            fitsTheScreen(dialog);
            allColumnsInView(*dialog.tblMateriales);
            allColumnsInView(*dialog.tblCostos);
            QTest::mouseClick(dialog.btnCancelar, Qt::LeftButton);
        });
        f.window->actListaMateriales->trigger();
        QVERIFY(opened);
        // The flag is shared by both dialogs; left true by the first, it would let the second
        // check pass without a dialog.
        opened = false;
        WhenModalOpens<OptimiserDialog>(opened, [&](OptimiserDialog& dialog) {
            dialog.edtElemento->setText(QStringLiteral("2"));
            dialog.edtPasoMalla->setText(QStringLiteral("1"));
            QTest::mouseClick(dialog.btnOptimizar, Qt::LeftButton);
            dialog.WaitForSearch();
            // An empty table would pass the column check without proving anything.
            QVERIFY(dialog.tblCandidatos->rowCount() > 0);
            QCoreApplication::processEvents();
            fitsTheScreen(dialog);
            allColumnsInView(*dialog.tblCandidatos);
            QVERIFY(dialog.lblResultado->wordWrap());
            QTest::mouseClick(dialog.btnCerrar, Qt::LeftButton);
        });
        f.window->actOptimizar->trigger();
        QVERIFY(opened);
    }

    void theLayoutDialogsFit()
    {
        DesignWindowFixture f;
        f.FillExampleA();
        bool opened = false;
        WhenModalOpens<LayoutDialog>(opened, [](LayoutDialog& dialog) {
            // Widgets on a tab that is not current are not visible and would be skipped, so each
            // tab is brought forward in turn.
            for (int tab = 0; tab < dialog.tabs->count(); ++tab) {
                dialog.tabs->setCurrentIndex(tab);
                QCoreApplication::processEvents();
                fitsTheScreen(dialog);
            }
            QVERIFY(dialog.figures->wordWrap());
            QTest::mouseClick(dialog.btnCancelar, Qt::LeftButton);
        });
        f.window->actTrazado->trigger();
        QVERIFY(opened);

        core::DxfDrawing drawing;
        drawing.layers.push_back({"MALLA", {3, 0, 0, 0, 0, 0}, {{{0, 0, 0}, {30, 0, 0}}, {{30, 0, 0}, {30, 20, 0}},
                                                               {{30, 20, 0}, {0, 0, 0}}}, {}, false});
        // The long name tests the width of the layer list; this layer has no segments, unlike the
        // triangle of three above.
        drawing.layers.push_back({"CAPA CON UN NOMBRE LARGO DE LA OFICINA DE DIBUJO", {0, 0, 0, 0, 5, 0}, {}, {}, false});
        DxfImportDialog import(drawing, QStringLiteral("patio.dxf"), {});
        import.show();
        // This dialog is shown directly rather than through an action, so control comes straight
        // back and the test must wait until it is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&import));
        fitsTheScreen(import);
        QVERIFY(!import.layers->horizontalScrollBar()->isVisible());
    }
};

int main(int argc, char** argv)
{
    // A laptop's screen, the smallest an engineer is likely to use.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZENDRILO_SCREEN_CONFIG);
    // Qt picks its platform while this object is constructed, so the variable must already be set.
    QApplication app(argc, argv);
    DialogFitTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "DialogFitTest.moc"

