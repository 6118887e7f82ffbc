// Tens of thousands of random user actions on the design window (its menu
// commands and design files too) and the grid view, checking after each one that the state stays sound and that
// every message shown is one the program defines. A failure names its seed
// and action. ZENDRILO_RANDOM_ACTIONS and ZENDRILO_RANDOM_SEED override the
// count and run that one seed.
#include "DesignFile.h"
#include "DesignWindowFixture.h"
#include "Analysis/AnalysisDialog.h"
#include "Costs/MaterialsDialog.h"
#include "Optimiser/OptimiserDialog.h"
#include "Layout/DxfImportDialog.h"
#include "Layout/LayoutDialog.h"
#include "Report/ReportDialog.h"

#include "Safety/SafetyStudyDialog.h"
#include "Soil/SoilModelDialog.h"
#include "common/BoxTexts.h"
#include "Errors.h"
#include "WennerModel.h"
#include "support/DesignExamples.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QGroupBox>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

using namespace core;

namespace {

int setting(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

int actionCount() { return setting("ZENDRILO_RANDOM_ACTIONS", 20000); }

// Every box the program shows: the windows' own texts, from the table they
// show them from, and the error box of the calculation's errors.
bool definedMessage(const QString& shown)
{
    static const std::vector<QRegularExpression> known = [] {
        std::vector<QRegularExpression> patterns;
        const auto add = [&](BoxKind kind, const QString& text) {
            QString pattern = QRegularExpression::escape(RecordingBoxes::Recorded(kind, text));
            for (const char* placeholder : {"\\%1", "\\%2"})
                pattern.replace(QString::fromLatin1(placeholder), QStringLiteral("(.+)"));
            patterns.emplace_back(QLatin1Char('^') + pattern + QLatin1Char('$'),
                                  QRegularExpression::DotMatchesEverythingOption);
        };
        for (const BoxText& box : AllBoxTexts())
            add(box.kind, box.Text());
        for (const core::Exception& error : std::initializer_list<core::Exception>{
                 core::EInvalidOp(), core::EZeroDivide(), core::EOverflow(), core::ELayerCount()})
            add(BoxKind::Error, QString::fromStdString(core::ErrorBoxText(error.what())));
        // A conversion error names the field's text, which the test types
        // from digits, the symbols and a few letters.
        patterns.emplace_back(
            QStringLiteral("^error: '[0-9,. $xXeE+\\-a]*' is not a valid (floating point|integer) value\\.$"));
        return patterns;
    }();
    return std::any_of(known.begin(), known.end(),
                       [&](const QRegularExpression& pattern) { return pattern.match(shown).hasMatch(); });
}

// The rows shown are those of one layer count from 2 to 4.
int shownLayerCount(const TfrmPrincipal& w)
{
    for (int n = 2; n <= 4; ++n) {
        bool matches = true;
        for (QWidget* c : w.GroupBox4->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            matches = matches && (c->isHidden() != (Tag(c) <= n));
        for (QWidget* c : w.GroupBox5->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            matches = matches && (c->isHidden() != (Tag(c) < n));
        if (matches)
            return n;
    }
    return 0;
}

// Answers the modal grid view however it was opened (a click, Enter or
// Space on "Ver Malla..."): once it has been filled, "Volver..." closes it.
class GridViewCloser : public QObject {
    Q_OBJECT

public:
    explicit GridViewCloser(TfrmMalla* grid) : grid_(grid) { grid->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            QTimer::singleShot(0, grid_, [grid = grid_] {
                if (grid->isVisible())
                    QTest::mouseClick(grid->Button2, Qt::LeftButton);
            });
        }
        return false;
    }

private:
    TfrmMalla* grid_;
};

// Answers the next modal `Dialog` to open, as the answerer of each kind
// says in answer(), and counts the dialogs it answered, to show that the
// action is reached.
template <typename Dialog> class DialogAnswerer {
public:
    static inline int opened = 0;

    explicit DialogAnswerer(QRandomGenerator& random) : random_(random) {}
    virtual ~DialogAnswerer() = default;

    void Answer()
    {
        QTimer::singleShot(0, &context_, [this] {
            if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
                ++opened;
                answer(dialog);
            }
        });
    }

protected:
    virtual void answer(Dialog* dialog) = 0;
    QRandomGenerator& random_;

private:
    QObject context_;  // no answer once the answerer is gone
};

// Answers the soil model dialog: pastes a few random rows (numbers, junk,
// empty cells) or, now and then, the readings of a three-layer soil, waits
// for the fit, picks one of the models offered, then closes with "Usar
// este modelo" when it can, or "Cerrar".
class SoilDialogAnswerer : public DialogAnswerer<SoilModelDialog> {
public:
    using DialogAnswerer::DialogAnswerer;

private:
    void answer(SoilModelDialog* dialog) override
    {
        static const QStringList cells = {QStringLiteral("1"),  QStringLiteral("2,5"), QStringLiteral("8"),
                                          QStringLiteral("30"), QStringLiteral("450"), QStringLiteral("0"),
                                          QStringLiteral("-4"), QStringLiteral("x"),   QString(),
                                          QStringLiteral("1e9")};
        QString pasted;
        const int rows = random_.bounded(4) == 0 ? 0 : static_cast<int>(random_.bounded(8));
        if (rows == 0) {
            const core::LayeredSoil soil{{100, 20 + random_.bounded(2000.0), 50}, {2, 5}};
            for (double a : {0.5, 1.0, 2.0, 3.0, 4.0, 6.0, 8.0, 12.0, 16.0, 24.0, 32.0})
                pasted += QStringLiteral("\t%1\t%2\n").arg(QString::number(a).replace(QLatin1Char('.'), QLatin1Char(',')),
                                                          QString::number(core::WennerLayered(soil, a), 'f', 2)
                                                              .replace(QLatin1Char('.'), QLatin1Char(',')));
        }
        for (int r = 0; r < rows; ++r) {
            QStringList row;
            for (int c = 0; c < 4; ++c)
                row << cells.at(random_.bounded(cells.size()));
            pasted += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
        dialog->SetFitDelay(0);  // the actions, not the pauses, are the test
        dialog->cmbValor->setCurrentIndex(static_cast<int>(random_.bounded(2)));
        dialog->tblLecturas->setCurrentCell(static_cast<int>(random_.bounded(3)), 0);
        dialog->PasteText(pasted);
        if (!QTest::qWaitFor([dialog] { return !dialog->FitPending(); }, 10000))
            dialog->reject();  // the check after the action fails on it
        if (dialog->modelChoice->isVisible())
            QTest::mouseClick(random_.bounded(2) ? dialog->rbDosEstratos : dialog->rbTresEstratos, Qt::LeftButton);
        QTest::mouseClick(dialog->btnUsar->isEnabled() && random_.bounded(2) ? dialog->btnUsar : dialog->btnCerrar,
                          Qt::LeftButton);
    }
};

// Answers the safety study's dialog: types random texts into some of its
// fields, picks random entries of its lists, then closes it.
class SafetyDialogAnswerer : public DialogAnswerer<SafetyStudyDialog> {
public:
    using DialogAnswerer::DialogAnswerer;

private:
    void answer(SafetyStudyDialog* dialog) override
    {
        static const QStringList texts = {QStringLiteral("1908"), QStringLiteral("0,5"), QStringLiteral("3180"),
                                          QStringLiteral("0,6"),  QStringLiteral("20"),  QString(),
                                          QStringLiteral("-4"),   QStringLiteral("x"),   QStringLiteral("1e9"),
                                          QStringLiteral("2/0"),  QStringLiteral("250"), QStringLiteral("0")};
        for (int n = static_cast<int>(random_.bounded(6)); n > 0; --n) {
            const auto field = static_cast<core::SafetyField>(random_.bounded(int(core::kSafetyFieldCount)));
            QWidget* control = dialog->grpSeguridad->Control(field);
            if (auto* edit = qobject_cast<QLineEdit*>(control)) {
                edit->setText(texts.at(random_.bounded(texts.size())));
            } else if (auto* box = qobject_cast<QComboBox*>(control)) {
                box->setCurrentIndex(static_cast<int>(random_.bounded(box->count())));
                if (box->isEditable() && random_.bounded(3) == 0)
                    box->setEditText(texts.at(random_.bounded(texts.size())));
            }
        }
        QTest::mouseClick(dialog->btnCerrar, Qt::LeftButton);
    }
};

// Answers the layout dialog: a few random edits (a shape of random values,
// a cell typed into, rows added or removed, undo and redo), then "Aceptar"
// (which may refuse and stay open) or "Cancelar".
class LayoutDialogAnswerer : public DialogAnswerer<LayoutDialog> {
public:
    using DialogAnswerer::DialogAnswerer;

private:
    void answer(LayoutDialog* dialog) override
    {
        static const QStringList texts = {QStringLiteral("20"), QStringLiteral("0,5"), QStringLiteral("3"),
                                          QStringLiteral("-4"), QStringLiteral("x"),   QString(),
                                          QStringLiteral("1e9"), QStringLiteral("7"), QStringLiteral("barra"),
                                          QStringLiteral("cerco"), QStringLiteral("g")};
        const auto text = [this] { return texts.at(random_.bounded(texts.size())); };
        QLineEdit* const fields[] = {dialog->edtAncho, dialog->edtLargo, dialog->edtConductoresAncho,
                                     dialog->edtCorteAncho, dialog->edtSeparacionLargo, dialog->edtRazon,
                                     dialog->edtBarrasLargo, dialog->edtCercoDistancia, dialog->edtCercoGrupo};
        for (int n = static_cast<int>(random_.bounded(6)); n > 0; --n) {
            switch (random_.bounded(6)) {
                case 0:
                    dialog->shapeKind->setCurrentIndex(static_cast<int>(random_.bounded(dialog->shapeKind->count())));
                    dialog->rodPlacement->setCurrentIndex(static_cast<int>(random_.bounded(4)));
                    dialog->chkCerco->setChecked(random_.bounded(2) == 0);
                    fields[random_.bounded(int(std::size(fields)))]->setText(text());
                    dialog->GenerateShape();
                    break;
                case 1:
                    if (dialog->table->rowCount() > 0)
                        dialog->table->item(static_cast<int>(random_.bounded(dialog->table->rowCount())),
                                            static_cast<int>(random_.bounded(9)))
                            ->setText(text());
                    break;
                case 2: dialog->AddRow(); break;
                case 3:
                    if (dialog->table->rowCount() > 0)
                        dialog->table->selectRow(static_cast<int>(random_.bounded(dialog->table->rowCount())));
                    dialog->RemoveSelectedRows();
                    break;
                case 4: dialog->Undo(); break;
                default: dialog->Redo(); break;
            }
        }
        if (random_.bounded(2) == 0)
            QTest::mouseClick(dialog->btnAceptar, Qt::LeftButton);
        if (dialog->isVisible())
            QTest::mouseClick(dialog->btnCancelar, Qt::LeftButton);
    }
};

// Answers the import dialog: layers' uses and groups, the units, the
// depth and tolerance at random, then "Importar" (offered or not) or
// "Cancelar".
class ImportDialogAnswerer : public DialogAnswerer<DxfImportDialog> {
public:
    using DialogAnswerer::DialogAnswerer;

private:
    void answer(DxfImportDialog* dialog) override
    {
        static const QStringList texts = {QStringLiteral("0,5"), QStringLiteral("x"), QString(),
                                          QStringLiteral("-1"), QStringLiteral("1e9"), QStringLiteral("g")};
        for (int n = static_cast<int>(random_.bounded(5)); n > 0; --n) {
            const int rows = dialog->layers->rowCount();
            switch (random_.bounded(4)) {
                case 0:
                    if (rows > 0)
                        static_cast<QComboBox*>(dialog->layers->cellWidget(static_cast<int>(random_.bounded(rows)),
                                                                           DxfImportDialog::kUseColumn))
                            ->setCurrentIndex(static_cast<int>(random_.bounded(5)));
                    break;
                case 1:
                    if (rows > 0)
                        dialog->layers->item(static_cast<int>(random_.bounded(rows)), DxfImportDialog::kGroupColumn)
                            ->setText(texts.at(random_.bounded(texts.size())));
                    break;
                case 2:
                    if (dialog->units)
                        dialog->units->setCurrentIndex(static_cast<int>(random_.bounded(dialog->units->count())));
                    break;
                default: {
                    QLineEdit* const fields[] = {dialog->edtProfundidad, dialog->edtLargoBarras,
                                                 dialog->edtTolerancia};
                    QLineEdit* field = fields[random_.bounded(3)];
                    field->setText(texts.at(random_.bounded(texts.size())));
                    dialog->Review();
                }
            }
        }
        if (random_.bounded(2) == 0)
            QTest::mouseClick(dialog->btnImportar, Qt::LeftButton);
        if (dialog->isVisible())
            QTest::mouseClick(dialog->btnCancelar, Qt::LeftButton);
    }
};

// Answers the numerical analysis's dialog: random settings, a run that may
// be cancelled or left running, a random view, then closes it.
class AnalysisDialogAnswerer : public DialogAnswerer<AnalysisDialog> {
public:
    using DialogAnswerer::DialogAnswerer;

private:
    void answer(AnalysisDialog* dialog) override
    {
        static const QStringList texts = {QStringLiteral("1"), QStringLiteral("2"),  QStringLiteral("0,5"),
                                          QString(),           QStringLiteral("-1"), QStringLiteral("x"),
                                          QStringLiteral("50")};
        if (random_.bounded(2) == 0)
            dialog->edtElemento->setText(texts.at(random_.bounded(texts.size())));
        if (random_.bounded(2) == 0)
            dialog->edtPasoMalla->setText(texts.at(random_.bounded(texts.size())));
        QTest::mouseClick(dialog->btnAnalizar, Qt::LeftButton);
        switch (random_.bounded(3)) {
            case 0: QTest::mouseClick(dialog->btnCancelar, Qt::LeftButton); [[fallthrough]];
            case 1: dialog->WaitForAnalysis(); break;
            default: break;  // closed while it runs
        }
        dialog->cmbMostrar->setCurrentIndex(static_cast<int>(random_.bounded(dialog->cmbMostrar->count())));
        QTest::mouseClick(dialog->btnCerrar, Qt::LeftButton);
    }
};

// Answers the list of materials: random prices (some no price) in random
// rows and a random currency, then "Aceptar" or "Cancelar"; a refused
// "Aceptar" is followed by "Cancelar".
class MaterialsDialogAnswerer : public DialogAnswerer<MaterialsDialog> {
public:
    using DialogAnswerer::DialogAnswerer;

private:
    void answer(MaterialsDialog* dialog) override
    {
        static const QStringList prices = {QStringLiteral("12,5"), QStringLiteral("0"), QString(),
                                           QStringLiteral("-1"),   QStringLiteral("x"), QStringLiteral("1e400"),
                                           QStringLiteral("3.500")};
        for (int i = 0, n = static_cast<int>(random_.bounded(6)); i < n; ++i) {
            const int row = static_cast<int>(random_.bounded(dialog->tblCostos->rowCount()));
            dialog->tblCostos->item(row, 0)->setText(prices.at(random_.bounded(prices.size())));
        }
        if (random_.bounded(3) == 0)
            dialog->edtMoneda->setText(random_.bounded(2) ? QStringLiteral("USD") : QString());
        if (random_.bounded(2) == 0)
            QTest::mouseClick(dialog->btnAceptar, Qt::LeftButton);
        if (dialog->isVisible())
            QTest::mouseClick(dialog->btnCancelar, Qt::LeftButton);
    }
};

// Answers the optimiser: random search values, a search cancelled at once,
// left to finish (only on a small design, `finish`) or left running as the
// dialog closes; then "Aplicar" when it can, or "Cerrar".
class OptimiserDialogAnswerer : public DialogAnswerer<OptimiserDialog> {
public:
    OptimiserDialogAnswerer(QRandomGenerator& random, bool finish) : DialogAnswerer(random), finish_(finish) {}

private:
    void answer(OptimiserDialog* dialog) override
    {
        static const QStringList texts = {QStringLiteral("2"), QStringLiteral("5"),    QString(),
                                          QStringLiteral("-1"), QStringLiteral("x"),   QStringLiteral("0,5"),
                                          QStringLiteral("3; 6"), QStringLiteral("150")};
        QLineEdit* const fields[] = {dialog->edtMargen, dialog->edtLargosBarras, dialog->edtResistenciaProducto,
                                     dialog->edtResistenciaMaxima, dialog->edtGprMaximo};
        for (QLineEdit* field : fields) {
            if (random_.bounded(3) == 0)
                field->setText(texts.at(random_.bounded(texts.size())));
        }
        dialog->edtElemento->setText(QStringLiteral("2"));
        dialog->edtPasoMalla->setText(QStringLiteral("1"));
        QTest::mouseClick(dialog->btnOptimizar, Qt::LeftButton);
        switch (random_.bounded(3)) {
            case 0: QTest::mouseClick(dialog->btnCancelar, Qt::LeftButton); dialog->WaitForSearch(); break;
            case 1:
                if (!finish_)
                    QTest::mouseClick(dialog->btnCancelar, Qt::LeftButton);
                dialog->WaitForSearch();
                break;
            default: break;  // closed while it runs
        }
        if (dialog->btnAplicar->isEnabled() && random_.bounded(2) == 0)
            QTest::mouseClick(dialog->btnAplicar, Qt::LeftButton);
        if (dialog->isVisible())
            QTest::mouseClick(dialog->btnCerrar, Qt::LeftButton);
    }

    bool finish_;
};

// Watches the modal windows at any depth, whoever opened them: a report
// dialog (opened from inside the grid view) is closed as a user would, a
// grid view left open is closed with "Volver..."; anything still waiting
// after kLongestWait is closed and the action fails, naming the window, so
// no seed can hang the suite.
class ModalWatchdog : public QObject {
    Q_OBJECT

public:
    static constexpr int kLongestWait = 10000;  // ms; a soil fit or an analysis takes far less

    ModalWatchdog()
    {
        timer_.setInterval(50);
        connect(&timer_, &QTimer::timeout, this, &ModalWatchdog::look);
        timer_.start();
    }

    QString TakeFailure() { return std::exchange(failure_, QString()); }

private:
    void look()
    {
        QWidget* const modal = QApplication::activeModalWidget();
        if (modal != watched_) {
            watched_ = modal;
            since_.start();
            answered_ = false;
        }
        if (!modal)
            return;
        if (auto* report = qobject_cast<ReportDialog*>(modal); report && !answered_) {
            answered_ = true;
            QTest::mouseClick(report->btnCerrar, Qt::LeftButton);
        } else if (auto* grid = qobject_cast<TfrmMalla*>(modal); grid && !answered_ && since_.elapsed() > 1000) {
            answered_ = true;
            QTest::mouseClick(grid->Button2, Qt::LeftButton);
        } else if (since_.elapsed() > kLongestWait) {
            failure_ = QStringLiteral("a modal window (%1, %2) waited more than %3 ms")
                           .arg(QString::fromLatin1(modal->metaObject()->className()), modal->objectName())
                           .arg(kLongestWait);
            since_.start();
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
    }

    QTimer timer_;
    QPointer<QWidget> watched_;
    QElapsedTimer since_;
    bool answered_ = false;
    QString failure_;
};

}  // namespace

class RandomEventsTest : public QObject {
    Q_OBJECT

private slots:
    // A few fixed seeds share the actions, so each run covers more than one
    // road; ZENDRILO_RANDOM_SEED runs that seed alone with all of them.
    void randomActionsKeepTheStateSound_data()
    {
        QTest::addColumn<int>("seed");
        QTest::addColumn<int>("actions");
        if (qEnvironmentVariableIsSet("ZENDRILO_RANDOM_SEED")) {
            const int seed = setting("ZENDRILO_RANDOM_SEED", 0);
            QTest::addRow("seed %d", seed) << seed << actionCount();
            return;
        }
        const int seeds[] = {20261215, 5150, 7, 1996};
        for (const int seed : seeds)
            QTest::addRow("seed %d", seed) << seed << actionCount() / int(std::size(seeds));
    }

    // An L with a rod and a fence earthed apart, the example's soil: opening
    // it puts the window in a layout's hands.
    static void writeFile(const QString& path, const char* text)
    {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(text);
    }

    static void writeLayoutDesign(const QString& path)
    {
        core::GridLayout layout;
        const core::LayoutPoint corners[] = {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
        for (std::size_t k = 0; k < std::size(corners); ++k)
            layout.conductors.push_back({corners[k], corners[(k + 1) % std::size(corners)], 0.6, 0.0105});
        layout.rods.push_back({{0, 0}, 0.6, 3, 0.016});
        layout.separate.push_back({"cerco", {{{-2, -2}, {22, -2}, 0.5, 0.0105}}, {{{-2, -2}, 0, 0.8, 0.05}}});
        layout.fences.push_back({{-2, -2}, {22, -2}, "cerco"});
        const core::DesignDocument d = examples::LayoutDesign(layout);
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QByteArray::fromStdString(core::WriteDesignFile(d, {",", "."})));
    }

    void randomActionsKeepTheStateSound()
    {
        QFETCH(int, seed);
        QFETCH(int, actions);
        QStandardPaths::setTestModeEnabled(true);
        QTemporaryDir files;
        QVERIFY(files.isValid());
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        GridViewCloser closer(f.grid.get());
        ModalWatchdog watchdog;
        // A grid current from the start, so the numerical analysis opens
        // whenever a calculation stands; the safety dialog may change it.
        core::DesignReportEntries entries = ReportDialog::StartEntries();
        entries.safety[static_cast<std::size_t>(core::SafetyField::GridCurrent)] = "1000";
        w.KeepReportEntries(entries);
        // The file dialogs pick one of two files (one may not exist yet),
        // a design with its own layout, or are cancelled.
        const QString laidOut = files.filePath(QStringLiteral("trazado.zendrilo"));
        writeLayoutDesign(laidOut);
        const QStringList names = {files.filePath(QStringLiteral("a.zendrilo")),
                                   files.filePath(QStringLiteral("b.zendrilo")), laidOut, QString()};
        QRandomGenerator* const pick = &random_;
        const auto anyName = [names, pick](QWidget*, const QString&) { return names.at(pick->bounded(4)); };
        w.SetFileChoosers(anyName, anyName);
        const QStringList plans = {files.filePath(QStringLiteral("plano.dxf")), QString()};
        w.SetPlanFileChooser([plans, pick](QWidget*, const QString&) { return plans.at(pick->bounded(2)); });
        // A layout to import: the plan exported (when it was), a drawing that
        // does not say its units, a layout file, a file that is not there, none.
        const QString drawing = files.filePath(QStringLiteral("patio.dxf"));
        const QString table = files.filePath(QStringLiteral("trazado.csv"));
        writeFile(drawing, "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\nMALLA\n90\n4\n70\n1\n10\n0\n20\n0\n10\n30\n20\n0\n"
                           "10\n30\n20\n20\n10\n0\n20\n20\n0\nLINE\n8\nVALLA\n10\n-2\n20\n-2\n11\n32\n21\n-2\n"
                           "0\nPOINT\n8\nPICAS\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n");
        writeFile(table, "tipo;x1;y1;x2;y2\nconductor;0;0;10;0\nconductor;10;0;10;10\nconductor;10;10;0;10\n"
                         "conductor;0;10;0;0\nbarra;0;0;;\n");
        const QStringList layouts = {files.filePath(QStringLiteral("plano.dxf")), drawing, table,
                                     files.filePath(QStringLiteral("falta.dxf")), QString()};
        w.SetLayoutFileChooser([layouts, pick](QWidget*, const QString&) { return layouts.at(pick->bounded(5)); });
        QRandomGenerator& random = random_;
        random.seed(static_cast<quint32>(seed));
        const QString keys = QStringLiteral("0123456789012345678923423434,.,.-+eE $xa");
        QList<QWidget*> clickable;
        for (QLineEdit* field : w.EditFields())
            clickable << field;
        clickable << w.lstDosis << w.btnCalcular << w.btnClear << w.btnViewMalla;

        QString action;
        for (int i = 0; i < actions; ++i) {
            if (!w.isVisible() || !f.focused()) {
                w.show();
                w.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&w));
            }
            QWidget* focused = f.focused() ? f.focused() : &w;
            const quint32 kind = random.bounded(100);
            if (kind < 55) {
                const QChar key = keys.at(random.bounded(keys.size()));
                action = QStringLiteral("type '%1' into %2").arg(key).arg(focused->objectName());
                QTest::keyClick(focused, key.toLatin1());
            } else if (kind < 65) {
                action = QStringLiteral("Enter in ") + focused->objectName();
                QTest::keyClick(focused, Qt::Key_Return);
            } else if (kind < 70) {
                action = QStringLiteral("Tab from ") + focused->objectName();
                QTest::keyClick(focused, Qt::Key_Tab);
            } else if (kind < 73) {
                action = QStringLiteral("Shift+Tab from ") + focused->objectName();
                QTest::keyClick(focused, Qt::Key_Backtab, Qt::ShiftModifier);
            } else if (kind < 77) {
                action = QStringLiteral("Backspace in ") + focused->objectName();
                QTest::keyClick(focused, Qt::Key_Backspace);
            } else if (kind < 80) {
                action = QStringLiteral("End in ") + focused->objectName();
                QTest::keyClick(focused, random.bounded(2) ? Qt::Key_End : Qt::Key_Home);
            } else if (kind < 84) {
                action = QStringLiteral("layer count");
                f.click(w.edtNEstratos);
                QTest::keyClick(f.focused() ? f.focused() : &w, char('2' + random.bounded(3)));
            } else if (kind < 87) {
                action = QStringLiteral("dose");
                f.chooseDose(static_cast<int>(random.bounded(5)));
            } else if (kind < 90) {
                action = QStringLiteral("Ver Malla...");
                f.click(w.btnViewMalla);
                QVERIFY2(!f.grid->isVisible(), "the grid view did not close");
            } else if (kind < 92) {
                action = QStringLiteral("Limpiar");
                f.boxes.answers = {random.bounded(2) == 1};
                f.click(w.btnClear);
            } else if (kind < 93) {
                action = QStringLiteral("Salir");
                f.boxes.answers = {random.bounded(4) == 0};
                f.boxes.saveAnswers = {MessageBoxes::SaveAnswer(random.bounded(3))};
                f.click(w.btnSalir);
            } else if (kind < 94) {
                action = QStringLiteral("Modelo de terreno");
                SoilDialogAnswerer answerer(random);
                answerer.Answer();
                w.actModeloTerreno->trigger();
                QVERIFY2(!QApplication::activeModalWidget(), "the soil model dialog did not close");
            } else if (kind < 95) {
                QAction* const commands[] = {w.actNuevo,       w.actAbrir,      w.actGuardar,
                                             w.actGuardarComo, w.actExportarDxf, w.actAcercaDe};
                QAction* command = commands[random.bounded(static_cast<int>(std::size(commands)))];
                action = command->objectName();
                f.boxes.saveAnswers = {MessageBoxes::SaveAnswer(random.bounded(3))};
                command->trigger();
            } else if (kind < 96 && random.bounded(4) == 0) {
                action = QStringLiteral("Análisis numérico");
                // Random typing seldom leaves a calculated design with usable
                // safety values: half the time the example is entered and
                // calculated first, with a grid current.
                if (random.bounded(2) == 0) {
                    w.edtNEstratos->setText(QStringLiteral("2"));
                    f.FillExampleA();
                    f.click(w.btnCalcular);
                    w.KeepReportEntries(entries);
                }
                AnalysisDialogAnswerer answerer(random);
                answerer.Answer();
                w.actAnalisisNumerico->trigger();
                QVERIFY2(!QApplication::activeModalWidget(), "the analysis dialog did not close");
            } else if (kind < 96 && random.bounded(3) == 0) {
                action = QStringLiteral("Lista de materiales u Optimizar diseño");
                // As for the analysis: half the time on the example, which
                // alone is searched to its end.
                const bool example = random.bounded(2) == 0;
                if (example) {
                    w.edtNEstratos->setText(QStringLiteral("2"));
                    f.FillExampleA();
                    f.click(w.btnCalcular);
                    w.KeepReportEntries(entries);
                }
                if (random.bounded(2) == 0) {
                    MaterialsDialogAnswerer answerer(random);
                    answerer.Answer();
                    w.actListaMateriales->trigger();
                    QVERIFY2(!QApplication::activeModalWidget(), "the materials dialog did not close");
                } else {
                    OptimiserDialogAnswerer answerer(random, example && !w.Layout());
                    answerer.Answer();
                    w.actOptimizar->trigger();
                    QVERIFY2(!QApplication::activeModalWidget(), "the optimiser dialog did not close");
                }
            } else if (kind < 96 && random.bounded(3) == 0) {
                action = QStringLiteral("Trazado");
                f.boxes.answers = {random.bounded(2) == 1, random.bounded(2) == 1};
                LayoutDialogAnswerer answerer(random);
                answerer.Answer();
                w.actTrazado->trigger();
                QVERIFY2(!QApplication::activeModalWidget(), "the layout dialog did not close");
                if (random.bounded(3) == 0) {
                    w.actMallaRectangular->trigger();
                } else if (random.bounded(2) == 0) {
                    ImportDialogAnswerer importer(random);
                    importer.Answer();
                    w.actImportarTrazado->trigger();
                    QVERIFY2(!QApplication::activeModalWidget(), "the import dialog did not close");
                }
            } else if (kind < 96) {
                action = QStringLiteral("Verificación de seguridad");
                SafetyDialogAnswerer answerer(random);
                answerer.Answer();
                w.actVerificacion->trigger();
                QVERIFY2(!QApplication::activeModalWidget(), "the safety study dialog did not close");
            } else {
                QWidget* target = clickable.at(random.bounded(clickable.size()));
                action = QStringLiteral("click ") + target->objectName();
                if (target->isVisibleTo(&w))
                    f.click(target);
            }

            const QString where = QStringLiteral("seed %1, action %2: %3").arg(seed).arg(i).arg(action);
            const QString waited = watchdog.TakeFailure();
            QVERIFY2(waited.isEmpty(), qPrintable(where + QStringLiteral(": ") + waited));
            const int count = w.Design().NEstratos;
            QVERIFY2(count == 0 || (count >= 2 && count <= 4), qPrintable(where));
            QVERIFY2(shownLayerCount(w) != 0, qPrintable(where + QStringLiteral(": rows of no layer count")));
            for (const QString& shown : std::as_const(f.boxes.shown))
                QVERIFY2(definedMessage(shown), qPrintable(where + QStringLiteral(": ") + shown));
            f.boxes.shown.clear();
            f.boxes.saveAnswers.clear();
        }
        qInfo("analysis dialogs answered so far: %d", AnalysisDialogAnswerer::opened);
        qInfo("materials dialogs answered so far: %d, optimiser dialogs: %d", MaterialsDialogAnswerer::opened,
              OptimiserDialogAnswerer::opened);
        qInfo("layout dialogs answered so far: %d, import dialogs: %d", LayoutDialogAnswerer::opened,
              ImportDialogAnswerer::opened);
    }

private:
    QRandomGenerator random_;
};

int main(int argc, char** argv)
{
    // The test framework ends a test function after five minutes; a long run
    // gets time in proportion to its actions (about 0.7 ms each measured on
    // two cores), with a wide margin.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(300000 + qint64(actionCount()) * 5));
    QApplication app(argc, argv);
    RandomEventsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "RandomEventsTest.moc"
