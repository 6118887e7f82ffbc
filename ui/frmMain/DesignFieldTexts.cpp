#include "frmMain/DesignFieldTexts.h"

#include "frmMain/TfrmPrincipal.h"

#include <QLineEdit>

std::string DesignFieldTexts::Text(core::DesignField field) const { return window_.FieldEdit(field)->text().toStdString(); }

void DesignFieldTexts::SetText(core::DesignField field, const std::string& text)
{
    window_.FieldEdit(field)->setText(QString::fromStdString(text));
}
