#include "Analysis/AnalysisDialog.h"

#include "AnalysisDesign.h"
#include "common/BoxTexts.h"
#include "common/MessageBoxes.h"
#include "common/RegionalNumbers.h"
#include "common/ScreenFit.h"
#include "common/VerdictStyle.h"
#include "Errors.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace {

QString number(double value, const core::NumberFormat& format, int digits = 2)
{
    return QString::fromStdString(core::DigitsText(value, digits, format));
}

}  // namespace

AnalysisView::AnalysisView(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind)
{
    setMinimumSize(kind == Kind::Map ? QSize(420, 380) : QSize(420, 170));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void AnalysisView::Show(const AnalysisPicture* picture, MapQuantity quantity)
{
    picture_ = picture;
    quantity_ = quantity;
    update();
}

void AnalysisView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!picture_ || !picture_->result)
        return;
    const QRectF area = QRectF(rect()).adjusted(6, 6, -6, -6);
    if (kind_ == Kind::Map)
        DrawAnalysisMap(painter, area, *picture_, quantity_);
    else
        DrawAnalysisProfile(painter, area, *picture_, quantity_);
}

AnalysisDialog::AnalysisDialog(AnalysisJob job, QWidget* parent)
    : QDialog(parent), job_(std::move(job)), shared_(std::make_shared<Shared>())
{
    setWindowTitle(QStringLiteral("Análisis numérico"));
    picture_.layout = job_.inputs.layout;
    picture_.tolerableTouch = job_.safety.eTouch;
    picture_.tolerableStep = job_.safety.eStep;
    picture_.format = job_.format;

    const auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    edtElemento = new QLineEdit(number(settings_.elementLength, job_.format, 2), this);
    edtPasoMalla = new QLineEdit(number(settings_.rasterStep, job_.format, 2), this);
    named(edtElemento, "edtElemento");
    named(edtPasoMalla, "edtPasoMalla");
    btnAnalizar = new QPushButton(QStringLiteral("&Analizar"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    named(btnAnalizar, "btnAnalizar");
    named(btnCancelar, "btnCancelar");
    named(btnCerrar, "btnCerrar");
    barProgreso = new QProgressBar(this);
    named(barProgreso, "barProgreso");
    barProgreso->setRange(0, 100);
    barProgreso->setValue(0);
    barProgreso->setAccessibleName(QStringLiteral("Avance del análisis"));
    lblEstado = new QLabel(this);
    tblResultados = new QTableWidget(0, 2, this);
    tblResultados->setHorizontalHeaderLabels({QStringLiteral("Numérico"), QStringLiteral("Simplificado")});
    tblResultados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblResultados->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tblResultados->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // As tall as its rows, so the column holds no empty table.
    tblResultados->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    tblResultados->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    tblResultados->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tblResultados->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tblResultados->setAccessibleName(QStringLiteral("Resultados del análisis"));
    lblVeredicto = new QLabel(this);
    lblVeredicto->setWordWrap(true);
    lblVeredicto->setMinimumHeight(lblVeredicto->fontMetrics().lineSpacing() * 3);
    lblVeredicto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblVeredicto->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    named(lblEstado, "lblEstado");
    named(tblResultados, "tblResultados");
    named(lblVeredicto, "lblVeredicto");
    cmbMostrar = new QComboBox(this);
    named(cmbMostrar, "cmbMostrar");
    for (const MapQuantity q : {MapQuantity::Touch, MapQuantity::Step, MapQuantity::Surface})
        cmbMostrar->addItem(QString::fromUtf8(MapQuantityName(q)), static_cast<int>(q));
    imgMapa = new AnalysisView(AnalysisView::Kind::Map, this);
    imgPerfil = new AnalysisView(AnalysisView::Kind::Profile, this);
    named(imgMapa, "imgMapa");
    named(imgPerfil, "imgPerfil");
    imgMapa->setAccessibleName(QStringLiteral("Mapa de tensiones sobre el patio"));
    imgPerfil->setAccessibleName(QStringLiteral("Perfil por la diagonal"));
    auto* note = new QLabel(QStringLiteral("El análisis modela el terreno por estratos tal como se ingresó, sin el "
                                           "producto Zendrilo: su efecto solo se conoce como divisor de la "
                                           "resistividad equivalente."),
                            this);
    note->setWordWrap(true);

    auto* settings = new QFormLayout;
    settings->addRow(QStringLiteral("Largo máximo de los elementos (m):"), edtElemento);
    settings->addRow(QStringLiteral("Paso del mapa (m):"), edtPasoMalla);
    auto* run = new QHBoxLayout;
    run->addWidget(btnAnalizar);
    run->addWidget(btnCancelar);
    run->addWidget(barProgreso, 1);
    auto* show = new QFormLayout;
    show->addRow(QStringLiteral("&Mostrar:"), cmbMostrar);
    auto* left = new QVBoxLayout;
    left->addLayout(settings);
    left->addLayout(run);
    left->addWidget(lblEstado);
    left->addWidget(tblResultados);
    left->addWidget(lblVeredicto);
    left->addWidget(note);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addLayout(show);
    right->addWidget(imgMapa, 3);
    right->addWidget(imgPerfil, 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnCerrar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    setTabOrder(edtElemento, edtPasoMalla);
    setTabOrder(edtPasoMalla, btnAnalizar);
    setTabOrder(btnAnalizar, btnCancelar);
    setTabOrder(btnCancelar, tblResultados);
    setTabOrder(tblResultados, cmbMostrar);
    setTabOrder(cmbMostrar, btnCerrar);

    connect(btnAnalizar, &QPushButton::clicked, this, [this] { btnAnalizarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(btnCerrar, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmbMostrar, &QComboBox::currentIndexChanged, this, [this] { showView(); });
    connect(&watcher_, &QFutureWatcher<Outcome>::finished, this, [this] { finished(); });
    progressTimer_.setInterval(100);
    connect(&progressTimer_, &QTimer::timeout, this,
            [this] { barProgreso->setValue(static_cast<int>(shared_->done.load() * 100)); });
    setRunning(false);
    lblEstado->setText(QStringLiteral("Elija los valores y presione Analizar."));
    ResizeWithinScreen(this, QSize(1280, 760));
}

AnalysisDialog::~AnalysisDialog()
{
    // A run still going is told to stop; it owns what it works on.
    shared_->cancel = true;
}

void AnalysisDialog::setRunning(bool running)
{
    btnAnalizar->setEnabled(!running);
    btnCancelar->setEnabled(running);
    edtElemento->setEnabled(!running);
    edtPasoMalla->setEnabled(!running);
    if (running)
        progressTimer_.start();
    else
        progressTimer_.stop();
}

void AnalysisDialog::btnAnalizarClick()
{
    if (watcher_.isRunning())
        return;
    const QString shortest = number(core::kShortestAnalysisLength, RegionalFormat());
    const QString longest = number(core::kLongestAnalysisLength, RegionalFormat(), 0);
    const auto metres = [](const QLineEdit* edit) {
        try {
            return static_cast<double>(ParseReal(edit->text().toStdString()));
        } catch (const core::Exception&) {
            return 0.0;
        }
    };
    const auto usable = [](double v) { return v >= core::kShortestAnalysisLength && v <= core::kLongestAnalysisLength; };
    core::AnalysisSettings settings;
    settings.elementLength = metres(edtElemento);
    settings.rasterStep = metres(edtPasoMalla);
    if (!usable(settings.elementLength)) {
        Boxes().ShowMessage(box::kAnalysisElement.Text().arg(shortest, longest));
        edtElemento->setFocus();
        return;
    }
    if (!usable(settings.rasterStep)) {
        Boxes().ShowMessage(box::kAnalysisStep.Text().arg(shortest, longest));
        edtPasoMalla->setFocus();
        return;
    }
    settings_ = settings;
    result_.reset();
    kept_ = false;
    picture_.result = nullptr;
    showView();
    tblResultados->setRowCount(0);
    lblVeredicto->clear();
    lblVeredicto->setStyleSheet(QString());
    // A fresh flag and counter per run: an abandoned run keeps its own.
    shared_ = std::make_shared<Shared>();
    barProgreso->setValue(0);
    lblEstado->setText(QStringLiteral("Analizando…"));
    setRunning(true);
    watcher_.setFuture(QtConcurrent::run([inputs = job_.inputs, settings, shared = shared_]() -> Outcome {
        try {
            return {core::AnalyzeGrounding(inputs, settings,
                                           [shared](double done) {
                                               shared->done = done;
                                               return !shared->cancel.load();
                                           }),
                    {}};
        } catch (const std::exception& error) {
            return {std::nullopt, error.what()};
        } catch (...) {
            return {std::nullopt, "unknown error"};
        }
    }));
}

void AnalysisDialog::btnCancelarClick()
{
    shared_->cancel = true;
    lblEstado->setText(QStringLiteral("Cancelando…"));
}

void AnalysisDialog::WaitForAnalysis()
{
    watcher_.waitForFinished();
    QCoreApplication::processEvents();
}

void AnalysisDialog::finished()
{
    setRunning(false);
    const Outcome outcome = watcher_.result();
    if (!outcome.error.empty()) {
        lblEstado->setText(QStringLiteral("El análisis no se completó."));
        Boxes().ShowError(box::kAnalysisFailed.Text().arg(
            QString::fromStdString(core::ErrorBoxText(outcome.error))));
        return;
    }
    if (!outcome.result) {
        barProgreso->setValue(0);
        lblEstado->setText(QStringLiteral("Análisis cancelado."));
        return;
    }
    result_ = outcome.result;
    barProgreso->setValue(100);
    lblEstado->setText(QStringLiteral("Análisis completo: %1 elementos.").arg(result_->elements));
    showResults();
    showView();
}

void AnalysisDialog::ShowKept(const core::AnalysisSettings& settings, const core::AnalysisResult& result)
{
    settings_ = settings;
    edtElemento->setText(number(settings.elementLength, job_.format, 2));
    edtPasoMalla->setText(number(settings.rasterStep, job_.format, 2));
    result_ = result;
    kept_ = true;
    barProgreso->setValue(100);
    lblEstado->setText(QStringLiteral("Análisis guardado con el diseño: %1 elementos.").arg(result.elements));
    showResults();
    showView();
}

void AnalysisDialog::showResults()
{
    const core::AnalysisResult& r = *result_;
    const core::SafetyResult& s = job_.safety;
    const core::NumberFormat& f = job_.format;
    const auto at = [&f](const core::SurfacePoint& p) {
        return QStringLiteral(" en (%1; %2) m").arg(number(p.x, f), number(p.y, f));
    };
    tblResultados->setRowCount(0);
    const auto row = [this](const QString& what, const QString& numeric, const QString& simplified) {
        const int at = tblResultados->rowCount();
        tblResultados->insertRow(at);
        tblResultados->setVerticalHeaderItem(at, new QTableWidgetItem(what));
        for (const auto& [column, text] : {std::pair{0, numeric}, std::pair{1, simplified}}) {
            auto* item = new QTableWidgetItem(text);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tblResultados->setItem(at, column, item);
        }
    };
    const QString none = QStringLiteral("—");
    const auto volts = [&](const std::optional<double>& v) { return v ? number(*v, f) + QStringLiteral(" V") : none; };
    const auto ohms = [&f](double value) {
        return QString::fromStdString(core::SignificantText(value, 3, f)) + QStringLiteral(" Ω");
    };
    row(QStringLiteral("Resistencia de la malla sin producto"), ohms(r.rg), ohms(s.resistanceWithoutProduct));
    row(QStringLiteral("GPR sin producto"), number(r.gpr, f) + QStringLiteral(" V"),
        number(s.gprWithoutProduct, f) + QStringLiteral(" V"));
    row(QStringLiteral("Contacto máximo / Em"), number(r.touchMax, f) + QStringLiteral(" V") + at(r.touchMaxAt),
        s.meshVoltagesComputed ? number(s.eMesh, f) + QStringLiteral(" V") : none);
    row(QStringLiteral("Contacto T1 (centro de la cuadrícula de la esquina)"), volts(r.t1), none);
    row(QStringLiteral("Paso máximo / Es"), number(r.stepMax, f) + QStringLiteral(" V") + at(r.stepMaxAt),
        s.meshVoltagesComputed ? number(s.eStepGrid, f) + QStringLiteral(" V") : none);
    row(QStringLiteral("Paso S1 (de la esquina a 1 m por la diagonal)"), volts(r.s1), none);
    row(QStringLiteral("Corriente que sale por las barras"), number(100 * r.rodShare, f, 1) + QStringLiteral(" %"),
        none);
    row(QStringLiteral("Contacto tolerable"), none, number(s.eTouch, f) + QStringLiteral(" V"));
    row(QStringLiteral("Paso tolerable"), none, number(s.eStep, f) + QStringLiteral(" V"));
    // Each group of separate metal: its potential, what it carries from the
    // grid, and the touch on its fences.
    for (const core::SeparateMetalResult& g : r.separate) {
        const QString name = QString::fromStdString(g.name);
        row(QStringLiteral("%1: potencial").arg(name), number(g.potential, f) + QStringLiteral(" V"), none);
        row(QStringLiteral("%1: tensión transferida").arg(name), number(g.transferred, f) + QStringLiteral(" V"),
            none);
        row(QStringLiteral("%1: contacto en su cerco").arg(name),
            g.fenceTouchMax ? number(*g.fenceTouchMax, f) + QStringLiteral(" V") + at(g.fenceTouchAt) : none, none);
    }
    // Every figure whole: the table is as wide as its columns, the map takes the rest.
    tblResultados->resizeColumnsToContents();
    tblResultados->setMinimumWidth(tblResultados->verticalHeader()->sizeHint().width() +
                                   tblResultados->horizontalHeader()->length() + 2 * tblResultados->frameWidth());
    QString verdict = QString::fromStdString(core::NumericalVerdictText(r, s, f));
    for (const std::string& note : r.notes)
        verdict += QLatin1Char(' ') + QString::fromStdString(note);
    lblVeredicto->setText(verdict + QStringLiteral("\nEste resultado rige la conclusión del informe; la verificación "
                                                   "simplificada queda como comprobación."));
    // The words carry the verdict; the colour only repeats it.
    lblVeredicto->setStyleSheet(VerdictStyle(core::JudgeAnalysis(r, s) == core::NumericalVerdict::Cumple));
}

void AnalysisDialog::showView()
{
    picture_.result = result_ ? &*result_ : nullptr;
    const auto quantity = static_cast<MapQuantity>(cmbMostrar->currentData().toInt());
    imgMapa->Show(&picture_, quantity);
    imgPerfil->Show(&picture_, quantity);
}

void AnalysisDialog::done(int result)
{
    // Closing stops a run; its worker ends on its own at its next step.
    shared_->cancel = true;
    QDialog::done(result);
}
