// The design window's file commands, driven as a user does: the menu bar,
// saving and opening designs (also across decimal symbols), bad files, the
// caption and the question before unsaved changes are lost.
#include "DesignWindowFixture.h"

#include "DoseTable.h"
#include "Report/ReportDialog.h"
#include "Safety/SafetyStudyDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

using namespace core;

namespace {

// As the recorded boxes spell it: the kind of box first, then its text. The tests compare whole
// entries, so both parts must match to the letter.
const QString kSaveQuestion = QStringLiteral("save? El diseño tiene cambios sin guardar. ¿Desea guardarlos?");

// A file that cannot be opened reads as empty, so two missing files would compare equal; callers
// also check a size or some text where that matters.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed check here returns from this helper only: the failure is recorded, but the calling test
// goes on. Opening for writing empties an older file of the same name, and the bytes are flushed
// when `file` goes out of scope, so another program can read them once this returns.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// What a user sees of a design: every input's text, the layer rows shown,
// the dose list's selection.
struct Seen {
    QStringList texts;
    // Runs parallel to `texts`, one entry for each edit field in the same order.
    QList<bool> shown;
    // Stays -1 when no dose is selected.
    int doseRow = -1;
    bool operator==(const Seen&) const = default;
};

// Takes the snapshot that the tests compare before and after a command. The texts of hidden fields
// are included, so a change in a layer row that the user cannot see is noticed as well.
Seen seen(const TfrmPrincipal& w)
{
    Seen s;
    for (QLineEdit* field : w.EditFields()) {
        s.texts << field->text();
        // Tells whether the field itself was hidden, whatever the state of the window around it;
        // isVisible would be false for all fields of a window not yet shown.
        s.shown << !field->isHidden();
    }
    const QList<QListWidgetItem*> selected = w.lstDosis->selectedItems();
    s.doseRow = selected.isEmpty() ? -1 : w.lstDosis->row(selected.first());
    return s;
}

// The order is that of the four result columns zendrilo-calc writes, so the list can be compared
// directly with a slice of an output row. Empty texts mean that nothing is calculated.
QStringList results(const TfrmPrincipal& w)
{
    return {w.edtBolsas->text(), w.edtRhoEq->text(), w.edtRhoEq_FactorR->text(), w.edtResistenciaMalla->text()};
}

// Entries that are hard to carry through a file and a dialog: quotes, angle brackets, an ampersand
// and accented letters in the titles, and safety values kept as texts with a decimal comma.
DesignReportEntries titledEntries()
{
    DesignReportEntries e;
    e.title = {"Planta \"Norte\" <b>ñandú</b>", "Cliente & Cía.", "Ruta 5, km 1.234", "Ing. Ana Pérez", "Ing. Luis Soto", "Ing. María Rojas", "B: emitido para construcción"};
    e.safety = {"1908", "0,5", "2500", "0,102", "70", "12,5"};
    e.includeSafety = true;
    return e;
}

}  // namespace

// Each test works in windows of its own, but the tests share one temporary directory and the list
// of recent files, which outlives a window. The file dialogs are replaced by functions that answer
// with a fixed path, and the message boxes are recorded in `boxes.shown`, with `answers` and
// `saveAnswers` giving the replies. A test must therefore clear the recorded boxes before the step
// whose boxes it compares, and remove an old file where its existence is the proof.
class DesignFileWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Only builds the path, without creating anything. The name may hold a folder, as in
    // lote/000002-cuadro.zendrilo.
    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    // The file dialogs answer with `openPath` and `savePath`.
    static void choose(TfrmPrincipal& w, const QString& openPath, const QString& savePath)
    {
        // The paths are captured by copy because the window keeps the functions after this call
        // has returned. Tests pass an empty path for the dialog they do not expect to be used.
        w.SetFileChoosers([openPath](QWidget*, const QString&) { return openPath; },
                          [savePath](QWidget*, const QString&) { return savePath; });
    }

    // A design as a user enters it: the texts, the layer count typed, the
    // dose picked from the list, then Calcular.
    static void enterDesign(DesignWindowFixture& f, int layers, int doseRow, bool hiddenTexts)
    {
        // The order matters: the example fills the grid first, the layer count decides which rows
        // are shown, and only then can the hidden ones be told apart. Calcular comes last, since a
        // field changed after it would make the calculation stale.
        TfrmPrincipal& w = *f.window;
        f.FillExampleA();
        f.click(w.edtNEstratos);
        f.type(QString::number(layers));
        // Typing makes the window react to the keys as it does for a user; setting the text
        // afterwards leaves exactly the count in the field, whatever the typing made of the old
        // text.
        w.edtNEstratos->setText(QString::number(layers));
        // All four resistivities and the further thicknesses are filled whatever the layer count,
        // so the rows beyond it hold texts that nobody sees.
        f.enterResistivities({QStringLiteral("100"), QStringLiteral("300"), QStringLiteral("50,5"),
                              QStringLiteral("1000")});
        w.edtEspesor2->setText(QStringLiteral("1,5"));
        w.edtEspesor3->setText(QStringLiteral("4"));
        // Without hidden texts the rows out of sight are emptied again. With 3 layers, for
        // example, edtRho4 is hidden and loses its 1000, while edtRho3 keeps 50,5.
        if (!hiddenTexts) {
            for (QLineEdit* field : {w.edtRho3, w.edtRho4, w.edtEspesor2, w.edtEspesor3}) {
                if (field->isHidden())
                    field->clear();
            }
        }
        f.chooseDose(doseRow);
        f.click(w.btnCalcular);
    }

