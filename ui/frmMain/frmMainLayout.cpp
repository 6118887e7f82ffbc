// The design window's controls, their bounds, looks and tab order, and the
// adjustments made once at creation.
#include "frmMain/TfrmPrincipal.h"

#include "common/ControlEvents.h"
#include "common/Controls.h"
#include "common/Utf8Text.h"
#include "common/PictureBox.h"
#include "DesignEntry.h"
#include "DesignFields.h"
#include "DoseTable.h"
#include "ProductTexts.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

const QString kLegalNotice =
    QStringLiteral("Programa de uso exclusivo para clientes de Zendrilo. Prohibida su copia o distribución.");

const QString kInitialHelp =
    QStringLiteral("Si requiere re-calcular  la resistencia deseada, modifique los campos de ingreso de "
                   "información de acuerdo a su criterio y vuelva a presionar CALCULAR. Si la malla cumple con "
                   "sus especificaciones, presione ver malla, para luego imprimir informe.");

constexpr QRect kLogo2Designed{1056, 1, 154, 121};

QImage picture(const char* resource) { return QImage(QString::fromLatin1(resource)); }

// A group box with the common look of the input groups: 16 px bold navy.
QGroupBox* makeInputGroup(QWidget* parent, const char* name, const QRect& bounds, const QString& caption)
{
    QGroupBox* box = MakeGroupBox(parent, name, bounds, caption);
    SetLook(box, 16, true, DesignColours::Navy);
    return box;
}

// Controls that start hidden: the rows of the layers a two-layer soil does
// not use, and the equivalent resistivities the layout keeps out of sight.
void hideAll(std::initializer_list<QWidget*> controls)
{
    for (QWidget* control : controls)
        control->hide();
}

}  // namespace

