#pragma once
// The design window's fields as the texts the core calculation reads and writes.

#include "Calculation.h"

class TfrmPrincipal;
class QLineEdit;

class DesignFieldTexts : public DesignTexts {
public:
    explicit DesignFieldTexts(const TfrmPrincipal& window) : window_(window) {}
    std::string Text(DesignField field) const override;
    void SetText(DesignField field, const std::string& text) override;

private:
    QLineEdit* edit(DesignField field) const;
    const TfrmPrincipal& window_;
};
