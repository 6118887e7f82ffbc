/*
 * Shows a table of unit prices beside a bill of materials and prices the bill again at each edit
 * of a price or of the currency. The constructor fills the price table from the costs it is given;
 * from then on the cells themselves hold the typed state. showBill reads them through TypedCosts,
 * has core::PriceBill do the sums and rebuilds the bill's rows and the total. priceOf and rowLabel
 * share one numbering of the rows, which ties a cell to its place in core::UnitCosts. The accepted
 * costs change only in btnAceptarClick, so cancelling leaves Costs() returning what the dialog was
 * opened with.
 */
#include "Costs/MaterialsDialog.h"

#include "BillText.h"
#include "common/BoxTexts.h"
#include "common/MessageBoxes.h"
#include "common/RegionalNumbers.h"
#include "common/ScreenFit.h"
#include "Errors.h"
#include "LayoutElements.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The price table lists the conductor sizes first and the other concepts after them. With 5 sizes,
// for instance, rows 0 to 4 would be sizes and row 7 would be concept 7 - 5 = 2.
constexpr int kSizeRows = static_cast<int>(core::kConductorSizes.size());
constexpr int kPriceRows = kSizeRows + static_cast<int>(core::kUnitCostConcepts.size());

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

// A price as typed: none when empty; throws Exception when no price.
std::optional<double> typedPrice(const QString& typed)
{
    const std::string trimmed = typed.trimmed().toStdString();
    // An empty cell is a valid answer, distinct from a typed 0: the bill shows "sin precio" for
    // the first and a zero amount for the second.
    if (trimmed.empty())
        return std::nullopt;
    const double price = static_cast<double>(ParseReal(trimmed));
    // Written as a negated >= so that NaN, which fails every comparison, is refused along with
    // negatives; infinity needs its own test. The exception's text is not shown, as both callers
    // catch it and give their own message.
    if (!(price >= 0) || !std::isfinite(price))
        throw core::Exception("negative");
    return price;
}

}  // namespace

// Returns a reference into the costs passed, so the same function serves for reading a price and
// for setting it. The reference lives no longer than that object, and the row must be from 0 to
// kPriceRows - 1, as nothing here checks it.
std::optional<double>& MaterialsDialog::priceOf(core::UnitCosts& costs, int row)
{
    if (row < kSizeRows)
        return costs.conductorBySize[static_cast<std::size_t>(row)];
    // Each concept's entry holds a pointer to a member of UnitCosts, so a concept added to the
    // list gets its row, label and price without a change here.
    return costs.*core::kUnitCostConcepts[static_cast<std::size_t>(row - kSizeRows)].price;
}

// Must split the rows just as priceOf does, or a label would stand beside another row's price. The
// message about a bad price names its row with this text too.
QString MaterialsDialog::rowLabel(int row)
{
    if (row < kSizeRows)
        return QStringLiteral("Conductor %1 (por m)")
            .arg(QString::fromUtf8(core::kConductorSizes[static_cast<std::size_t>(row)].label));
    return QString::fromUtf8(core::kUnitCostConcepts[static_cast<std::size_t>(row - kSizeRows)].label);
}

