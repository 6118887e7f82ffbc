/*
 * The constructor saves both current symbols before replacing them and the destructor puts them
 * back, so overlapping scopes must end in reverse order of creation.
 */
#pragma once
// Sets the process-wide number symbols for one test and restores them after.

#include "core/NumberText.h"

#include <string>

class SymbolScope {
public:
    SymbolScope(std::string decimal, std::string group)
        : savedDecimal_(core::DecimalSymbol()), savedGroup_(core::GroupSymbol())
    {
        core::SetDecimalSymbol(std::move(decimal));
        core::SetGroupSymbol(std::move(group));
    }
    ~SymbolScope()
    {
        core::SetDecimalSymbol(savedDecimal_);
        core::SetGroupSymbol(savedGroup_);
    }
    // A copy would restore the saved symbols a second time.
    SymbolScope(const SymbolScope&) = delete;
    SymbolScope& operator=(const SymbolScope&) = delete;

private:
    std::string savedDecimal_;
    std::string savedGroup_;
};
