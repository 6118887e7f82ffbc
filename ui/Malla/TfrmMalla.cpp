#include "Malla/TfrmMalla.h"

#include "common/BoxTexts.h"
#include "common/ControlEvents.h"
#include "common/Controls.h"
#include "common/ErrorReporter.h"
#include "common/MessageBoxes.h"
#include "Report/ReportDialog.h"
#include "Malla/DesignSource.h"
#include "GridSketch.h"
#include "GridSummary.h"
#include "ProductTexts.h"
#include "common/RegionalNumbers.h"
#include "common/PictureBox.h"
#include "SketchCanvas.h"
#include "GridPlan.h"
#include "LayoutFigures.h"
#include "PlanPainter.h"

#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScopeGuard>

namespace {

// Posted when the window has been shown, so that the summary is filled once
// per showing, not on every activation.
const QEvent::Type kActivateOnce = static_cast<QEvent::Type>(QEvent::registerEventType());

QPlainTextEdit* makeMemo(QWidget* parent, const char* name, const QRect& bounds, const QStringList& lines)
{
    auto* memo = new QPlainTextEdit(lines.join(QLatin1Char('\n')), parent);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setGeometry(bounds);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setWordWrapMode(QTextOption::WordWrap);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setTabChangesFocus(true);
    memo->setFocusPolicy(Qt::StrongFocus);
    return memo;
}

QStringList contactLines(const core::Contact& contact)
{
    QStringList lines;
    for (const char* line : contact.Lines())
        lines << QString::fromUtf8(line);
    return lines;
}

}  // namespace

