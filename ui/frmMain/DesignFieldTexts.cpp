#include "DesignFieldTexts.h"

#include "TfrmPrincipal.h"

#include <QLineEdit>

QLineEdit* DesignFieldTexts::edit(DesignField field) const
{
    const TfrmPrincipal& w = window_;
    switch (field) {
    case DesignField::NEstratos: return w.edtNEstratos;
    case DesignField::Largo: return w.edtLargo;
    case DesignField::Ancho: return w.edtAncho;
    case DesignField::Profundidad: return w.edtProfundidad;
    case DesignField::NConductorAncho: return w.edtNConductorAncho;
    case DesignField::NConductorLargo: return w.edtNConductorLargo;
    case DesignField::Espesor1: return w.edtEspesor1;
    case DesignField::Espesor2: return w.edtEspesor2;
    case DesignField::Espesor3: return w.edtEspesor3;
    case DesignField::Dosis: return w.edtDosis;
    case DesignField::Bolsas: return w.edtBolsas;
    case DesignField::RhoEq: return w.edtRhoEq;
    case DesignField::RhoEqFactorR: return w.edtRhoEq_FactorR;
    case DesignField::ResistenciaMalla: return w.edtResistenciaMalla;
    }
    return nullptr;
}

std::string DesignFieldTexts::Text(DesignField field) const
{
    return edit(field)->text().toStdString();
}

void DesignFieldTexts::SetText(DesignField field, const std::string& text)
{
    edit(field)->setText(QString::fromStdString(text));
}