TfrmPrincipal::TfrmPrincipal(std::function<void()> showGridView, QPoint position)
    : showGridView_(std::move(showGridView)), createdPosition_(position)
{
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(QStringLiteral("Producto  Zendrilo"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setFont(DesignFont(11, false));
    move(position);
    resize(kClientWidth, kClientHeight);
    createUi();
    // The client area keeps its designed size below the menu bar.
    resize(kClientWidth, kClientHeight + MenuBarHeight());
    FormCreate();
}

TfrmPrincipal::~TfrmPrincipal() = default;

QSize TfrmPrincipal::ControlsExtent() const
{
    // The controls' bounds, all but the second logo, which stretches with
    // the client area and so cannot set it.
    QRect extent;
    for (const QWidget* control : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != imgLogo2)
            extent |= control->geometry();
    }
    return {extent.right() + 1, extent.bottom() + 1};
}

void TfrmPrincipal::createUi()
{
    events_ = new ControlEvents(this);
    createMenuBar();

    scroller_ = new QScrollArea(this);
    scroller_->setObjectName(QStringLiteral("scroller"));
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->setWidgetResizable(false);
    scroller_->setGeometry(clientArea());
    client_ = new QWidget;
    client_->setObjectName(QStringLiteral("client"));
    SetBackground(client_, DesignColours::Cream);
    client_->resize(kClientWidth, kClientHeight);
    scroller_->setWidget(client_);
    SetBackground(scroller_->viewport(), DesignColours::Cream);

    createTopControls();
    createInputGroups();
    createLayerGroups();
    createDoseGroup();
    createButtons();
    createResultGroup();
    chainTabOrder();
    connectEvents();
    for (const core::InputFieldInfo& field : core::kInputFields)
        inputEdits_[static_cast<std::size_t>(field.id)] =
            client_->findChild<QLineEdit*>(Utf8Text(field.control));
    followTexts();
    watchForChanges();
    edtProfundidad->setFocus();  // the first tab stop takes the focus at activation
}

void TfrmPrincipal::createTopControls()
{
    imgLogo1 = new PictureBox(client_, "imgLogo1", {0, 0, 137, 121}, PictureBox::Fit::Stretch, true);
    imgLogo2 = new PictureBox(client_, "imgLogo2", kLogo2Designed, PictureBox::Fit::Stretch, true);
    Image1 = new PictureBox(client_, "Image1", {424, 64, 529, 249}, PictureBox::Fit::Stretch, true);
    imgLogo1->SetPicture(picture(":/pictures/logo.png"));
    imgLogo2->SharePictureOf(*imgLogo1);
    Image1->SetPicture(picture(":/pictures/explicativo.png"));

    Label19 = MakeLabel(client_, "Label19", {80, 379, 595, 20}, QString::fromUtf8(core::kConductorNote), 16, true,
                        DesignColours::Blue);

    stLegal = MakeStaticText(client_, "stLegal", {144, 8, 912, 33}, kLegalNotice);
    SetLook(stLegal, 16, true, palette().color(QPalette::WindowText));
    SetBackground(stLegal, DesignColours::SkyBlue);
    stLegal->setAlignment(Qt::AlignCenter);
    stLegal->setFrameStyle(QFrame::Panel | QFrame::Raised);
    stLegal->setLineWidth(2);
}

void TfrmPrincipal::createInputGroups()
{
    GroupBox1 = makeInputGroup(client_, "GroupBox1", {160, 64, 249, 89}, QStringLiteral(" Profundidad (1)"));
    Label3 = MakeLabel(GroupBox1, "Label3", {215, 32, 15, 20}, QStringLiteral("m"));
    Label10 = MakeLabel(GroupBox1, "Label10", {14, 32, 116, 20}, QStringLiteral("Profund. Malla"));
    edtProfundidad = MakeEdit(GroupBox1, "edtProfundidad", {134, 24, 73, 28}, 0,
                              QString::fromUtf8(core::kStartDepthText.data(), core::kStartDepthText.size()));

    GroupBox2 = makeInputGroup(client_, "GroupBox2", {160, 160, 249, 89}, QStringLiteral(" Largo (2)"));
    Label4 = MakeLabel(GroupBox2, "Label4", {221, 32, 15, 20}, QStringLiteral("m"));
    Label5 = MakeLabel(GroupBox2, "Label5", {8, 34, 94, 20}, QStringLiteral("Largo Malla"));
    Label6 = MakeLabel(GroupBox2, "Label6", {8, 56, 148, 20}, QStringLiteral("N° de conductores"));
    Label9 = MakeLabel(GroupBox2, "Label9", {220, 62, 11, 20}, QStringLiteral("u"));
    edtLargo = MakeEdit(GroupBox2, "edtLargo", {145, 26, 73, 28});
    edtNConductorLargo = MakeEdit(GroupBox2, "edtNConductorLargo", {160, 56, 57, 28});

    GroupBox3 = makeInputGroup(client_, "GroupBox3", {160, 256, 249, 97}, QStringLiteral(" Ancho (3)"));
    Label1 = MakeLabel(GroupBox3, "Label1", {11, 29, 99, 20}, QStringLiteral("Ancho Malla"));
    Label2 = MakeLabel(GroupBox3, "Label2", {9, 60, 151, 20}, QStringLiteral("N° de Conductores"));
    Label7 = MakeLabel(GroupBox3, "Label7", {213, 32, 15, 20}, QStringLiteral("m"));
    Label8 = MakeLabel(GroupBox3, "Label8", {215, 64, 11, 20}, QStringLiteral("u"));
    edtAncho = MakeEdit(GroupBox3, "edtAncho", {137, 24, 73, 28});
    edtNConductorAncho = MakeEdit(GroupBox3, "edtNConductorAncho", {165, 56, 45, 28});
    // Shown only while the design has its own layout.
    lblTrazado = MakeLabel(client_, "lblTrazado", {160, 355, 520, 22}, QString(), 14, true, DesignColours::Navy);
    lblTrazado->hide();

    stHelp = MakeStaticText(client_, "stHelp", {984, 152, 225, 249}, kInitialHelp);
    SetLook(stHelp, 16, true, DesignColours::Green);
    SetBackground(stHelp, palette().color(QPalette::ToolTipBase));
    stHelp->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    stHelp->setLineWidth(2);
    stHelp->setMargin(2);  // as a static text's client area, the text keeps off the bevel

    StaticText2 = MakeLabel(client_, "StaticText2", {984, 128, 122, 24}, QStringLiteral("Ayuda en linea"), 16, true,
                            DesignColours::Teal);

    edtProfundidad->setAccessibleName(Label10->text());
    edtLargo->setAccessibleName(Label5->text());
    edtNConductorLargo->setAccessibleName(Label6->text());
    edtAncho->setAccessibleName(Label1->text());
    edtNConductorAncho->setAccessibleName(Label2->text());
}

void TfrmPrincipal::createLayerGroups()
{
    GroupBox4 = makeInputGroup(client_, "GroupBox4", {40, 403, 297, 206}, QStringLiteral("Resistividad de Terreno"));
    Label11 = MakeLabel(GroupBox4, "Label11", {17, 79, 44, 20}, QStringLiteral("Rho1"), 1);
    Label12 = MakeLabel(GroupBox4, "Label12", {17, 112, 44, 20}, QStringLiteral("Rho2"), 2);
    Label13 = MakeLabel(GroupBox4, "Label13", {17, 144, 44, 20}, QStringLiteral("Rho3"), 3);
    Label14 = MakeLabel(GroupBox4, "Label14", {17, 176, 44, 20}, QStringLiteral("Rho4"), 4);
    Label15 = MakeLabel(GroupBox4, "Label15", {185, 72, 67, 20}, QStringLiteral("Ohms-m"), 1);
    Label16 = MakeLabel(GroupBox4, "Label16", {185, 112, 67, 20}, QStringLiteral("Ohms-m"), 2);
    Label17 = MakeLabel(GroupBox4, "Label17", {185, 144, 67, 20}, QStringLiteral("Ohms-m"), 3);
    Label18 = MakeLabel(GroupBox4, "Label18", {185, 168, 67, 20}, QStringLiteral("Ohms-m"), 4);
    Label34 = MakeLabel(GroupBox4, "Label34", {16, 32, 158, 20}, QStringLiteral("Ingrese N° Estratos"));
    edtRho1 = MakeEdit(GroupBox4, "edtRho1", {65, 70, 113, 28}, 1);
    edtRho2 = MakeEdit(GroupBox4, "edtRho2", {65, 104, 113, 28}, 2);
    edtRho3 = MakeEdit(GroupBox4, "edtRho3", {65, 136, 113, 28}, 3);
    edtRho4 = MakeEdit(GroupBox4, "edtRho4", {65, 168, 113, 28}, 4);
    edtNEstratos = MakeEdit(GroupBox4, "edtNEstratos", {184, 24, 73, 28});
    hideAll({Label13, Label14, Label17, Label18, edtRho3, edtRho4});

    GroupBox5 = makeInputGroup(client_, "GroupBox5", {356, 403, 237, 177}, QStringLiteral("Espesores de  estratos"));
    Label20 = MakeLabel(GroupBox5, "Label20", {16, 40, 23, 20}, QStringLiteral("E1"), 1);
    lblE2 = MakeLabel(GroupBox5, "lblE2", {16, 72, 23, 20}, QStringLiteral("E2"), 2);
    lblE3 = MakeLabel(GroupBox5, "lblE3", {16, 112, 23, 20}, QStringLiteral("E3"), 3);
    Label23 = MakeLabel(GroupBox5, "Label23", {144, 40, 15, 20}, QStringLiteral("m"), 1);
    lblMt2 = MakeLabel(GroupBox5, "lblMt2", {144, 72, 15, 20}, QStringLiteral("m"), 2);
    lblMt3 = MakeLabel(GroupBox5, "lblMt3", {144, 112, 15, 20}, QStringLiteral("m"), 3);
    edtEspesor1 = MakeEdit(GroupBox5, "edtEspesor1", {48, 32, 89, 28}, 1);
    edtEspesor2 = MakeEdit(GroupBox5, "edtEspesor2", {48, 68, 89, 28}, 2);
    edtEspesor3 = MakeEdit(GroupBox5, "edtEspesor3", {48, 104, 89, 28}, 3);
    hideAll({lblE2, lblE3, lblMt2, lblMt3, edtEspesor2, edtEspesor3});

    edtNEstratos->setAccessibleName(Label34->text());
    const std::pair<QLineEdit*, QLabel*> named[] = {{edtRho1, Label11},  {edtRho2, Label12},     {edtRho3, Label13},
                                                    {edtRho4, Label14},  {edtEspesor1, Label20}, {edtEspesor2, lblE2},
                                                    {edtEspesor3, lblE3}};
    for (const auto& [edit, label] : named)
        edit->setAccessibleName(label->text());
}

void TfrmPrincipal::createDoseGroup()
{
    GroupBox6 = makeInputGroup(client_, "GroupBox6", {613, 403, 259, 176}, QStringLiteral("Dosis"));
    Label26 = MakeLabel(GroupBox6, "Label26", {8, 24, 130, 20}, QStringLiteral("Dosis a emplear"));
    Label27 = MakeLabel(GroupBox6, "Label27", {8, 109, 222, 20}, QStringLiteral("Dosis de producto Zendrilo"));
    Label28 = MakeLabel(GroupBox6, "Label28", {136, 135, 56, 20}, QStringLiteral("kg/ (m)"));
    Label24 = MakeLabel(GroupBox6, "Label24", {8, 76, 170, 16}, QStringLiteral("1 dosis=1 bolsa zendrilo"), 13, true,
                        DesignColours::Red);

    lstDosis = new QListWidget(GroupBox6);
    lstDosis->setObjectName(QStringLiteral("lstDosis"));
    lstDosis->setGeometry(8, 48, 238, 25);
    SetTag(lstDosis, 0);
    for (const core::Dose& item : core::kDoses)
        lstDosis->addItem(Utf8Text(item.label));
    lstDosis->setSelectionMode(QAbstractItemView::SingleSelection);
    lstDosis->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstDosis->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstDosis->setUniformItemSizes(true);
    for (int i = 0; i < lstDosis->count(); ++i)
        lstDosis->item(i)->setSizeHint(QSize(0, 20));  // one item shows at a time
    lstDosis->setFocusPolicy(Qt::StrongFocus);
    lstDosis->setAccessibleName(Label26->text());

    edtDosis = MakeEdit(GroupBox6, "edtDosis", {8, 135, 113, 28});
    edtDosis->setAccessibleName(Label27->text());
}

void TfrmPrincipal::createButtons()
{
    btnCalcular = MakeButton(client_, "btnCalcular", {424, 595, 153, 33}, QStringLiteral("Calcular"));
    btnClear = MakeButton(client_, "btnClear", {424, 640, 153, 33}, QStringLiteral("Limpiar"));
    btnViewMalla = MakeButton(client_, "btnViewMalla", {696, 602, 153, 33}, QStringLiteral("Ver Malla..."));
    btnSalir = MakeButton(client_, "btnSalir", {696, 641, 153, 32}, QStringLiteral("Salir"));
    for (QPushButton* button : {btnCalcular, btnClear, btnViewMalla, btnSalir})
        SetLook(button, 16, true, palette().color(QPalette::WindowText));
}

void TfrmPrincipal::createResultGroup()
{
    GroupBox7 = makeInputGroup(client_, "GroupBox7", {891, 402, 350, 271}, QString());
    Label29 = MakeLabel(GroupBox7, "Label29", {16, 25, 142, 20}, QStringLiteral("Resistencia malla"));
    Label30 =
        MakeLabel(GroupBox7, "Label30", {16, 100, 315, 20}, QStringLiteral("Bolsas de producto Zendrilo a emplear"));
    Label31 = MakeLabel(GroupBox7, "Label31", {200, 51, 47, 20}, QStringLiteral("Ohms"));
    Label32 = MakeLabel(GroupBox7, "Label32", {200, 128, 77, 20}, QStringLiteral("Unidades"));
    Label33 =
        MakeLabel(GroupBox7, "Label33", {16, 76, 96, 13}, QStringLiteral("(Valor mas probable)"), 11, false, Qt::black);
    Label21 = MakeLabel(GroupBox7, "Label21", {288, 16, 141, 13}, QStringLiteral("Resistividad Equivalente"), 11, true,
                        DesignColours::Navy);
    Label22 = MakeLabel(GroupBox7, "Label22", {296, 32, 239, 13},
                        QStringLiteral("Resistividad Equivalente/Factor Reductor"), 11, true, DesignColours::Navy);
    edtResistenciaMalla = MakeEdit(GroupBox7, "edtResistenciaMalla", {16, 48, 177, 28}, 99);
    edtBolsas = MakeEdit(GroupBox7, "edtBolsas", {16, 122, 177, 28}, 99);
    edtRhoEq = MakeEdit(GroupBox7, "edtRhoEq", {248, 16, 17, 28}, 99);
    edtRhoEq_FactorR = MakeEdit(GroupBox7, "edtRhoEq_FactorR", {272, 16, 17, 28}, 99);
    for (QLineEdit* result : {edtBolsas, edtRhoEq, edtRhoEq_FactorR})
        result->setReadOnly(true);
    hideAll({Label21, Label22, edtRhoEq, edtRhoEq_FactorR});
    edtResistenciaMalla->setAccessibleName(Label29->text());
    edtBolsas->setAccessibleName(Label30->text());
    edtRhoEq->setAccessibleName(Label21->text());
    edtRhoEq_FactorR->setAccessibleName(Label22->text());

    StaticText1 = MakeStaticText(GroupBox7, "StaticText1", {2, 176, 343, 65}, QString::fromUtf8(core::kDensityNote),
                                 StaticTextBorder::SingleLine);
    SetLook(StaticText1, 16, true, DesignColours::Red);

    edits_ = {edtProfundidad,
              edtLargo,
              edtNConductorLargo,
              edtAncho,
              edtNConductorAncho,
              edtRho1,
              edtRho2,
              edtRho3,
              edtRho4,
              edtNEstratos,
              edtEspesor1,
              edtEspesor2,
              edtEspesor3,
              edtDosis,
              edtResistenciaMalla,
              edtBolsas,
              edtRhoEq,
              edtRhoEq_FactorR};
}

std::vector<QWidget*> TfrmPrincipal::tabStops() const
{
    return {edtProfundidad,
            edtLargo,
            edtNConductorLargo,
            edtAncho,
            edtNConductorAncho,
            edtNEstratos,
            edtRho1,
            edtRho2,
            edtRho3,
            edtRho4,
            edtEspesor1,
            edtEspesor2,
            edtEspesor3,
            lstDosis,
            edtDosis,
            btnCalcular,
            btnClear,
            btnViewMalla,
            btnSalir,
            edtResistenciaMalla,
            edtBolsas,
            edtRhoEq,
            edtRhoEq_FactorR};
}

void TfrmPrincipal::chainTabOrder()
{
    const std::vector<QWidget*> order = tabStops();
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

void TfrmPrincipal::FormCreate()
{
    const int windowLeft = createdPosition_.x();
    const int windowTop = createdPosition_.y();
    const int windowWidth = width() + (kDesignedOuterWidth - kClientWidth);

    imgLogo1->move(windowLeft, imgLogo1->y());
    imgLogo2->move(windowWidth - imgLogo2->width() - 10, imgLogo2->y());
    stLegal->move(stLegal->x(), windowTop + 10);
    stLegal->move(imgLogo1->width(), stLegal->y());
    stLegal->resize(windowWidth - 2 * imgLogo1->width(), stLegal->height());
    StaticText2->move(Image1->x() + Image1->width() + 30, StaticText2->y());
    StaticText2->move(StaticText2->x(), Image1->y());
    stHelp->move(StaticText2->x(), stHelp->y());
    stHelp->move(stHelp->x(), StaticText2->y() + 30);
    events_->OnExit(edtNEstratos, [this] { edtNEstratosExit(); });
    edtDosis->setText(QString::fromUtf8(core::kStartDoseText.data(), core::kStartDoseText.size()));
}

void TfrmPrincipal::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    menuBar->setGeometry(0, 0, width(), MenuBarHeight());
    scroller_->setGeometry(clientArea());
    const QSize extent = ControlsExtent();
    const QSize viewport = scroller_->maximumViewportSize();
    client_->resize(std::max(viewport.width(), extent.width()), std::max(viewport.height(), extent.height()));
    anchorLogo2();
}


QRect TfrmPrincipal::clientArea() const
{
    const int top = MenuBarHeight();
    return {0, top, width(), std::max(0, height() - top)};
}

void TfrmPrincipal::anchorLogo2()
{
    // Anchored left and right: the width follows the client width; the
    // vertical centre keeps its share of the client height.
    const QSize clientSize = clientArea().size();
    const int width = std::max(0, kLogo2Designed.width() + clientSize.width() - kClientWidth);
    const int centre = kLogo2Designed.top() + kLogo2Designed.height() / 2;
    const int top = static_cast<int>(std::lround(double(centre) * clientSize.height() / kClientHeight)) -
                    kLogo2Designed.height() / 2;
    imgLogo2->setGeometry(imgLogo2->x(), top, width, kLogo2Designed.height());
}

