#include "Costs/WindowCosts.h"

#include <QSettings>

namespace {

QSettings settings() { return QSettings(QStringLiteral("Zendrilo"), QStringLiteral("Zendrilo")); }
const QString kKey = QStringLiteral("costos_unitarios");

}  // namespace

core::UnitCosts WindowCosts()
{
    // Damaged settings start the prices empty rather than stop the window.
    const std::string text = settings().value(kKey).toString().toStdString();
    return core::UnitCostsOfText(text).value_or(core::UnitCosts{});
}

void KeepWindowCosts(const core::UnitCosts& costs)
{
    settings().setValue(kKey, QString::fromStdString(core::UnitCostsText(costs)));
}
