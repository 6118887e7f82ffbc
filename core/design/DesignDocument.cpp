#include "DesignDocument.h"

namespace core {

namespace {

template <typename Texts>
auto& inputText(Texts& t, InputField field)
{
    switch (field) {
        case InputField::Profundidad: return t.profundidad;
        case InputField::Largo: return t.largo;
        case InputField::NConductorLargo: return t.nConductorLargo;
        case InputField::Ancho: return t.ancho;
        case InputField::NConductorAncho: return t.nConductorAncho;
        case InputField::NEstratos: return t.nEstratos;
        case InputField::Rho1:
        case InputField::Rho2:
        case InputField::Rho3:
        case InputField::Rho4:
            return t.rho[static_cast<std::size_t>(field) - static_cast<std::size_t>(InputField::Rho1)];
        case InputField::Espesor1:
        case InputField::Espesor2:
        case InputField::Espesor3:
            return t.espesor[static_cast<std::size_t>(field) - static_cast<std::size_t>(InputField::Espesor1)];
        case InputField::Dosis: break;
    }
    return t.dosis;
}

}  // namespace

std::string& DesignInputTexts::operator[](InputField field) { return inputText(*this, field); }
const std::string& DesignInputTexts::operator[](InputField field) const { return inputText(*this, field); }

std::string& DesignTitleBlock::operator[](TitleField field)
{
    switch (field) {
        case TitleField::Proyecto: return proyecto;
        case TitleField::Cliente: return cliente;
        case TitleField::Ubicacion: return ubicacion;
        case TitleField::ElaboradoPor: return elaboradoPor;
        case TitleField::RevisadoPor: return revisadoPor;
        case TitleField::AprobadoPor: return aprobadoPor;
        case TitleField::Revision: break;
    }
    return revision;
}

const std::string& DesignTitleBlock::operator[](TitleField field) const
{
    return const_cast<DesignTitleBlock&>(*this)[field];
}

}  // namespace core
