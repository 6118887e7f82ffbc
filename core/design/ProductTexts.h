#pragma once
// Fixed texts the windows show and the report repeats word for word.

#include <cstddef>
#include <iterator>
#include <span>

namespace core {

inline constexpr const char* kConductorNote =
    "El diseño de la malla considera cable de Cu desnudo, entre 2/0 y 4/0 AWG";
inline constexpr const char* kDensityNote =
    "Densidad del aditivo Zendrilco mezclado con agua, y convertido en mortero tipo construcción es de 1,485 t/m3, "
    "aprox.";
// The grid view's note, line by line as its memo shows it.
inline constexpr const char* kGridNoteLines[] = {
    "Nota: El valor de resistencia de la malla en terreno, es funcion  de  la",
    "          idoneidad de la información usada en el diseño y la calidad del",
    "          montaje de la malla",
};

// The two contacts of the grid view (fictional: reserved example domains
// and a numbering range kept for fiction).
struct Contact {
    const char* caption;
    const char* name;
    const char* lines[4];  // empty strings after the last line

    // The lines given, without the empty ones after them.
    constexpr std::span<const char* const> Lines() const
    {
        std::size_t count = 0;
        while (count < std::size(lines) && *lines[count])
            ++count;
        return {lines, count};
    }
};
inline constexpr Contact kTechnicalContact{
    "Contacto Técnico",
    "Ing. Tomás Rivera Soto",
    {"Jefe de Soporte Técnico", "Fono: +56 2 2555 0142", "E-mail: soporte@zendrilo.example", ""},
};
inline constexpr Contact kCommercialContact{
    "Contacto Comercial",
    "Sra. Elena Fuentes Paz",
    {"Gerente Comercial", "Celular : +56 9 5555 0187", "E-mail: ventas@zendrilo.example",
     "Pagina WEB : www.zendrilo.example"},
};

}  // namespace core
