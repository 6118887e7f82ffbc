// The design's own layout: the "Malla" menu's commands, and the grid's
// fields and summary line while a layout stands in place of the rectangle.
#include "frmMain/TfrmPrincipal.h"

#include "common/Utf8Text.h"
#include "Layout/DxfImportDialog.h"
#include "Layout/LayoutDialog.h"
#include "common/BoxTexts.h"
#include "common/MessageBoxes.h"
#include "common/RegionalNumbers.h"
#include "DxfReader.h"
#include "Errors.h"
#include "LayoutElements.h"
#include "LayoutFigures.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace {

// A length as the fields show it: to the millimetre.
std::string fieldMetres(double value, const core::NumberFormat& format)
{
    // Scaling by 1000 before rounding and back afterwards keeps three decimals: 12.34567 becomes
    // 12345.67, then 12346, then 12.346.
    return core::ExactText(std::round(value * 1000) / 1000, format);
}

}  // namespace

// Starting values for the layout dialog and for both kinds of import. The depth is settled in
// three steps, and the last that applies wins: the fixed value, the depth field, the depth of the
// standing layout.
core::LayoutDefaults TfrmPrincipal::layoutDefaults() const
{
    core::LayoutDefaults d{0.5, 3, 0.0105, 0.016};
    try {
        // A depth that ParseReal refuses with core::Exception leaves the fixed value in place, so
        // an unreadable field does not stop the dialog or the import.
        const double depth = static_cast<double>(core::ParseReal(edtProfundidad->text().toStdString(), RegionalFormat()));
        // Zero is out and 100 is in: a typed 0 or 150 keeps the fixed depth.
        if (depth > 0 && depth <= 100)
            d.depth = depth;
    } catch (const core::Exception&) {
    }
    // Comes after the field because the field can be blank while a layout stands. GridDepth is
    // asked only about a layout with at least one conductor.
    if (const std::optional<core::GridLayout>& layout = session_.Layout(); layout && !layout->conductors.empty())
        d.depth = core::GridDepth(*layout);
    return d;
}

// Reads the session's layout, so it has to run after SetLayout, as both callers do. The same loop
// locks the grid's fields and unlocks them again, since each property is set for either case.
void TfrmPrincipal::showLayoutInFields()
{
    // A design with its own layout calculates over it: the grid's fields
    // show its depth and extents and take no typing, which would be ignored.
    const std::optional<core::GridLayout>& layout = session_.Layout();
    for (const core::InputFieldInfo& field : core::kInputFields) {
        if (!core::IsGridField(field.id))
            continue;
        QLineEdit* edit = inputEdit(field.id);
        edit->setReadOnly(layout.has_value());
        edit->setPlaceholderText(layout ? QStringLiteral("según el trazado") : QString());
        edit->setToolTip(layout ? QStringLiteral("El diseño tiene su propio trazado: Malla → Trazado… lo cambia, "
                                                 "Malla → Volver a la malla rectangular lo deja.")
                                : QString());
    }
    if (!layout) {
        // The rectangle's own texts, kept while the layout stood.
        for (const core::InputFieldInfo& field : core::kInputFields) {
            if (core::IsRectangleField(field.id))
                inputEdit(field.id)->setText(Utf8Text(session_.Text(field.id)));
        }
        lblTrazado->hide();
        lblTrazado->clear();
        return;
    }
    const core::NumberFormat& format = RegionalFormat();
    const core::LayoutFigures f = core::MeasureLayout(*layout);
    // Without one depth for the whole layout the field is left blank, and no figure stands there
    // that holds for just a part of it.
    const std::optional<double> depth = core::CommonDepth(*layout);
    edtProfundidad->setText(depth ? Utf8Text(core::ExactText(*depth, format)) : QString());
    // Largo is the extent along Y and Ancho the extent along X. Unlike the depth, which is shown
    // exactly, both are rounded to the millimetre.
    edtLargo->setText(Utf8Text(fieldMetres(f.extentY, format)));
    edtAncho->setText(Utf8Text(fieldMetres(f.extentX, format)));
    edtNConductorLargo->clear();
    edtNConductorAncho->clear();
    lblTrazado->setText(Utf8Text(core::LayoutSummary(*layout, session_.LayoutSourceOf(), format)));
    lblTrazado->setAccessibleName(lblTrazado->text());
    lblTrazado->show();
}

// The dialog, the CSV import and the DXF import all end here. The session changes first because
// showLayoutInFields() reads it back, and lastCalculated_ is emptied because it belonged to the
// grid before.
void TfrmPrincipal::UsarTrazado(const core::GridLayout& layout, const std::optional<core::LayoutSource>& source)
{
    session_.SetLayout(layout, source);
    lastCalculated_.reset();
    showLayoutInFields();
    updateCaption();
}

