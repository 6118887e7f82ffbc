#include "DesignReport.h"

#include <QMarginsF>
#include <QPagedPaintDevice>

#include <algorithm>
#include <array>

void SetReportPage(QPagedPaintDevice& device, const QPageSize& pageSize)
{
    device.setPageSize(pageSize);
    device.setPageMargins(QMarginsF(18, 15, 18, 15), QPageLayout::Millimeter);
}

QPageSize ReportPageSize(const QLocale& locale)
{
    // Territories whose offices use US Letter paper.
    static constexpr std::array kLetterTerritories{
        QLocale::UnitedStates, QLocale::Canada,    QLocale::Mexico,      QLocale::Chile,
        QLocale::Colombia,     QLocale::Venezuela, QLocale::Philippines, QLocale::Guatemala,
        QLocale::ElSalvador,   QLocale::Honduras,  QLocale::Nicaragua,   QLocale::CostaRica,
        QLocale::Panama,       QLocale::Belize,    QLocale::PuertoRico,  QLocale::DominicanRepublic,
    };
    const bool letter =
        std::find(kLetterTerritories.begin(), kLetterTerritories.end(), locale.territory()) != kLetterTerritories.end();
    return QPageSize(letter ? QPageSize::Letter : QPageSize::A4);
}
