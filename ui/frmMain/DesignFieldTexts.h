#pragma once
// The design window's fields as the texts the core calculation reads and writes.

#include "Calculation.h"

class TfrmPrincipal;

class DesignFieldTexts : public core::DesignTexts {
public:
    explicit DesignFieldTexts(TfrmPrincipal& window) : window_(window) {}
    std::string Text(core::DesignField field) const override;
    void SetText(core::DesignField field, const std::string& text) override;

private:
    TfrmPrincipal& window_;
};
