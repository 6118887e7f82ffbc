#include "BatchColumns.h"

namespace calc {

namespace {

struct ColumnInfo {
    std::string_view name;
    bool required;
};

constexpr ColumnInfo kColumns[kColumnCount] = {
    {"profundidad", false},
    {"largo", true},
    {"conductores_largo", true},
    {"ancho", true},
    {"conductores_ancho", true},
    {"estratos", true},
    {"rho1", true},
    {"rho2", true},
    {"rho3", false},
    {"rho4", false},
    {"espesor1", true},
    {"espesor2", false},
    {"espesor3", false},
    {"dosis", false},
    {"proyecto", false},
    {"cliente", false},
    {"ubicacion", false},
    {"elaborado_por", false},
    {"fecha", false},
    {"corriente_malla", false},
    {"tiempo_despeje", false},
    {"rho_superficial", false},
    {"espesor_superficial", false},
    {"peso", false},
    {"diametro_conductor", false},
};

}  // namespace

std::string_view ColumnName(Column column) { return kColumns[static_cast<std::size_t>(column)].name; }
bool ColumnRequired(Column column) { return kColumns[static_cast<std::size_t>(column)].required; }

}  // namespace calc
