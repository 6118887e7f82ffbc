#include "frmMain/DesignFieldTexts.h"

#include "frmMain/TfrmPrincipal.h"

#include <QLineEdit>

QLineEdit* DesignFieldTexts::edit(core::DesignField field) const
{
    TfrmPrincipal& w = window_;
    switch (field) {
        case core::DesignField::NEstratos: return w.edtNEstratos;
        case core::DesignField::Largo: return w.edtLargo;
        case core::DesignField::Ancho: return w.edtAncho;
        case core::DesignField::Profundidad: return w.edtProfundidad;
        case core::DesignField::NConductorAncho: return w.edtNConductorAncho;
        case core::DesignField::NConductorLargo: return w.edtNConductorLargo;
        case core::DesignField::Espesor1: return w.edtEspesor1;
        case core::DesignField::Espesor2: return w.edtEspesor2;
        case core::DesignField::Espesor3: return w.edtEspesor3;
        case core::DesignField::Dosis: return w.edtDosis;
        case core::DesignField::Bolsas: return w.edtBolsas;
        case core::DesignField::RhoEq: return w.edtRhoEq;
        case core::DesignField::RhoEqFactorR: return w.edtRhoEq_FactorR;
        case core::DesignField::ResistenciaMalla: return w.edtResistenciaMalla;
    }
    return nullptr;
}

std::string DesignFieldTexts::Text(core::DesignField field) const { return edit(field)->text().toStdString(); }

void DesignFieldTexts::SetText(core::DesignField field, const std::string& text)
{
    edit(field)->setText(QString::fromStdString(text));
}
