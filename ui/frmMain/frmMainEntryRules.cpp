// What may be typed into each field, where Enter goes next, the help panel's
// texts and the layer rows shown for the layer count.
#include "frmMain/TfrmPrincipal.h"

#include "common/BoxTexts.h"
#include "common/RegionalNumbers.h"

#include "common/ControlEvents.h"
#include "common/Controls.h"
#include "common/ErrorReporter.h"
#include "common/MessageBoxes.h"
#include "common/TypedKeys.h"
#include "DesignEntry.h"
#include "Errors.h"
#include "NumberText.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

const QString kNumbersOnly = box::kNumbersOnly.Text();
const QString kWholeNumbersOnly = box::kWholeNumbersOnly.Text();
const QString kLayerCountOnly = box::kLayerCountOnly.Text();

bool isDigit(QChar key) { return key >= QLatin1Char('0') && key <= QLatin1Char('9'); }

QChar decimalSeparator()
{
    const QString symbol = QString::fromStdString(RegionalFormat().decimal);
    return symbol.isEmpty() ? QLatin1Char('.') : symbol.at(0);
}

}  // namespace

int TfrmPrincipal::effectiveLayerCount() const
{
    // The Enter chain follows the rows shown.
    return core::ShownLayerCount(session_.State().NEstratos);
}

void TfrmPrincipal::realFieldKeyPress(QLineEdit* field, QChar& key, QWidget* enterTarget)
{
    if (key == QLatin1Char(',') || key == QLatin1Char('.'))
        key = decimalSeparator();
    const bool accepted = key == QChar(kBackspaceKey) || key == QChar(kEnterKey) || key == QLatin1Char(',') ||
                          key == QLatin1Char('.') || isDigit(key);
    if (!accepted) {
        key = QChar();
        Boxes().ShowMessage(kNumbersOnly);
        return;
    }
    followEnterChain(field, key, enterTarget);
}

void TfrmPrincipal::wholeFieldKeyPress(QLineEdit* field, QChar& key, QWidget* enterTarget, const QString& message)
{
    const bool accepted = key == QChar(kBackspaceKey) || key == QChar(kEnterKey) || isDigit(key);
    if (!accepted) {
        key = QChar();
        Boxes().ShowMessage(message);
        return;
    }
    followEnterChain(field, key, enterTarget);
}

void TfrmPrincipal::followEnterChain(QLineEdit* field, QChar& key, QWidget* enterTarget)
{
    // Enter in a field that holds text moves on; in an empty one it stays.
    if (key == QChar(kEnterKey) && !field->text().isEmpty()) {
        key = QChar();
        events_->MoveFocus(enterTarget);
    }
}

void TfrmPrincipal::edtProfundidadKeyPress(QChar& key) { realFieldKeyPress(edtProfundidad, key, edtLargo); }
void TfrmPrincipal::edtLargoKeyPress(QChar& key) { realFieldKeyPress(edtLargo, key, edtNConductorLargo); }
void TfrmPrincipal::edtAnchoKeyPress(QChar& key) { realFieldKeyPress(edtAncho, key, edtNConductorAncho); }
void TfrmPrincipal::edtRho1KeyPress(QChar& key) { realFieldKeyPress(edtRho1, key, edtRho2); }
void TfrmPrincipal::edtRho4KeyPress(QChar& key) { realFieldKeyPress(edtRho4, key, edtEspesor1); }
void TfrmPrincipal::edtEspesor3KeyPress(QChar& key) { realFieldKeyPress(edtEspesor3, key, btnCalcular); }

void TfrmPrincipal::edtRho2KeyPress(QChar& key)
{
    realFieldKeyPress(edtRho2, key, session_.State().NEstratos > 2 ? static_cast<QWidget*>(edtRho3) : edtEspesor1);
}

void TfrmPrincipal::edtRho3KeyPress(QChar& key)
{
    realFieldKeyPress(edtRho3, key, session_.State().NEstratos > 3 ? static_cast<QWidget*>(edtRho4) : edtEspesor1);
}

void TfrmPrincipal::edtEspesor1KeyPress(QChar& key)
{
    realFieldKeyPress(edtEspesor1, key, effectiveLayerCount() == 2 ? static_cast<QWidget*>(btnCalcular) : edtEspesor2);
}

void TfrmPrincipal::edtEspesor2KeyPress(QChar& key)
{
    realFieldKeyPress(edtEspesor2, key, effectiveLayerCount() == 3 ? static_cast<QWidget*>(btnCalcular) : edtEspesor3);
}

