#pragma once
// The report's title block as a design keeps it, declared once: each
// text's key in a design file (also its column in a batch), its label in
// the dialog and the report, the dialog's control and the setting that
// keeps it between runs.

#include <array>
#include <cstddef>
#include <string_view>

namespace core {

enum class TitleField { Proyecto, Cliente, Ubicacion, ElaboradoPor, RevisadoPor, AprobadoPor, Revision };
inline constexpr std::size_t kTitleFieldCount = 7;

struct TitleFieldInfo {
    TitleField id;
    std::string_view key;      // the design file's key and the batch's column
    std::string_view label;    // the dialog's and the report's label
    std::string_view control;  // the dialog's control
    std::string_view setting;  // kept between runs under this key
    // In the title block atop every page; the others sign the first page.
    bool everyPage = true;
};

inline constexpr std::array<TitleFieldInfo, kTitleFieldCount> kTitleFields{{
    {TitleField::Proyecto, "proyecto", "Proyecto", "edtProyecto", "informe/proyecto"},
    {TitleField::Cliente, "cliente", "Cliente", "edtCliente", "informe/cliente"},
    {TitleField::Ubicacion, "ubicacion", "Ubicación", "edtUbicacion", "informe/ubicacion"},
    {TitleField::ElaboradoPor, "elaborado_por", "Elaborado por", "edtElaboradoPor", "informe/elaboradoPor"},
    {TitleField::RevisadoPor, "revisado_por", "Revisado por", "edtRevisadoPor", "informe/revisadoPor", false},
    {TitleField::AprobadoPor, "aprobado_por", "Aprobado por", "edtAprobadoPor", "informe/aprobadoPor", false},
    // The revision's number and what it changed: "B: emitido para construcción".
    {TitleField::Revision, "revision", "Revisión", "edtRevision", "informe/revision"},
}};

}  // namespace core