private slots:
    // A failure here makes the test framework skip all the tests, which would otherwise write
    // their files to a useless path. Test mode keeps the settings apart from those of the person
    // running the tests.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(dir_.isValid());
    }

    void menuBarHoldsTheFileCommands()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        QCOMPARE(w.menuBar->geometry().topLeft(), QPoint(0, 0));
        // The scrolling area has to begin exactly where the menu bar ends, or the bar would cover
        // the top of the form or leave a gap.
        QCOMPARE(w.findChild<QWidget*>(QStringLiteral("scroller"))->geometry().top(), w.menuBar->height());
        QCOMPARE(w.mnuArchivo->title(), QStringLiteral("&Archivo"));
        QCOMPARE(w.mnuAyuda->title(), QStringLiteral("A&yuda"));
        // An empty key text makes an empty key sequence, which equals the shortcut of an action
        // that has none. The texts go through fromUtf8 because of the ellipsis character.
        const struct {
            QAction* action;
            const char* text;
            const char* keys;
        } expected[] = {
            {w.actNuevo, "Nuevo", "Ctrl+N"},           {w.actAbrir, "Abrir…", "Ctrl+O"},
            {w.actGuardar, "Guardar", "Ctrl+S"},       {w.actGuardarComo, "Guardar como…", "Ctrl+Shift+S"},
            {w.actSalir, "Salir", "Ctrl+Q"},           {w.actAcercaDe, "Acerca de Zendrilo", ""},
        };
        for (const auto& e : expected) {
            QCOMPARE(e.action->text(), QString::fromUtf8(e.text));
            QCOMPARE(e.action->shortcut(), QKeySequence(QString::fromUtf8(e.keys)));
        }
        QCOMPARE(w.mnuRecientes->title(), QStringLiteral("Abrir reciente"));
        w.actAcercaDe->trigger();
        QCOMPARE(f.boxes.shown.size(), 1);
        // Only the beginning and the two contacts are fixed; the rest of the text may change
        // without failing the test.
        QVERIFY(f.boxes.shown[0].startsWith(QStringLiteral("message: Zendrilo ")));
        QVERIFY(f.boxes.shown[0].contains(QStringLiteral("soporte@zendrilo.example")));
        QVERIFY(f.boxes.shown[0].contains(QStringLiteral("ventas@zendrilo.example")));
    }

    void roundTripKeepsEveryFieldAndResult_data()
    {
        QTest::addColumn<int>("layers");
        QTest::addColumn<int>("doseRow");
        QTest::addColumn<bool>("hiddenTexts");
        QTest::addColumn<bool>("titled");
        // Two switches are spread over the rows instead of multiplying them: hidden texts when
        // layers plus dose row is even, report entries when the dose row is odd. So 2 layers give
        // hidden texts alone at row 0 and entries alone at row 1, while 3 layers give neither at
        // row 0 and both at row 1.
        for (int layers = 2; layers <= 4; ++layers) {
            for (int dose = 0; dose < static_cast<int>(kDoses.size()); ++dose) {
                const bool hidden = (layers + dose) % 2 == 0;
                QTest::addRow("%d layers, dose row %d%s", layers, dose, hidden ? ", hidden texts" : "")
                    << layers << dose << hidden << (dose % 2 == 1);
            }
        }
    }

    void roundTripKeepsEveryFieldAndResult()
    {
        QFETCH(int, layers);
        QFETCH(int, doseRow);
        QFETCH(bool, hiddenTexts);
        QFETCH(bool, titled);
        const QString file = path(QStringLiteral("ida-y-vuelta.zendrilo"));
        // The rows of the table share this file name; without the removal, the file of the row
        // before would satisfy the existence check below.
        QFile::remove(file);
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        enterDesign(f, layers, doseRow, hiddenTexts);
        if (titled)
            w.KeepReportEntries(titledEntries());
        // The snapshots are taken before saving, so the second window is compared with what the
        // user had on screen and not with what saving may have left there.
        const Seen before = seen(w);
        const QStringList calculated = results(w);
        // Guards the comparison at the end: had the calculation failed, two sets of empty results
        // would agree.
        QVERIFY(!calculated[0].isEmpty());
        const DesignDocument saved = w.CurrentDocument();
        choose(w, file, file);
        // The design has no file yet, so plain Guardar also asks the chooser for a path.
        w.actGuardar->trigger();
        QVERIFY(QFile::exists(file));

        // A second window, so that nothing can survive in memory: whatever it shows has come from
        // the file.
        DesignWindowFixture g;
        TfrmPrincipal& opened = *g.window;
        choose(opened, file, QString());
        opened.actAbrir->trigger();
        QCOMPARE(g.boxes.shown, QStringList());
        QCOMPARE(opened.CurrentDocument(), saved);
        Seen after = seen(opened);
        // Fourteen texts are as many as there are inputs: five for the grid, the layer count, four
        // resistivities, three thicknesses and the dose. The results are checked apart, because
        // opening a design leaves them empty.
        QCOMPARE(after.texts.mid(0, 14), before.texts.mid(0, 14));
        QCOMPARE(after.shown, before.shown);
        QCOMPARE(after.doseRow, before.doseRow);
        QCOMPARE(results(opened), QStringList({"", "", "", ""}));  // results are computed again
        // An opened design cannot be reported until it has been calculated in this window.
        QVERIFY(!opened.ReportableDesign());
        g.click(opened.btnCalcular);
        QCOMPARE(results(opened), calculated);
        // Neither opening nor calculating counts as a change to the design.
        QVERIFY(!opened.HasUnsavedChanges());
    }

    // Goes from comma to point and back to comma through two files, so that both directions of the
    // conversion are covered. Each step needs a window made with its own symbols.
    void aDesignSavedWithOneDecimalSymbolOpensWithTheOther()
    {
        const QString commaFile = path(QStringLiteral("coma.zendrilo"));
        const QString pointFile = path(QStringLiteral("punto.zendrilo"));
        QStringList commaResults;
        {
            DesignWindowFixture f;
            // Three layers with hidden texts, so 50,5 stands in a visible field and gives the
            // conversion a fraction to work on beside the depth of 0,6.
            enterDesign(f, 3, 2, true);
            commaResults = results(*f.window);
            choose(*f.window, QString(), commaFile);
            f.window->actGuardarComo->trigger();
        }
        {
            DesignWindowFixture g(QStringLiteral("."), QStringLiteral(","));
            QVERIFY(g.window->AbrirDiseno(commaFile));
            QCOMPARE(g.window->edtProfundidad->text(), QStringLiteral("0.6"));
            QCOMPARE(g.window->edtRho3->text(), QStringLiteral("50.5"));
            g.click(g.window->btnCalcular);
            // Turning points into commas is enough to compare the two lists only as long as the
            // result texts hold no thousands separators: 1,234.5 would become 1,234,5 and match
            // nothing.
            QStringList pointResults = results(*g.window);
            for (QString& text : pointResults)
                text.replace(QLatin1Char('.'), QLatin1Char(','));
            QCOMPARE(pointResults, commaResults);
            choose(*g.window, QString(), pointFile);
            g.window->actGuardarComo->trigger();
        }
        DesignWindowFixture h;
        // The file was written by the window with the decimal point, and this one uses the comma
        // again, so 50.5 has to come back as 50,5.
        QVERIFY(h.window->AbrirDiseno(pointFile));
        QCOMPARE(h.window->edtRho3->text(), QStringLiteral("50,5"));
        h.click(h.window->btnCalcular);
        QCOMPARE(results(*h.window), commaResults);
    }

    void aBadFileSaysWhyAndLeavesTheDesignOnScreen_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // Every damaged file but the first and the missing one starts from this valid design, so
        // the one thing changed in it is the only ground for refusing it.
        const QByteArray good = [] {
            DesignDocument d;
            d[InputField::Largo] = "20";
            return QByteArray::fromStdString(WriteDesignFile(d, {",", "."}));
        }();
        // Text that is not found is left alone, and the file would then open and fail its row. The
        // searched texts must therefore match the spacing the writer uses, as in "version": 3.
        const auto replaced = [&good](const char* from, const char* to) {
            QByteArray changed = good;
            return changed.replace(from, to);
        };
        QTest::newRow("not JSON") << QByteArray("{\"formato\": ") << QStringLiteral("no es un archivo JSON válido");
        QTest::newRow("another format") << replaced("zendrilo-diseno", "otro")
                                        << QStringLiteral("formato: no es un archivo de diseño de Zendrilo");
        QTest::newRow("newer version") << replaced("\"version\": 3", "\"version\": 8")
                                       << QStringLiteral("version: el archivo es de una versión más nueva");
        QTest::newRow("unknown key") << replaced("\"largo\"", "\"larguisimo\"")
                                     << QStringLiteral("campos.larguisimo: clave desconocida");
        QTest::newRow("wrong type") << replaced("\"largo\": \"20\"", "\"largo\": 20")
                                    << QStringLiteral("campos.largo: debe ser un texto");
        QTest::newRow("layer count") << replaced("\"estratos_mostrados\": 2", "\"estratos_mostrados\": 5")
                                     << QStringLiteral("estratos_mostrados: debe estar entre 2 y 4");
        QTest::newRow("refused characters") << replaced("\"largo\": \"20\"", "\"largo\": \"2e1\"")
                                            << QStringLiteral("campos.largo: \"2e1\" tiene caracteres");
        // 32 << 20 is 33554432, the limit in bytes, and the design itself takes the file over it.
        // Spaces after the closing brace are valid JSON, so only the size can be the reason.
        QTest::newRow("over 32 MiB") << (good + QByteArray(32 << 20, ' ')) << QStringLiteral("el archivo pasa de 32 MiB");
        // No bytes stand for no file at all: the test then writes nothing.
        QTest::newRow("missing file") << QByteArray() << QStringLiteral("el archivo no existe");
    }

    void aBadFileSaysWhyAndLeavesTheDesignOnScreen()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString file = path(QStringLiteral("malo.zendrilo"));
        // Needed for the row without a file, which would otherwise find the one left by the row
        // before.
        QFile::remove(file);
        if (!bytes.isEmpty())
            writeFile(file, bytes);
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        // With hidden texts, so that the comparison afterwards also covers the fields out of
        // sight.
        enterDesign(f, 3, 1, true);
        const Seen before = seen(w);
        QVERIFY(!w.AbrirDiseno(file));
        QCOMPARE(f.boxes.shown.size(), 1);
        const QString prefix = QStringLiteral("error: No se pudo abrir %1: ").arg(QDir::toNativeSeparators(file));
        // The reasons in the table may be only the beginning of the message, so the start and the
        // final full stop are checked and the text between them is left open.
        QVERIFY2(f.boxes.shown[0].startsWith(prefix + reason) && f.boxes.shown[0].endsWith(QLatin1Char('.')),
                 qPrintable(f.boxes.shown[0]));
        QCOMPARE(seen(w), before);
        // The earlier calculation still stands and the refused path is not taken over as the
        // design's file, so a later Guardar could not write over the bad file unasked.
        QVERIFY(w.ReportableDesign());
        QCOMPARE(w.DesignFilePath(), QString());
    }

    // Makes the write fail half-way with a limit on the file size, then checks that the file saved
    // earlier is intact and that the change still counts as unsaved.
    void aFailedSaveLeavesTheOldFileByteForByte()
    {
        const QString file = path(QStringLiteral("viejo.zendrilo"));
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        enterDesign(f, 2, 0, false);
        choose(w, QString(), file);
        w.actGuardarComo->trigger();
        const QByteArray old = contents(file);
        // The design must be well above the limit of 100 bytes set below, or the write would
        // succeed. It also rules out an empty reading of a file that was not there.
        QVERIFY(old.size() > 200);
        w.edtLargo->setText(QStringLiteral("25"));
        // A file-size limit under the design's size makes the write fail.
        std::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write past the limit returns an error instead of ending the
        // process. Only the soft limit is lowered, which a process may raise again up to the hard
        // one.
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limit = saved;
        limit.rlim_cur = 100;
        setrlimit(RLIMIT_FSIZE, &limit);
        w.actGuardar->trigger();
        // Restored straight after the save and before any check: a failed check would leave the
        // test with the limit still in force, and it holds for every file the process writes.
        setrlimit(RLIMIT_FSIZE, &saved);
        QCOMPARE(f.boxes.shown.size(), 1);
        QVERIFY2(f.boxes.shown[0].startsWith(
                     QStringLiteral("error: No se pudo guardar el diseño en %1: ").arg(QDir::toNativeSeparators(file))),
                 qPrintable(f.boxes.shown[0]));
        QCOMPARE(contents(file), old);
        // The pattern also matches longer names and hidden files are listed, so a temporary file
        // left beside the design would show up here.
        QCOMPARE(QDir(dir_.path()).entryList({QStringLiteral("viejo.zendrilo*")}, QDir::Files | QDir::Hidden),
                 QStringList({QStringLiteral("viejo.zendrilo")}));
        QVERIFY(w.HasUnsavedChanges());
        QVERIFY(w.isWindowModified());
    }

    void saveAsAddsTheExtensionAndTheCaptionNamesTheFile()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        QCOMPARE(w.windowTitle(), QStringLiteral("Producto  Zendrilo"));
        enterDesign(f, 2, 0, false);
        // Entering values does not touch the caption while the design has no file, even though
        // there are changes to save.
        QCOMPARE(w.windowTitle(), QStringLiteral("Producto  Zendrilo"));
        QVERIFY(w.HasUnsavedChanges());
        QString suggested;
        // Keeps the proposed name for the check below but answers with another one, without an
        // extension, so the proposal and the added extension are tested separately.
        w.SetFileChoosers({}, [&](QWidget*, const QString& proposal) {
            suggested = proposal;
            return path(QStringLiteral("sin-extension"));
        });
        DesignReportEntries entries;
        entries.title.proyecto = "Planta Norte";
        w.KeepReportEntries(entries);
        // Ctrl+S from a field, without a file yet, asks where.
        w.edtLargo->setFocus();
        QTest::keyClick(w.edtLargo, Qt::Key_S, Qt::ControlModifier);
        // The proposal comes from the project in the report entries: Planta Norte becomes
        // planta-norte.zendrilo.
        QCOMPARE(QFileInfo(suggested).fileName(), QStringLiteral("planta-norte.zendrilo"));
        QVERIFY(QFile::exists(path(QStringLiteral("sin-extension.zendrilo"))));
        // windowTitle returns the placeholder [*] as it was set. Qt draws the modified mark in its
        // place, so the changed state has to be read from isWindowModified.
        QCOMPARE(w.windowTitle(), QStringLiteral("sin-extension.zendrilo[*] — Producto  Zendrilo"));
        QVERIFY(!w.isWindowModified());
        w.edtLargo->setText(QStringLiteral("21"));
        QVERIFY(w.isWindowModified());
        // Changes are judged by content and not by a flag that an edit sets: 20 to 21 marks the
        // window, and back to 20 clears the mark.
        w.edtLargo->setText(QStringLiteral("20"));
        QVERIFY(!w.isWindowModified());
        // The signal is sent by hand because the menu is not really opened; the recent files are
        // read after it.
        emit w.mnuArchivo->aboutToShow();
        // value(0) gives null for an empty list, so a missing entry fails the comparison instead
        // of crashing the test.
        QCOMPARE(w.mnuRecientes->actions().value(0) ? w.mnuRecientes->actions()[0]->text() : QString(),
                 QStringLiteral("sin-extension.zendrilo"));
    }

    void aMissingRecentFileIsDroppedWithABox()
    {
        const QString file = path(QStringLiteral("se-borrara.zendrilo"));
        {
            // This window is gone before the next one is made, so the entry found there must have
            // been stored outside the window.
            DesignWindowFixture f;
            enterDesign(f, 2, 0, false);
            choose(*f.window, QString(), file);
            f.window->actGuardarComo->trigger();
        }
        QFile::remove(file);
        DesignWindowFixture g;
        emit g.window->mnuArchivo->aboutToShow();
        // The file saved last stands first, even when earlier tests have left entries of their
        // own.
        QAction* entry = g.window->mnuRecientes->actions().value(0);
        QVERIFY(entry);
        QCOMPARE(entry->text(), QStringLiteral("se-borrara.zendrilo"));
        entry->trigger();
        QCOMPARE(g.boxes.shown, QStringList(QStringLiteral("error: No se pudo abrir %1: el archivo no existe.")
                                                .arg(QDir::toNativeSeparators(file))));
        // The menu is filled afresh before looking again. Other entries may remain; only the
        // missing file has to be gone.
        emit g.window->mnuArchivo->aboutToShow();
        for (QAction* left : g.window->mnuRecientes->actions())
            QVERIFY(left->text() != QStringLiteral("se-borrara.zendrilo"));
    }

    void unsavedChangesAreNeverLostSilently_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("answer");
        // Four ways to leave a design times three answers make twelve rows. The answer travels as
        // an int, which the table can hold without registering the enumeration.
        for (const char* route : {"Nuevo", "Abrir", "Salir", "close box"}) {
            QTest::addRow("%s, Guardar", route) << route << int(MessageBoxes::SaveAnswer::Save);
            QTest::addRow("%s, No guardar", route) << route << int(MessageBoxes::SaveAnswer::Discard);
            QTest::addRow("%s, Cancelar", route) << route << int(MessageBoxes::SaveAnswer::Cancel);
        }
    }

    void unsavedChangesAreNeverLostSilently()
    {
        QFETCH(QString, route);
        QFETCH(int, answer);
        const auto given = MessageBoxes::SaveAnswer(answer);
        const QString file = path(QStringLiteral("cambios.zendrilo"));
        const QString other = path(QStringLiteral("otro.zendrilo"));
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        enterDesign(f, 2, 0, false);
        // The first design gets a length of 30 and goes to the other file, to be recognised when
        // Abrir loads it. The example entered next brings the length back to 20.
        w.edtLargo->setText(QStringLiteral("30"));
        choose(w, other, other);
        w.actGuardarComo->trigger();  // the other design: largo 30
        enterDesign(f, 3, 1, false);
        choose(w, other, file);
        w.actGuardarComo->trigger();
        const QByteArray saved = contents(file);
        // The length 44 exists only on screen, so it shows afterwards where the design went: into
        // the file, into nothing, or nowhere at all.
        w.edtLargo->setText(QStringLiteral("44"));
        QVERIFY(w.isWindowModified());
        QSignalSpy closed(&w, &TfrmPrincipal::closed);
        // Entering and saving the two designs may have left boxes behind; from here on only those
        // of the tested route count.
        f.boxes.shown.clear();
        f.boxes.saveAnswers = {given};
        f.boxes.answers = {true};  // Salir's own question
        if (route == QLatin1String("Nuevo"))
            w.actNuevo->trigger();
        else if (route == QLatin1String("Abrir"))
            w.actAbrir->trigger();
        else if (route == QLatin1String("Salir"))
            f.click(w.btnSalir);
        else
            w.close();

        // Salir asks its own question first, then the one about the changes, and announces the
        // closing only if neither stopped it. The other routes show just the question about the
        // changes.
        QStringList expected;
        if (route == QLatin1String("Salir"))
            expected << QStringLiteral("confirm: Desea terminar la aplicación");
        expected << kSaveQuestion;
        const bool goesOn = given != MessageBoxes::SaveAnswer::Cancel;
        if (route == QLatin1String("Salir") && goesOn)
            expected << QStringLiteral("information: Cerrando aplicación.");
        QCOMPARE(f.boxes.shown, expected);
        // The file may differ from its saved bytes only after Guardar. No guardar and Cancelar
        // both have to leave it untouched.
        QCOMPARE(contents(file) != saved, given == MessageBoxes::SaveAnswer::Save);
        if (given == MessageBoxes::SaveAnswer::Save)
            QVERIFY(contents(file).contains("\"largo\": \"44\""));
        const bool closes = route == QLatin1String("Salir") || route == QLatin1String("close box");
        // Cancelar keeps the window open, and Nuevo and Abrir do not close it with any answer.
        QCOMPARE(closed.count(), closes && goesOn ? 1 : 0);
        // After Cancelar the changed text, the design's own path and the modified mark are all
        // still there, so the user can go on working.
        if (!goesOn) {
            QCOMPARE(w.edtLargo->text(), QStringLiteral("44"));
            QCOMPARE(w.DesignFilePath(), QFileInfo(file).absoluteFilePath());
            QVERIFY(w.isWindowModified());
        } else if (route == QLatin1String("Nuevo")) {
            QCOMPARE(w.edtLargo->text(), QString());
            QCOMPARE(w.windowTitle(), QStringLiteral("Producto  Zendrilo"));
        } else if (route == QLatin1String("Abrir")) {
            // The length of the other design replaces 44, whether the changes were saved first or
            // given up.
            QCOMPARE(w.edtLargo->text(), QStringLiteral("30"));
            QCOMPARE(w.DesignFilePath(), QFileInfo(other).absoluteFilePath());
        }
    }

    void withoutChangesNothingIsAsked()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        // A window just opened has nothing to save, so Nuevo may clear it without asking.
        QVERIFY(!w.HasUnsavedChanges());
        w.actNuevo->trigger();
        QCOMPARE(f.boxes.shown, QStringList());
        // A design just saved, or one cleared, has nothing to lose.
        enterDesign(f, 2, 0, false);
        // Only the save path is given, since nothing is opened here. Once the save is done the
        // window may close unasked, and it must report that exactly once.
        choose(w, QString(), path(QStringLiteral("guardado.zendrilo")));
        w.actGuardar->trigger();
        f.boxes.shown.clear();
        QSignalSpy closed(&w, &TfrmPrincipal::closed);
        w.close();
        QCOMPARE(f.boxes.shown, QStringList());
        QCOMPARE(closed.count(), 1);
    }