void TfrmPrincipal::mnuTrazadoClick()
{
    // These are copies, so cancelling the dialog leaves the session as it was.
    std::optional<core::GridLayout> start = session_.Layout();
    std::optional<core::LayoutSource> source = session_.LayoutSourceOf();
    if (!start) {
        // The rectangle of the fields, when they describe one, to start from.
        core::ShapeValues shape;
        const core::NumberFormat& format = RegionalFormat();
        try {
            shape.width = static_cast<double>(core::ParseReal(edtAncho->text().toStdString(), format));
            shape.length = static_cast<double>(core::ParseReal(edtLargo->text().toStdString(), format));
            shape.nAcross = static_cast<int>(core::ParseInteger(edtNConductorAncho->text().toStdString()));
            shape.nAlong = static_cast<int>(core::ParseInteger(edtNConductorLargo->text().toStdString()));
            // Taken from layoutDefaults() and not parsed here, so an unreadable depth alone does
            // not cost the user the rectangle to start from.
            shape.size.depth = layoutDefaults().depth;
            start = core::LayoutOfShape(shape);
            source = core::LayoutSource{shape, std::nullopt, false};
        } catch (const core::Exception&) {
            // One unreadable width, length or count drops both values together, and the dialog
            // opens with neither a layout nor a source.
            start.reset();
            source.reset();
        }
    }
    LayoutDialog dialog(start, source, layoutDefaults(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    UsarTrazado(dialog.Layout(), dialog.Source());
}

// A drawing passes through a second dialog before it is used; a CSV is used as soon as it is read.
// An error or a cancel on either path leaves the session's layout untouched.
void TfrmPrincipal::mnuImportarTrazadoClick()
{
    const QString path =
        chooseLayoutFile_
            ? chooseLayoutFile_(this, QString())
            : QFileDialog::getOpenFileName(this, QStringLiteral("Importar trazado"), QString(),
                                           QStringLiteral("Trazados (*.dxf *.DXF *.csv *.CSV);;Dibujos DXF (*.dxf "
                                                          "*.DXF);;Trazados CSV (*.csv *.CSV);;Todos los archivos (*)"));
    if (path.isEmpty())
        return;
    const QString name = QFileInfo(path).fileName();
    // The extension alone decides, in either case of letters: "plano.DXF" is a drawing, while
    // "plano.txt" is read as CSV.
    const bool drawing = path.endsWith(QStringLiteral(".dxf"), Qt::CaseInsensitive);
    const std::size_t limit = drawing ? core::kDxfMaxBytes : core::kLayoutCsvMaxBytes;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        Boxes().ShowError(box::kCannotImport.Text().arg(path, QStringLiteral("no se puede leer el archivo")));
        return;
    }
    // One byte more than the limit tells a file that is too long from one of exactly the limit,
    // without loading a huge file whole.
    const QByteArray bytes = file.read(static_cast<qint64>(limit) + 1);
    // The view owns nothing, so bytes has to outlive both readers.
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const core::LayoutDefaults defaults = layoutDefaults();
    if (!drawing) {
        const core::NumberFormat& format = RegionalFormat();
        try {
            // With a decimal comma the columns are split at semicolons, so "0,5;3" gives 0,5 and
            // 3; otherwise they are split at commas.
            core::LayoutCsv read = core::ReadLayoutCsv(text, name.toStdString(), format.decimal == "," ? ';' : ',',
                                                       format, defaults);
            // The source carries the file's name and no shape, which is why
            // mnuMallaRectangularClick() asks before dropping such a layout.
            UsarTrazado(read.layout, core::LayoutSource{std::nullopt, core::ImportedDrawing{name.toStdString(), {}, {}},
                                                        false});
        } catch (const core::LayoutCsvError& error) {
            Boxes().ShowError(box::kCannotImport.Text().arg(path, Utf8Text(error.what())));
        }
        return;
    }
    core::DxfDrawing read;
    try {
        read = core::ReadDxf(text, 1);  // arcs in chords of a metre at most
    } catch (const core::DxfError& error) {
        Boxes().ShowError(box::kCannotImport.Text().arg(path, Utf8Text(error.what())));
        return;
    }
    core::DxfImportSettings settings;
    settings.depth = defaults.depth;
    settings.rodLength = defaults.rodLength;
    settings.conductorDiameter = defaults.conductorDiameter;
    settings.rodDiameter = defaults.rodDiameter;
    // The drawing is moved into the dialog, so read is not to be used after this line.
    DxfImportDialog dialog(std::move(read), name, settings, this);
    // Import() is tested as well as the answer, since it is dereferenced just below.
    if (dialog.exec() != QDialog::Accepted || !dialog.Import())
        return;
    UsarTrazado(dialog.Import()->layout, core::LayoutSource{std::nullopt, dialog.Source(), false});
}

void TfrmPrincipal::mnuMallaRectangularClick()
{
    if (!session_.Layout())
        return;
    // A shape is made again in a few clicks; an edit or an import is work.
    const std::optional<core::LayoutSource>& source = session_.LayoutSourceOf();
    // An unedited shape goes without a question. An imported layout has no shape and an edited one
    // has its flag set, so both need the user's consent.
    const bool remade = source && source->shape && !source->edited;
    if (!remade && !Boxes().Confirm(box::kDropLayout.Text()))
        return;
    // The same order as in UsarTrazado(): the session first, then the fields that are filled from
    // it.
    session_.SetLayout(std::nullopt);
    lastCalculated_.reset();
    showLayoutInFields();
    updateCaption();
}