MaterialsDialog::MaterialsDialog(core::BillOfMaterials bill, const core::UnitCosts& costs, core::NumberFormat format,
                                 QWidget* parent)
    : QDialog(parent), bill_(std::move(bill)), format_(std::move(format)), costs_(costs)
{
    setObjectName(QStringLiteral("MaterialsDialog"));
    setWindowTitle(QStringLiteral("Lista de materiales"));
    edtMoneda = new QLineEdit(text(costs.currency), this);
    edtMoneda->setObjectName(QStringLiteral("edtMoneda"));
    edtMoneda->setMaxLength(20);
    edtMoneda->setAccessibleName(QStringLiteral("Moneda"));
    tblCostos = new QTableWidget(kPriceRows, 1, this);
    tblCostos->setObjectName(QStringLiteral("tblCostos"));
    tblCostos->setAccessibleName(QStringLiteral("Costos unitarios"));
    tblCostos->setHorizontalHeaderLabels({QStringLiteral("Precio")});
    // A copy, because priceOf needs costs it may change and the parameter is const.
    core::UnitCosts shown = costs;
    for (int row = 0; row < kPriceRows; ++row) {
        tblCostos->setVerticalHeaderItem(row, new QTableWidgetItem(rowLabel(row)));
        const std::optional<double>& price = priceOf(shown, row);
        // Written with the exact text rather than as rounded money, since this cell is read back
        // as the price.
        auto* item = new QTableWidgetItem(price ? text(core::ExactText(*price, format_))
                                                : QString());
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tblCostos->setItem(row, 0, item);
    }
    tblCostos->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tblCostos->setMinimumWidth(380);
    tblMateriales = new QTableWidget(0, 5, this);
    tblMateriales->setObjectName(QStringLiteral("tblMateriales"));
    tblMateriales->setAccessibleName(QStringLiteral("Materiales de la malla"));
    tblMateriales->setHorizontalHeaderLabels({QStringLiteral("Concepto"), QStringLiteral("Cantidad"),
                                              QStringLiteral("Unidad"), QStringLiteral("Precio unitario"),
                                              QStringLiteral("Costo")});
    tblMateriales->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblMateriales->verticalHeader()->hide();
    tblMateriales->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tblMateriales->horizontalHeader()->setStretchLastSection(true);
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setWordWrap(true);
    lblTotal->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    btnAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));

    auto* currency = new QFormLayout;
    auto* currencyLabel = new QLabel(QStringLiteral("&Moneda:"), this);
    currencyLabel->setBuddy(edtMoneda);
    currency->addRow(currencyLabel, edtMoneda);
    auto* left = new QVBoxLayout;
    left->addLayout(currency);
    auto* costsLabel = new QLabel(QStringLiteral("&Costos unitarios (vacío: sin precio, cuenta como cero):"), this);
    costsLabel->setBuddy(tblCostos);
    costsLabel->setWordWrap(true);
    left->addWidget(costsLabel);
    left->addWidget(tblCostos, 1);
    auto* right = new QVBoxLayout;
    auto* billLabel = new QLabel(QStringLiteral("Materiales de la malla:"), this);
    billLabel->setBuddy(tblMateriales);
    right->addWidget(billLabel);
    right->addWidget(tblMateriales, 1);
    right->addWidget(lblTotal);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 2);
    columns->addLayout(right, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnAceptar);
    buttons->addWidget(btnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    setTabOrder(edtMoneda, tblCostos);
    setTabOrder(tblCostos, tblMateriales);
    setTabOrder(tblMateriales, btnAceptar);
    setTabOrder(btnAceptar, btnCancelar);

    // Connected only once every row has its item: filling the cells also emits itemChanged, and
    // showBill reads all the rows, including those that would still be null. showBill never writes
    // to tblCostos, so it does not set itself off again.
    connect(edtMoneda, &QLineEdit::textChanged, this, [this] { showBill(); });
    connect(tblCostos, &QTableWidget::itemChanged, this, [this] { showBill(); });
    connect(btnAceptar, &QPushButton::clicked, this, [this] { btnAceptarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    showBill();
    ResizeWithinScreen(this, QSize(1100, 620));
}

// All or nothing: one cell that is no price makes the whole result empty, whatever the other rows
// hold. Empty cells do not count as bad; they come back as rows without a price.
std::optional<core::UnitCosts> MaterialsDialog::TypedCosts() const
{
    core::UnitCosts costs;
    costs.currency = edtMoneda->text().trimmed().toStdString();
    try {
        for (int row = 0; row < kPriceRows; ++row)
            priceOf(costs, row) = typedPrice(tblCostos->item(row, 0)->text());
    } catch (const core::Exception&) {
        return std::nullopt;
    }
    return costs;
}

void MaterialsDialog::showBill()
{
    const std::optional<core::UnitCosts> typed = TypedCosts();
    // While a cell is unreadable, the whole bill goes back to costs_, the prices last accepted or
    // given at the start, and not just the line concerned. Half-typed figures thus never mix with
    // old ones.
    const core::PricedBill priced = core::PriceBill(bill_, typed.value_or(costs_));
    const QString currency = edtMoneda->text().trimmed();
    // The currency comes from the box even when the prices fall back to costs_. Left empty, it
    // adds no trailing space after the figure.
    const auto money = [&](double amount) {
        const QString figure = text(core::MoneyText(amount, format_));
        return currency.isEmpty() ? figure : figure + QLatin1Char(' ') + currency;
    };
    tblMateriales->setRowCount(0);
    for (const core::PricedLine& line : priced.lines) {
        const int row = tblMateriales->rowCount();
        tblMateriales->insertRow(row);
        const QString cells[] = {text(core::MaterialConcept(line, bill_, format_)),
                                 text(core::MaterialQuantity(line, format_)), text(core::MaterialUnit(line.item)),
                                 line.unitPrice ? money(*line.unitPrice) : QStringLiteral("sin precio"),
                                 money(line.cost)};
        for (int column = 0; column < 5; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // Columns 0 and 2 are words, the concept and the unit, and keep the default alignment;
            // the quantities and amounts line up on the right.
            if (column != 0 && column != 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tblMateriales->setItem(row, column, item);
        }
    }
    QString total = QStringLiteral("Costo total: %1").arg(money(priced.total));
    // The bad price takes precedence over the note on unpriced lines, because the total shown then
    // belongs to other prices than those on the screen.
    if (!typed)
        total = QStringLiteral("Hay un precio que no es un número mayor o igual que cero; el total es el de los "
                               "precios anteriores. ") +
                total;
    else if (priced.missing)
        total += QStringLiteral(" (hay líneas sin precio, que cuentan como cero)");
    lblTotal->setText(total);
}

void MaterialsDialog::btnAceptarClick()
{
    // Goes through the rows again one by one because TypedCosts does not tell which one failed.
    // The first bad row is named in the box and gets the focus, and the dialog stays open with
    // costs_ untouched.
    for (int row = 0; row < kPriceRows; ++row) {
        try {
            typedPrice(tblCostos->item(row, 0)->text());
        } catch (const core::Exception&) {
            Boxes().ShowMessage(box::kBadUnitPrice.Text().arg(rowLabel(row)));
            tblCostos->setCurrentCell(row, 0);
            tblCostos->setFocus();
            return;
        }
    }
    // Every row has just been parsed without an exception, so TypedCosts has a value here. It is
    // stored before accept() so that the caller finds the new prices in Costs() when the dialog
    // ends.
    costs_ = *TypedCosts();
    accept();
}