TfrmMalla::TfrmMalla(DesignSource& design) : design_(design)
{
    setObjectName(QStringLiteral("frmMalla"));
    setWindowTitle(QStringLiteral("Malla Propuesta"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    SetLook(this, 16, true, DesignColours::Blue);
    SetBackground(this, DesignColours::Cream);
    move(242, 64);
    resize(kClientWidth, kClientHeight);
    createUi();
}

TfrmMalla::~TfrmMalla() = default;

void TfrmMalla::createUi()
{
    Label1 = MakeLabel(this, "Label1", {456, 16, 446, 29}, QStringLiteral("Malla diseñada con Adivitivo Zendrilo"), 24,
                       true, DesignColours::Navy);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(456, 16, 446, 29);
    Label2 = MakeLabel(this, "Label2", {454, 64, 124, 20}, QStringLiteral("Ancho de Malla"));
    Label3 = MakeLabel(this, "Label3", {672, 64, 15, 20}, QStringLiteral("m"));
    Label4 = MakeLabel(this, "Label4", {456, 104, 30, 20}, QStringLiteral("con"));
    Label5 = MakeLabel(this, "Label5", {560, 104, 225, 20}, QStringLiteral("conductores separados  por"));
    Label6 = MakeLabel(this, "Label6", {856, 104, 15, 20}, QStringLiteral("m"));
    Label7 = MakeLabel(this, "Label7", {853, 186, 15, 20}, QStringLiteral("m"));
    Label8 = MakeLabel(this, "Label8", {456, 146, 119, 20}, QStringLiteral("Largo de Malla"));
    Label9 = MakeLabel(this, "Label9", {653, 146, 15, 20}, QStringLiteral("m"));
    Label10 = MakeLabel(this, "Label10", {453, 186, 30, 20}, QStringLiteral("con"));
    Label11 = MakeLabel(this, "Label11", {565, 186, 220, 20}, QStringLiteral("conductores separados por"));
    Label12 = MakeLabel(this, "Label12", {455, 218, 189, 20}, QStringLiteral("Profundidad de la Malla"));
    Label13 = MakeLabel(this, "Label13", {722, 216, 15, 20}, QStringLiteral("m"));
    Label14 = MakeLabel(this, "Label14", {455, 298, 186, 20}, QStringLiteral("Resistencia de la Malla"));
    Label15 = MakeLabel(this, "Label15", {770, 296, 47, 20}, QStringLiteral("Ohms"));
    Label16 =
        MakeLabel(this, "Label16", {456, 336, 333, 20}, QStringLiteral("Cantidad empleada de  dosis de Zendrilo"));
    Label17 = MakeLabel(this, "Label17", {864, 328, 39, 20}, QStringLiteral("kg/m"));
    Label18 = MakeLabel(this, "Label18", {456, 376, 245, 20}, QStringLiteral("Bolsas de Zendrilo requeridas"));
    imgMalla = new PictureBox(this, "imgMalla", {QPoint(8, 16), kSketchSize}, PictureBox::Fit::TopLeft, false);
    Label21 = MakeLabel(this, "Label21", {455, 258, 179, 20}, QStringLiteral("Largo total de la Malla"));
    Label22 = MakeLabel(this, "Label22", {722, 256, 15, 20}, QStringLiteral("m"));

    const QString zero = QStringLiteral("0");
    edtAnchoMalla = MakeEdit(this, "edtAnchoMalla", {592, 56, 57, 28}, 0, zero);
    edtNX = MakeEdit(this, "edtNX", {496, 96, 57, 28}, 0, zero);
    edtDistanciaX = MakeEdit(this, "edtDistanciaX", {792, 96, 57, 28}, 0, zero);
    edtLargoMalla = MakeEdit(this, "edtLargoMalla", {584, 138, 57, 28}, 0, zero);
    edtNY = MakeEdit(this, "edtNY", {493, 178, 60, 28}, 0, zero);
    edtDistanciaY = MakeEdit(this, "edtDistanciaY", {792, 178, 57, 28}, 0, QString());
    edtProfundidad = MakeEdit(this, "edtProfundidad", {653, 210, 60, 28}, 0, zero);
    edtResistenciaMalla = MakeEdit(this, "edtResistenciaMalla", {653, 290, 108, 28}, 0, zero);
    edtDosis = MakeEdit(this, "edtDosis", {800, 328, 57, 28}, 0, zero);
    edtBolsas = MakeEdit(this, "edtBolsas", {792, 368, 65, 28}, 0, zero);

    QStringList note;
    for (const char* line : core::kGridNoteLines)
        note << QString::fromUtf8(line);
    Memo1 = makeMemo(this, "Memo1", {456, 408, 425, 49}, note);
    SetLook(Memo1, 11, true, DesignColours::Red);
    SetSingleLineBorder(Memo1);

    Button1 = MakeButton(this, "Button1", {360, 504, 153, 33}, QStringLiteral("Imprimir Informe"));
    Button2 = MakeButton(this, "Button2", {360, 544, 153, 33}, QStringLiteral("Volver..."));

    GroupBox1 =
        MakeGroupBox(this, "GroupBox1", {24, 464, 297, 129}, QString::fromUtf8(core::kTechnicalContact.caption));
    GroupBox1->setFlat(true);
    Label19 = MakeLabel(GroupBox1, "Label19", {24, 24, 206, 20}, QString::fromUtf8(core::kTechnicalContact.name));
    Memo2 = makeMemo(GroupBox1, "Memo2", {16, 48, 265, 73}, contactLines(core::kTechnicalContact));
    GroupBox2 =
        MakeGroupBox(this, "GroupBox2", {600, 464, 297, 129}, QString::fromUtf8(core::kCommercialContact.caption));
    GroupBox2->setFlat(true);
    Label20 = MakeLabel(GroupBox2, "Label20", {40, 24, 182, 20}, QString::fromUtf8(core::kCommercialContact.name));
    Memo3 = makeMemo(GroupBox2, "Memo3", {16, 48, 273, 73}, contactLines(core::kCommercialContact));
    for (QPlainTextEdit* memo : {Memo2, Memo3}) {
        SetLook(memo, 13, true, DesignColours::Blue);
        memo->setFrameStyle(QFrame::NoFrame);
    }
    edtLargoTotalMalla = MakeEdit(this, "edtLargoTotalMalla", {653, 250, 60, 28}, 0, zero);

    QWidget* const order[] = {edtAnchoMalla, edtNX,         edtDistanciaX,  edtLargoMalla,
                              edtNY,         edtDistanciaY, edtProfundidad, edtResistenciaMalla,
                              edtDosis,      edtBolsas,     Memo1,          Button1,
                              Button2,       Memo2,         Memo3,          edtLargoTotalMalla};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);

    // Fields select their text on every focus arrival but a click, and Enter
    // presses a focused button here too; neither button is the default.
    auto* events = new ControlEvents(this);
    for (QWidget* control : order)
        events->Track(control);
    connect(Button1, &QPushButton::clicked, this, [this] { RunGuarded([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { RunGuarded([this] { Button2Click(); }); });
    edtAnchoMalla->setFocus();
}

void TfrmMalla::ShowModal()
{
    placeOnFirstShowing();
    exec();
}

void TfrmMalla::placeOnFirstShowing()
{
    if (shownBefore_)
        return;
    shownBefore_ = true;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->virtualGeometry() : QRect(0, 0, kOuterWidth, kOuterHeight);
    move(desktop.x() + std::max(0, (desktop.width() - kOuterWidth) / 2),
         desktop.y() + std::max(0, (desktop.height() - kOuterHeight) / 2));
}

void TfrmMalla::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    QCoreApplication::postEvent(this, new QEvent(kActivateOnce));
}

void TfrmMalla::customEvent(QEvent* event)
{
    if (event->type() == kActivateOnce && isVisible())
        RunGuarded([this] { FormActivate(); });
}

void TfrmMalla::keyPressEvent(QKeyEvent* event)
{
    // Escape does not close this window: it has no cancel button.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmMalla::Button1Click()
{
    // Only a design whose calculation ran to its end, with the texts it
    // read, is printed: never a stale or half-written one.
    const std::optional<core::DesignSnapshot> design = design_.ReportableDesign();
    if (!design) {
        Boxes().ShowMessage(box::kCalculateBeforeReport.Text());
        return;
    }
    ReportDialog dialog(*design, this, design_.ReportEntries(), design_.ReportableAnalysis(), design_.DesignCosts());
    dialog.exec();
    design_.KeepReportEntries(dialog.Entries());
}

void TfrmMalla::Button2Click() { reject(); }

void TfrmMalla::DibujarMalla()
{
    if (!canvas_)
        canvas_ = std::make_unique<SketchCanvas>(imgMalla->size());
    if (const std::optional<core::GridLayout> layout = design_.Layout()) {
        // A layout of its own is drawn as its plan, at a stated scale.
        QImage image(imgMalla->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        const QString face = font().family();
        // Laid out as on a page a third larger, so its texts fit the picture.
        const qreal mmPerPixel = 25.4 / 96 * 1.35;
        const QSizeF area(image.width() * mmPerPixel, image.height() * mmPerPixel);
        const GridPlan plan = PlanLayout(*layout, area, face, RegionalFormat());
        PaintGridPlan(painter, plan, QRectF(QPointF(0, 0), QSizeF(image.size())), face);
        painter.end();
        imgMalla->SetPicture(image);
        return;
    }
    const core::DesignState& design = design_.Design();
    const core::GridGeometry inputs = core::GridGeometryOf(design);
    // The image shows what was drawn, even when a fault stopped the drawing.
    const auto showPicture = qScopeGuard([this] { imgMalla->SetPicture(canvas_->Image()); });
    DrawGridSketch(*canvas_, inputs, NMarcas);
}

void TfrmMalla::FormActivate()
{
    const auto text = [this](core::DesignField field) { return design_.SummaryText(field); };
    DibujarMalla();
    if (const std::optional<core::GridLayout> layout = design_.Layout()) {
        // No counts nor spacings: the layout's own extents and length.
        const core::LayoutFigures f = core::MeasureLayout(*layout);
        edtAnchoMalla->setText(text(core::DesignField::Ancho));
        edtLargoMalla->setText(text(core::DesignField::Largo));
        for (QLineEdit* none : {edtNX, edtNY, edtDistanciaX, edtDistanciaY})
            none->clear();
        edtProfundidad->setText(text(core::DesignField::Profundidad));
        edtLargoTotalMalla->setText(QString::fromStdString(core::DigitsText(f.conductorLength, 2, RegionalFormat())));
        edtResistenciaMalla->setText(text(core::DesignField::ResistenciaMalla));
        edtDosis->setText(text(core::DesignField::Dosis));
        edtBolsas->setText(text(core::DesignField::Bolsas));
        return;
    }

    const core::GridFigures grid = core::SummarizeGrid(
        {text(core::DesignField::Largo).toStdString(), text(core::DesignField::NConductorAncho).toStdString(),
         text(core::DesignField::Ancho).toStdString(), text(core::DesignField::NConductorLargo).toStdString()},
        RegionalFormat());
    // The fields fill in order; a figure that could not be computed stops
    // there with its error, leaving what came before it shown.
    const auto show = [](QLineEdit* field, const core::GridFigure& figure) {
        if (figure.Failed())
            std::rethrow_exception(figure.failure);
        field->setText(QString::fromStdString(figure.text));
    };
    edtAnchoMalla->setText(text(core::DesignField::Ancho));
    edtNX->setText(text(core::DesignField::NConductorAncho));
    show(edtDistanciaX, grid.spacingAncho);
    edtLargoMalla->setText(text(core::DesignField::Largo));
    edtNY->setText(text(core::DesignField::NConductorLargo));
    show(edtDistanciaY, grid.spacingLargo);
    edtProfundidad->setText(text(core::DesignField::Profundidad));
    show(edtLargoTotalMalla, grid.totalLength);
    edtResistenciaMalla->setText(text(core::DesignField::ResistenciaMalla));
    edtDosis->setText(text(core::DesignField::Dosis));
    edtBolsas->setText(text(core::DesignField::Bolsas));
}
