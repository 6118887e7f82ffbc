/*
 * Prices the bill of materials, lays the priced lines out as a table and closes with a note on
 * what the list covers. Whether any line has a unit price is settled before the first row is
 * built. That one flag then picks the header, the cells of each row, the total, the column widths
 * and the note's wording, so these have to change together.
 */
#include "MaterialsSection.h"

#include "BillText.h"

#include <algorithm>

namespace {

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

void MaterialsSection(ReportComposer& c, const ReportMaterials& m, const core::NumberFormat& format)
{
    c.Heading(c.Numbered(QStringLiteral("Lista de materiales")));
    const core::PricedBill priced = core::PriceBill(m.bill, m.costs);
    // One priced line is enough for the four-column form; an empty bill gives false and so the
    // two-column one.
    const bool anyPrice = std::any_of(priced.lines.begin(), priced.lines.end(),
                                      [](const core::PricedLine& line) { return line.unitPrice.has_value(); });
    const QString currency = text(m.costs.currency);
    // The currency follows after a space; with none set, the figure stands alone without a
    // trailing space.
    const auto money = [&](double amount) {
        const QString figure = text(core::MoneyText(amount, format));
        return currency.isEmpty() ? figure : figure + QLatin1Char(' ') + currency;
    };
    std::vector<QStringList> rows;
    if (anyPrice)
        rows.push_back({QStringLiteral("Concepto"), QStringLiteral("Cantidad"), QStringLiteral("Precio unitario"),
                        QStringLiteral("Costo")});
    else
        rows.push_back({QStringLiteral("Concepto"), QStringLiteral("Cantidad")});
    for (const core::PricedLine& line : priced.lines) {
        QStringList row{text(core::MaterialConcept(line, m.bill, format)),
                        text(core::MaterialQuantity(line, format)) + QLatin1Char(' ') +
                            text(core::MaterialUnit(line.item))};
        // Adds two cells even for an unpriced line, to match the four-column header.
        if (anyPrice)
            row << (line.unitPrice ? money(*line.unitPrice) : QStringLiteral("sin precio")) << money(line.cost);
        rows.push_back(row);
    }
    if (anyPrice) {
        // The empty cells keep the total under the cost column.
        rows.push_back({QStringLiteral("Total"), QString(), QString(), money(priced.total)});
        // One share per column, adding up to 1: 0.46 + 3 × 0.18.
        c.Table(rows, {0.46, 0.18, 0.18, 0.18}, true);
    } else {
        c.Table(rows, {0.7, 0.3}, true);
    }
    QString note = QStringLiteral("Metal de la malla y sus barras; la zanja es el largo en planta de los conductores "
                                  "(un tramo tendido dos veces se cava una vez); las uniones son las soldadas, sin los "
                                  "extremos libres. El metal aparte y los cercos no entran en la lista.");
    if (!anyPrice)
        note += QStringLiteral(" El diseño no tiene costos unitarios: la lista va sin precios.");
    else if (priced.missing)
        note += QStringLiteral(" Las líneas sin precio cuentan como cero en el total.");
    c.Paragraph(note, true);
}
