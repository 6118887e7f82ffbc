#pragma once
// Sets the process-wide number symbols for one test and restores them after.

#include "NumberText.h"

#include <string>

class SymbolScope {
public:
    SymbolScope(std::string decimal, std::string group)
        : savedDecimal_(DecimalSymbol()), savedGroup_(GroupSymbol())
    {
        SetDecimalSymbol(std::move(decimal));
        SetGroupSymbol(std::move(group));
    }
    ~SymbolScope()
    {
        SetDecimalSymbol(savedDecimal_);
        SetGroupSymbol(savedGroup_);
    }
    SymbolScope(const SymbolScope&) = delete;
    SymbolScope& operator=(const SymbolScope&) = delete;

private:
    std::string savedDecimal_;
    std::string savedGroup_;
};