#ifdef ZENDRILO_CALC
    // A spreadsheet's rows made design files by zendrilo-calc open with the
    // row's texts and give the row's results.
    void designsSavedByTheBatchOpenWithTheRowsTexts()
    {
        const QString csv = path(QStringLiteral("lote.csv"));
        // The values use a decimal comma, which is why the columns are separated by semicolons and
        // the program is given the comma as its decimal symbol.
        writeFile(csv, "profundidad;largo;conductores_largo;ancho;conductores_ancho;estratos;rho1;rho2;rho3;espesor1;"
                       "espesor2;dosis;proyecto\n"
                       "0,8;30;6;20;4;3;50;200;1000;1,5;4;28;Los Aromos\n");
        QProcess program;
        program.start(QStringLiteral(ZENDRILO_CALC), {QStringLiteral("--decimal"), QStringLiteral(","), csv,
                                                      QStringLiteral("--guardar-disenos"), path(QStringLiteral("lote"))});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitCode(), 0);
        // The first output line is the header, so the design's row is at index 1. Splitting at
        // each semicolon is enough because these values need no quotes.
        const QStringList row = QString::fromUtf8(program.readAllStandardOutput()).split(QStringLiteral("\r\n"))[1].split(QLatin1Char(';'));
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        QVERIFY(w.AbrirDiseno(path(QStringLiteral("lote/000002-los-aromos.zendrilo"))));
        const QStringList typed = {w.edtProfundidad->text(), w.edtLargo->text(), w.edtNConductorLargo->text(),
                                   w.edtAncho->text(), w.edtNConductorAncho->text(), w.edtNEstratos->text(),
                                   w.edtRho1->text(), w.edtRho2->text(), w.edtRho3->text(), w.edtEspesor1->text(),
                                   w.edtEspesor2->text(), w.edtDosis->text()};
        // An output row repeats its input columns first. The twelve fields are listed in the order
        // of the sheet's header, with the project as the thirteenth column.
        QCOMPARE(typed, row.mid(0, 12));
        // rho4 is absent from the sheet, and with 3 layers its row must be hidden. isVisibleTo
        // answers as if the window were on screen.
        QVERIFY(w.edtRho3->isVisibleTo(&w) && !w.edtRho4->isVisibleTo(&w));
        QCOMPARE(w.lstDosis->currentRow(), 2);
        f.click(w.btnCalcular);
        // Thirteen input columns take the indices 0 to 12, so the four results begin at 13.
        QCOMPARE(results(w), row.mid(13, 4));
        QCOMPARE(w.ReportEntries()->title.proyecto, std::string("Los Aromos"));
    }

    // A row the batch analysed is saved with its analysis: the design opens
    // with that analysis standing, the row's figures, without a run.
    void aDesignTheBatchAnalysedOpensWithItsAnalysis()
    {
        const QString csv = path(QStringLiteral("analizada.csv"));
        writeFile(csv, "estratos;profundidad;largo;ancho;conductores_ancho;conductores_largo;rho1;rho2;espesor1;dosis;"
                       "corriente_malla;rho_superficial;espesor_superficial;peso;diametro_conductor;barras;"
                       "barras_cada;barras_largo;proyecto\n"
                       "2;0,5;70;70;11;11;400;400;2;7;1908;2500;0,102;70;10;perimetro;2;7,5;B2\n");
        QProcess program;
        program.start(QStringLiteral(ZENDRILO_CALC),
                      {QStringLiteral("--decimal"), QStringLiteral(","), QStringLiteral("--analisis"),
                       QStringLiteral("--elemento"), QStringLiteral("3,5"), QStringLiteral("--paso-malla"),
                       QStringLiteral("1"), csv, QStringLiteral("--guardar-disenos"), path(QStringLiteral("analizados"))});
        // The batch runs the analysis here before it writes the design, with a minute allowed for
        // the whole run.
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitCode(), 0);
        const QStringList lines = QString::fromUtf8(program.readAllStandardOutput()).split(QStringLiteral("\r\n"));
        // Columns are looked up by name in this test, because the analysis adds its own to the row
        // and their positions are not fixed here.
        const QStringList header = lines[0].split(QLatin1Char(';'));
        const QStringList row = lines[1].split(QLatin1Char(';'));
        QCOMPARE(row[header.indexOf(QStringLiteral("error"))], QString());
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        QVERIFY(w.AbrirDiseno(path(QStringLiteral("analizados/000002-b2.zendrilo"))));
        // Only the design is calculated. No analysis is started in the window, so the one found
        // next can only have come from the file.
        f.click(w.btnCalcular);
        const std::optional<ReportAnalysis> kept = w.ReportableAnalysis();
        QVERIFY(kept.has_value());
        // The settings of the run are kept with the figures: 3,5 given on the command line comes
        // back as the number 3.5.
        QCOMPARE(kept->settings.elementLength, 3.5);
        QCOMPARE(kept->settings.rasterStep, 1.0);
        const core::NumberFormat comma{",", "."};
        // Compared as texts, because the row holds rounded figures: the stored number is formatted
        // with the comma and must give the same characters.
        QCOMPARE(QString::fromStdString(core::ResultText(kept->result.touchMax, comma)),
                 row[header.indexOf(QStringLiteral("contacto_max"))]);
        QCOMPARE(QString::fromStdString(core::ResultText(kept->result.stepMax, comma)),
                 row[header.indexOf(QStringLiteral("paso_max"))]);
        // The touch values over the surface are stored too, not just the maximum.
        QVERIFY(!kept->result.touch.values.empty());
        QVERIFY(f.boxes.shown.empty());
    }

    // A design the batch saved with its layout opens, calculates over the
    // layout, is saved with it, and "Limpiar" drops it with the fields.
    void aLayoutDesignOpensCalculatesAndIsSavedWithItsLayout()
    {
        // A rectangle 20 wide and 10 high with a bar across its middle at x = 10: five conductors
        // of 20, 10, 20, 10 and 10, together 70 m, around 200 m². The label checked below must
        // show these figures.
        writeFile(path(QStringLiteral("cuadro.csv")), "tipo;x1;y1;x2;y2\n"
                                                     "conductor;0;0;20;0\nconductor;20;0;20;10\n"
                                                     "conductor;20;10;0;10\nconductor;0;10;0;0\n"
                                                     "conductor;10;0;10;10\n");
        const QString csv = path(QStringLiteral("lote.csv"));
        // The layout is named without a folder and lies beside the sheet. The grid's own columns
        // are left out, because the layout takes their place.
        writeFile(csv, "profundidad;estratos;rho1;rho2;espesor1;dosis;proyecto;trazado\n"
                       "0,8;2;50;200;1,5;28;Cuadro;cuadro.csv\n");
        QProcess program;
        program.start(QStringLiteral(ZENDRILO_CALC), {QStringLiteral("--decimal"), QStringLiteral(","), csv,
                                                      QStringLiteral("--guardar-disenos"), path(QStringLiteral("lote"))});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitCode(), 0);
        const QStringList row = QString::fromUtf8(program.readAllStandardOutput()).split(QStringLiteral("\r\n"))[1].split(QLatin1Char(';'));
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        QVERIFY(w.AbrirDiseno(path(QStringLiteral("lote/000002-cuadro.zendrilo"))));
        // The grid's fields show the layout's depth and extents, no counts.
        QCOMPARE(w.edtProfundidad->text(), QStringLiteral("0,8"));
        // The length shown is the extent in y, 10, and the width is the extent in x, 20.
        QCOMPARE(w.edtLargo->text(), QStringLiteral("10"));
        QCOMPARE(w.edtAncho->text(), QStringLiteral("20"));
        QVERIFY(w.edtNConductorAncho->text().isEmpty() && w.edtNConductorLargo->text().isEmpty());
        QCOMPARE(w.lblTrazado->text(), QStringLiteral("Trazado propio: 5 conductores, 0 barras, 70 m, 200 m²"));
        QVERIFY(w.edtLargo->isReadOnly() && w.edtNConductorAncho->isReadOnly() && w.edtProfundidad->isReadOnly());
        QVERIFY(!w.HasUnsavedChanges());
        // Typing into a field that belongs to the layout has no effect, so the text stays at 20.
        QTest::keyClicks(w.edtAncho, QStringLiteral("12"));
        QCOMPARE(w.edtAncho->text(), QStringLiteral("20"));
        f.click(w.btnCalcular);
        // This sheet has eight input columns, so its results begin at index 8.
        QCOMPARE(results(w), row.mid(8, 4));
        QVERIFY(f.boxes.shown.empty());
        choose(w, QString(), path(QStringLiteral("otra.zendrilo")));
        w.mnuGuardarComoClick();
        const QByteArray saved = contents(path(QStringLiteral("otra.zendrilo")));
        // A design with a layout is written as version 4; the one without, used for the bad files,
        // is version 3.
        QVERIFY(saved.contains("\"version\": 4") && saved.contains("\"trazado\""));
        // Limpiar asks for confirmation, so the answer has to be ready before the click.
        f.boxes.answers.push_back(true);
        f.click(w.btnClear);
        QVERIFY(!w.CurrentDocument().layout);
        // The fields can be edited again and the layout's label is gone, so an ordinary grid can
        // be entered.
        QVERIFY(!w.edtLargo->isReadOnly() && w.lblTrazado->isHidden());
    }
