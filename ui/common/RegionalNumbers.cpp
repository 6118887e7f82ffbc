#include "common/RegionalNumbers.h"

#include <QLocale>

namespace {

core::NumberFormat& regional()
{
    static core::NumberFormat format;
    return format;
}

}  // namespace

const core::NumberFormat& RegionalFormat() { return regional(); }

void SetRegionalFormat(core::NumberFormat format) { regional() = std::move(format); }

void ReadRegionalSymbols()
{
    const QLocale system = QLocale::system();
    SetRegionalFormat({core::ChooseDecimalSymbol(system.decimalPoint().toStdString()),
                       core::ChooseGroupSymbol(system.groupSeparator().toStdString())});
}

long double ParseReal(std::string_view text) { return core::ParseReal(text, regional()); }

std::int32_t ParseInteger(std::string_view text) { return core::ParseInteger(text); }

