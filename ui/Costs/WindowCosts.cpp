#include "Costs/WindowCosts.h"

#include "common/ZendriloSettings.h"

namespace {

const QString kKey = QStringLiteral("costos_unitarios");

}  // namespace

core::UnitCosts WindowCosts()
{
    // Damaged settings start the prices empty rather than stop the window.
    const std::string text = ZendriloSettings().value(kKey).toString().toStdString();
    return core::UnitCostsOfText(text).value_or(core::UnitCosts{});
}

void KeepWindowCosts(const core::UnitCosts& costs)
{
    ZendriloSettings().setValue(kKey, QString::fromStdString(core::UnitCostsText(costs)));
}
