#include "TitleBlock.h"

#include "DesignReport.h"
#include "TextBlock.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

// One function measures and draws, so both agree.
qreal layOut(QPainter* painter, QPaintDevice& device, const ReportFonts& fonts, qreal width, qreal height,
             const ReportInput& input, int page, int pages)
{
    const qreal pad = MmOn(device, 1.5);
    const qreal half = width / 2;
    const qreal labelWidth = MmOn(device, 27);
    if (painter) {
        painter->fillRect(QRectF(0, 0, width, height), kReportHeaderFill);
        painter->setPen(QPen(kReportRule, MmOn(device, 0.3)));
        painter->drawRect(QRectF(0, 0, width, height));
    }
    const TextBlock name(kReportTitle, fonts.title, &device, width - 2 * pad);
    qreal y = pad + name.Height() + pad;
    if (painter) {
        name.Draw(*painter, QPointF(pad, pad));
        const TextBlock product(QStringLiteral("Producto Zendrilo"), fonts.bold, &device, width - 2 * pad,
                                Qt::AlignRight);
        product.Draw(*painter, QPointF(pad, pad + (name.Height() - product.Height()) / 2));
        painter->drawLine(QPointF(0, y - pad / 2), QPointF(width, y - pad / 2));
    }
    const QString pageText =
        pages > 0 ? QStringLiteral("Página %1 de %2").arg(page).arg(pages) : QStringLiteral("Página 999 de 999");
    std::vector<std::pair<QString, QString>> cells;
    for (const core::TitleFieldInfo& field : core::kTitleFields) {
        if (!field.everyPage)
            continue;
        cells.emplace_back(QString::fromUtf8(field.label.data(), static_cast<qsizetype>(field.label.size())),
                           input.title[field.id]);
        if (field.id == core::TitleField::ElaboradoPor)
            cells.emplace_back(QStringLiteral("Fecha"), input.title.fecha);
    }
    cells.emplace_back(QStringLiteral("Programa"), input.programVersion + QStringLiteral("    ") + pageText);
    const int rows = static_cast<int>(cells.size() + 1) / 2;
    for (int row = 0; row < rows; ++row) {
        qreal rowHeight = 0;
        for (int column = 0; column < 2 && row * 2 + column < static_cast<int>(cells.size()); ++column) {
            const auto& [label, value] = cells[static_cast<std::size_t>(row * 2 + column)];
            const qreal x = column * half + pad;
            const TextBlock labelText(label + QLatin1Char(':'), fonts.bold, &device, labelWidth);
            const TextBlock valueText(value, fonts.body, &device, half - labelWidth - 2 * pad);
            if (painter) {
                labelText.Draw(*painter, QPointF(x, y));
                valueText.Draw(*painter, QPointF(x + labelWidth, y));
            }
            rowHeight = std::max({rowHeight, labelText.Height(), valueText.Height()});
        }
        y += rowHeight + pad;
    }
    return y + pad;
}

}  // namespace

qreal LayTitleBlock(QPainter* painter, QPaintDevice& device, const ReportFonts& fonts, qreal width,
                    const ReportInput& input, int page, int pages)
{
    // Measured at the widest page number, whatever the page.
    const qreal height = layOut(nullptr, device, fonts, width, 0, input, page, 0);
    if (painter) {
        painter->save();
        layOut(painter, device, fonts, width, height, input, page, pages);
        painter->restore();
    }
    return height;
}

QString& ReportTitleBlock::operator[](core::TitleField field)
{
    switch (field) {
        case core::TitleField::Proyecto: return proyecto;
        case core::TitleField::Cliente: return cliente;
        case core::TitleField::Ubicacion: return ubicacion;
        case core::TitleField::ElaboradoPor: return elaboradoPor;
        case core::TitleField::RevisadoPor: return revisadoPor;
        case core::TitleField::AprobadoPor: return aprobadoPor;
        case core::TitleField::Revision: break;
    }
    return revision;
}

const QString& ReportTitleBlock::operator[](core::TitleField field) const
{
    return const_cast<ReportTitleBlock&>(*this)[field];
}