void TfrmPrincipal::edtNConductorLargoKeyPress(QChar& key)
{
    wholeFieldKeyPress(edtNConductorLargo, key, edtAncho, kNumbersOnly);
}

void TfrmPrincipal::edtNConductorAnchoKeyPress(QChar& key)
{
    wholeFieldKeyPress(edtNConductorAncho, key, edtNEstratos, kWholeNumbersOnly);
}

void TfrmPrincipal::edtNEstratosKeyPress(QChar& key)
{
    const bool count = entry().TypeLayerCountKey(key.unicode());
    if (count || key == QChar(kBackspaceKey) || key == QChar(kEnterKey)) {
        // The character reaches the count field only after this move.
        events_->MoveFocus(edtRho1);
        return;
    }
    key = QChar();
    Boxes().ShowMessage(kLayerCountOnly);
}

void TfrmPrincipal::edtNEstratosClick()
{
    edtNEstratos->setSelection(0, static_cast<int>(edtNEstratos->text().size()));
    edtNEstratos->selectAll();
}

void TfrmPrincipal::edtNEstratosExit()
{
    if (QApplication::focusWidget() == edtRho1)
        MostrarEstratos();
}

void TfrmPrincipal::MostrarEstratos()
{
    session_.ShowLayerRows();
    const int count = session_.ShownLayers();
    for (QWidget* control : GroupBox5->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setVisible(core::ThicknessRowShown(Tag(control), count));
    for (QWidget* control : GroupBox4->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setVisible(core::ResistivityRowShown(Tag(control), count));
}

namespace {

// The help panel's text for each control with an enter handler, by name.
struct HelpText {
    const char* control;
    const char* text;
};

const HelpText kHelpTexts[] = {
    {"edtProfundidad",
     "Este es el valor de la profundidad a la cual se ubica la malla, se ingresa en metros. Por defecto se "
     "asume una profundidad estandar de 0,6 Mt. que puede ser modificado por el usuario"},
    {"edtLargo", "Este es el valor del largo de la malla, el cual se ingresa en metros"},
    {"edtNConductorLargo",
     "Este es el número de conductores ubicados a lo largo de la malla, el cual se ingresa en unidades."},
    {"edtAncho", "Este es el valor del ancho de la malla, el cual se ingresa en metros. "},
    {"edtNConductorAncho",
     "Este es el número de conductores ubicados a lo ancho de la malla, el cual se ingresa en unidades."},
    {"edtRho1", "Este es el valor de la resistividad de terreno del Primer estrato, el cual se ingresa en Ohm-Metros."},
    {"edtRho2",
     "Este es el valor de la resistividad de terreno del Segundo estrato, el cual se ingresa en Ohm-Metros."},
    {"edtRho3", "Este es el valor de la resistividad de terreno del Tercer estrato, el cual se ingresa en Ohm-Metros."},
    {"edtRho4", "Este es el valor de la resistividad de terreno del Cuarto estrato, el cual se ingresa en Ohm-Metros."},
    {"edtEspesor1", "Este es el valor del espesor del Primer estrato, el cual se ingresa en Metros."},
    {"edtEspesor2", "Este es el valor del espesor del Segundo estrato, el cual se ingresa en Metros."},
    {"edtEspesor3", "Este es el valor del espesor del Tercer estrato, el cual se ingresa en Metros."},
    {"lstDosis", "Seleccione Dosis de Producto Zendrilo a aplicar, sobre el electrodo y posteriormente, presione botón "
                 "CALCULAR para ver la resistencia de la malla diseñada."},
};

}  // namespace

void TfrmPrincipal::showHelpOf(const QWidget* control)
{
    for (const HelpText& help : kHelpTexts) {
        if (control->objectName() == QLatin1String(help.control)) {
            stHelp->setText(QString::fromUtf8(help.text));
            return;
        }
    }
}

void TfrmPrincipal::edtProfundidadEnter() { showHelpOf(edtProfundidad); }
void TfrmPrincipal::edtLargoEnter() { showHelpOf(edtLargo); }
void TfrmPrincipal::edtNConductorLargoEnter() { showHelpOf(edtNConductorLargo); }
void TfrmPrincipal::edtAnchoEnter() { showHelpOf(edtAncho); }
void TfrmPrincipal::edtNConductorAnchoEnter() { showHelpOf(edtNConductorAncho); }
void TfrmPrincipal::edtRho1Enter() { showHelpOf(edtRho1); }
void TfrmPrincipal::edtRho2Enter() { showHelpOf(edtRho2); }
void TfrmPrincipal::edtRho3Enter() { showHelpOf(edtRho3); }
void TfrmPrincipal::edtRho4Enter() { showHelpOf(edtRho4); }
void TfrmPrincipal::edtEspesor1Enter() { showHelpOf(edtEspesor1); }
void TfrmPrincipal::edtEspesor2Enter() { showHelpOf(edtEspesor2); }
void TfrmPrincipal::edtEspesor3Enter() { showHelpOf(edtEspesor3); }
void TfrmPrincipal::lstDosisEnter() { showHelpOf(lstDosis); }

void TfrmPrincipal::connectEvents()
{
    ControlEvents& e = *events_;
    for (QWidget* control : tabStops())
        e.Track(control);
    using Key = void (TfrmPrincipal::*)(QChar&);
    using Plain = void (TfrmPrincipal::*)();
    struct FieldHandlers {
        QLineEdit* field;
        Key key;
        Plain enter;
        Plain exit;
    };
    const FieldHandlers fields[] = {
        {edtProfundidad, &TfrmPrincipal::edtProfundidadKeyPress, &TfrmPrincipal::edtProfundidadEnter, nullptr},
        {edtLargo, &TfrmPrincipal::edtLargoKeyPress, &TfrmPrincipal::edtLargoEnter, nullptr},
        {edtNConductorLargo, &TfrmPrincipal::edtNConductorLargoKeyPress, &TfrmPrincipal::edtNConductorLargoEnter,
         nullptr},
        {edtAncho, &TfrmPrincipal::edtAnchoKeyPress, &TfrmPrincipal::edtAnchoEnter, nullptr},
        {edtNConductorAncho, &TfrmPrincipal::edtNConductorAnchoKeyPress, &TfrmPrincipal::edtNConductorAnchoEnter,
         nullptr},
        {edtRho1, &TfrmPrincipal::edtRho1KeyPress, &TfrmPrincipal::edtRho1Enter, &TfrmPrincipal::edtRho1Exit},
        {edtRho2, &TfrmPrincipal::edtRho2KeyPress, &TfrmPrincipal::edtRho2Enter, &TfrmPrincipal::edtRho2Exit},
        {edtRho3, &TfrmPrincipal::edtRho3KeyPress, &TfrmPrincipal::edtRho3Enter, &TfrmPrincipal::edtRho3Exit},
        {edtRho4, &TfrmPrincipal::edtRho4KeyPress, &TfrmPrincipal::edtRho4Enter, &TfrmPrincipal::edtRho4Exit},
        {edtNEstratos, &TfrmPrincipal::edtNEstratosKeyPress, nullptr, nullptr},
        {edtEspesor1, &TfrmPrincipal::edtEspesor1KeyPress, &TfrmPrincipal::edtEspesor1Enter,
         &TfrmPrincipal::edtEspesor1Exit},
        {edtEspesor2, &TfrmPrincipal::edtEspesor2KeyPress, &TfrmPrincipal::edtEspesor2Enter,
         &TfrmPrincipal::edtEspesor2Exit},
        {edtEspesor3, &TfrmPrincipal::edtEspesor3KeyPress, &TfrmPrincipal::edtEspesor3Enter,
         &TfrmPrincipal::edtEspesor3Exit},
    };
    for (const FieldHandlers& f : fields) {
        e.OnKey(f.field, [this, key = f.key](QChar& c) { (this->*key)(c); });
        if (f.enter)
            e.OnEnter(f.field, [this, enter = f.enter] { (this->*enter)(); });
        if (f.exit)
            e.OnExit(f.field, [this, exit = f.exit] { (this->*exit)(); });
    }
    e.OnClick(edtNEstratos, [this] { edtNEstratosClick(); });
    e.OnEnter(lstDosis, [this] { lstDosisEnter(); });

    connect(lstDosis, &QListWidget::itemSelectionChanged, this, [this] { RunGuarded([this] { lstDosisClick(); }); });
    const std::pair<QPushButton*, Plain> buttons[] = {{btnCalcular, &TfrmPrincipal::btnCalcularClick},
                                                      {btnClear, &TfrmPrincipal::btnClearClick},
                                                      {btnViewMalla, &TfrmPrincipal::btnViewMallaClick},
                                                      {btnSalir, &TfrmPrincipal::btnSalirClick}};
    for (const auto& [button, click] : buttons)
        connect(button, &QPushButton::clicked, this, [this, click = click] { RunGuarded([&] { (this->*click)(); }); });
}