#endif

    void theReportDialogStartsFromTheFilesEntries()
    {
        const QString file = path(QStringLiteral("informe.zendrilo"));
        DesignDocument d;
        d[InputField::Profundidad] = "0,6";
        d[InputField::Largo] = "20";
        d[InputField::NConductorLargo] = "9";
        d[InputField::Ancho] = "10";
        d[InputField::NConductorAncho] = "5";
        d[InputField::NEstratos] = "2";
        d[InputField::Rho1] = "100";
        d[InputField::Rho2] = "300";
        d[InputField::Espesor1] = "2";
        d[InputField::Dosis] = "14";
        d.report = titledEntries();
        // The file is written without a window, so the entries the dialogs show cannot have come
        // from an earlier session.
        writeFile(file, QByteArray::fromStdString(WriteDesignFile(d, {",", "."})));
        DesignWindowFixture f;
        QVERIFY(f.window->AbrirDiseno(file));
        QCOMPARE(f.window->ReportEntries(), std::optional(titledEntries()));
        f.click(f.window->btnCalcular);
        // Checked before it is dereferenced for the dialog below: without a calculation there is
        // nothing to report.
        QVERIFY(f.window->ReportableDesign());
        ReportDialog dialog(*f.window->ReportableDesign(), f.window.get(), f.window->ReportEntries());
        // The quotes and the tags must appear as typed characters, not as formatting.
        QCOMPARE(dialog.edtProyecto->text(), QStringLiteral("Planta \"Norte\" <b>ñandú</b>"));
        QVERIFY(dialog.chkIncluirSeguridad->isChecked());
        QCOMPARE(dialog.Entries(), titledEntries());
        // The safety study starts from the same entries as the report. The weight kept as 70 is
        // shown as 70 kg, while the other values keep their texts, decimal comma included.
        SafetyStudyDialog study(f.window->ReportEntries()->safety, std::nullopt, {",", "."}, f.window.get());
        QCOMPARE(study.grpSeguridad->edtCorriente->text(), QStringLiteral("1908"));
        QCOMPARE(study.grpSeguridad->cmbPeso->currentText(), QStringLiteral("70 kg"));
        QCOMPARE(study.grpSeguridad->cmbConductor->currentText(), QStringLiteral("12,5"));
        QCOMPARE(study.Texts()[3], "0,102");
    }

    void thePlanIsExportedFromTheLastCalculation()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        const QString file = path(QStringLiteral("plano.dxf"));
        QString suggested;
        w.SetPlanFileChooser([&](QWidget*, const QString& proposal) {
            suggested = proposal;
            return file;
        });
        const QStringList calculateFirst{QStringLiteral("message: Presione Calcular antes de exportar el plano.")};
        w.actExportarDxf->trigger();
        QCOMPARE(f.boxes.shown, calculateFirst);
        // Without a calculation the command stops at the message and creates no file.
        QVERIFY(!QFile::exists(file));
        f.boxes.shown.clear();

        enterDesign(f, 2, 0, false);
        DesignReportEntries entries = ReportDialog::StartEntries();
        entries.title.proyecto = "Subestación Ñuble";
        entries.safety[static_cast<std::size_t>(SafetyField::Rods)] = "esquinas";
        w.KeepReportEntries(entries);
        w.actExportarDxf->trigger();
        QCOMPARE(f.boxes.shown, QStringList());
        // With no design file, the proposed name is built from the project, with lower case,
        // hyphens and no accents: Subestación Ñuble gives subestacion-nuble.
        QCOMPARE(QFileInfo(suggested).fileName(), QStringLiteral("plano-subestacion-nuble.dxf"));
        // The example's 5 conductors across the width and 9 along the length,
        // a rod at each corner, the project in the drawing's code page.
        const QByteArray dxf = contents(file);
        // Group code 8 names an entity's layer in DXF, so each match is one entity on that layer:
        // 5 + 9 conductors make 14.
        QCOMPARE(dxf.count("\r\n  8\r\nCONDUCTORES\r\n"), 14);
        QCOMPARE(dxf.count("\r\n  8\r\nBARRAS\r\n"), 4);
        // Each accented letter is a single byte here, F3 and D1, where UTF-8 would need two.
        QVERIFY(dxf.contains("Proyecto: Subestaci\xF3n \xD1uble"));
        QVERIFY(dxf.endsWith("EOF\r\n"));

        // Rods whose values cannot be used are left out, and the drawing says so.
        entries.safety[static_cast<std::size_t>(SafetyField::RodLength)] = "-3";
        w.KeepReportEntries(entries);
        w.actExportarDxf->trigger();
        QCOMPARE(contents(file).count("\r\n  8\r\nBARRAS\r\n"), 0);
        QVERIFY(contents(file).contains("Las barras no se dibujan"));

        // A design with a file offers the file's name.
        choose(w, QString(), path(QStringLiteral("malla-norte.zendrilo")));
        // Saving and changing the report entries leave the calculation standing, so the plan can
        // be exported again at once. The name now follows the design's file instead of the
        // project.
        w.actGuardarComo->trigger();
        w.actExportarDxf->trigger();
        QCOMPARE(QFileInfo(suggested).fileName(), QStringLiteral("malla-norte.dxf"));

        // A field changed since: the plan waits for the next calculation.
        w.edtLargo->setText(QStringLiteral("21"));
        w.actExportarDxf->trigger();
        QCOMPARE(f.boxes.shown, calculateFirst);
    }
};

QTEST_MAIN(DesignFileWindowTest)
#include "DesignFileWindowTest.moc"
