#include "CommandLine.h"

#include "Errors.h"

#include "DesignEntry.h"
#include "SafetyEntries.h"
#include "Version.h"

#include <CLI/CLI.hpp>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

namespace calc {

namespace {

// An option's number in the run's symbols, or NaN for what is none: each
// option's range then refuses it with its own message.
double optionNumber(std::string_view text, const core::NumberFormat& format)
{
    try {
        return static_cast<double>(core::ParseReal(text, format));
    } catch (const core::Exception&) {
        return std::numeric_limits<double>::quiet_NaN();
    }
}

// The decimal and grouping symbols of the user's regional settings, each
// nothing when it cannot be read; the C locale's are the point and no
// grouping.
struct RegionalSymbols {
    std::optional<std::string> decimal;
    std::optional<std::string> group;
};

RegionalSymbols regionalSymbols()
{
    RegionalSymbols symbols;
    if (!std::setlocale(LC_NUMERIC, ""))
        return symbols;
    if (const std::lconv* conventions = std::localeconv()) {
        if (conventions->decimal_point)
            symbols.decimal = conventions->decimal_point;
        if (conventions->thousands_sep)
            symbols.group = conventions->thousands_sep;
    }
    std::setlocale(LC_NUMERIC, "C");
    return symbols;
}

// The lists the help names, from their tables.
std::string materials()
{
    std::string names;
    for (const core::ConductorMaterial& material : core::kConductorMaterials)
        names += (names.empty() ? "" : ", ") + std::string(material.name);
    return names;
}

std::string sizes()
{
    std::string names;
    for (const core::ConductorSize& size : core::kConductorSizes)
        names += (names.empty() ? "" : ", ") + std::string(size.name);
    return names;
}

std::string helpText()
{
    // The help is Spanish, so its defaults are written with the comma.
    const core::NumberFormat spanish{",", "."};
    const auto safetyDefault = [&](core::SafetyField field) { return core::DefaultSafetyText(field, spanish); };
    return "Calcula por lotes la resistencia de mallas de puesta a tierra en Zendrilo, con los mismos\n"
           "textos y mensajes que la ventana de diseño.\n"
           "Entrada: CSV con encabezado; columnas (en cualquier orden, sin distinguir mayúsculas):\n"
           "  estratos, profundidad, largo, ancho, conductores_ancho, conductores_largo,\n"
           "  rho1 a rho4, espesor1 a espesor3, dosis.\n"
           "Sin columna, profundidad y dosis toman los textos iniciales de la ventana (" +
           std::string(core::kStartDepthText) + " y " + std::string(core::kStartDoseText) +
           ").\n"
           "Un diseño guardado por la ventana (.zendrilo) es una fila, con su cuadro de títulos y su\n"
           "verificación de seguridad; varias entradas deben dar las mismas columnas.\n"
           "Salida: las columnas de entrada, luego bolsas, rho_eq, rho_eq_factor, resistencia y error.\n"
           "Con --informe, un informe PDF por fila calculada; las columnas proyecto, cliente, ubicacion,\n"
           "elaborado_por, fecha (hoy si falta), revisado_por, aprobado_por y revision (número y\n"
           "descripción) llenan su cuadro de títulos y sus firmas. Con --guardar-disenos,\n"
           "un diseño .zendrilo por fila calculada, que la ventana abre (con --analisis, con su análisis\n"
           "numérico, que la ventana muestra sin calcularlo de nuevo). Con --dxf, el plano de la malla\n"
           "de cada fila calculada en DXF (R12, metros a tamaño real), con sus barras si las tiene.\n"
           "Con la columna corriente_malla (A), la verificación de seguridad IEEE Std 80-2013: columnas\n"
           "opcionales tiempo_despeje (s, " +
           safetyDefault(core::SafetyField::FaultDuration) +
           "), rho_superficial, espesor_superficial, peso (50 o 70)\n"
           "y diametro_conductor (mm, " +
           safetyDefault(core::SafetyField::Conductor) +
           "); agrega gpr, gpr_sin_producto, e_contacto_tolerable,\n"
           "e_paso_tolerable, e_malla, e_paso y verificacion después de error, y conclusion al final.\n"
           "verificacion es la del método simplificado, sobre el terreno sin el producto (GPR sin\n"
           "producto, Em y Es); gpr usa la resistencia con el divisor del producto, dato del fabricante que\n"
           "ninguna verificación usa. conclusion es el resultado que rige: verificacion_numerica cuando la\n"
           "fila se analizó con --analisis, verificacion si no.\n"
           "El estudio de seguridad, con columnas opcionales: corriente_falla (3I0, A, en vez de\n"
           "corriente_malla; IG = Df · factor_division · 3I0), factor_division (1), relacion_xr (sin ella\n"
           "Df = 1), frecuencia (50 o 60), duracion_falla (s, la de tiempo_despeje), material_conductor (" +
           materials() +
           "; cobre_duro), seccion_conductor (" + sizes() +
           ", o mm²; la de diametro_conductor), temperatura_ambiente (°C, 40), temperatura_maxima (°C, la\n"
           "de fusión del material), barras (ninguna, esquinas, perimetro o todos), barras_cada (1),\n"
           "barras_largo (m, 3) y barras_diametro (mm, 16); agrega df, ig, seccion_minima,\n"
           "verificacion_conductor, barras_numero, lm y ls.\n"
           "Con --analisis, el análisis numérico de la malla y sus barras en el terreno por estratos (sin el\n"
           "producto) para las filas con corriente de malla: agrega rg_numerico, gpr_numerico, contacto_t1,\n"
           "contacto_max, contacto_max_x, contacto_max_y, paso_s1, paso_max, paso_max_x, paso_max_y y\n"
           "verificacion_numerica (x a lo ancho, y a lo largo hacia arriba, en m desde la esquina inferior\n"
           "izquierda del plano; rg_numerico con al menos tres cifras significativas).\n"
           "Con --costos, un CSV de costos unitarios (columnas concepto y precio; conceptos conductor por\n"
           "metro, zanja por metro, union por unión soldada, barra por barra, barra_metro por metro de\n"
           "barra y bolsa por bolsa del producto): agrega, tras las del análisis, longitud_conductor,\n"
           "uniones (cruces, uniones en T y esquinas), barras_metros y costo_total de cada fila calculada;\n"
           "con --materiales, sus líneas (entrada, fila, concepto, diametro_mm, cantidad, unidad, precio,\n"
           "costo) en otro CSV.\n"
           "Con --optimizar (y --costos), para cada fila con corriente de malla, la malla más barata en su\n"
           "rectángulo (o en la forma en L, T o U de la que salió el trazado de un archivo de diseño) cuyo\n"
           "análisis numérico cumple (contacto y paso máximos bajo los tolerables, menos\n"
           "--margen): de 2 conductores por lado al doble de los de la fila, con los espaciados ajustados\n"
           "hacia el borde (razón 1, 1,25, 1,5 o 2) y barras ninguna, en las esquinas, en el perímetro\n"
           "cada 1 a 3 cruces o en todos, de los largos de --barras-largos. Agrega, antes de los\n"
           "materiales, optimo_conductores_ancho, optimo_conductores_largo, optimo_razon, optimo_barras,\n"
           "optimo_barras_cada, optimo_barras_largo, optimo_dosis, optimo_costo, optimo_rg_numerico,\n"
           "optimo_contacto_max y optimo_paso_max; una fila sin malla que cumpla dice en error hasta\n"
           "dónde llegó la mejor. Con --resistencia-maxima, busca también la dosis del producto cuya\n"
           "resistencia con el producto no pasa de ella. Con --guardar-disenos, el archivo de diseño de\n"
           "cada fila guarda su óptimo y los costos unitarios.\n"
           "Con la columna trazado, un CSV de trazado (ruta desde la carpeta de la hoja) da la malla de la\n"
           "fila en vez de largo, ancho, conductores_ancho, conductores_largo, barras y barras_cada, que\n"
           "la fila deja vacíos: columnas tipo (conductor, barra o cerco), x1, y1, x2, y2, profundidad,\n"
           "largo, diametro (mm) y grupo (vacío o malla: unido a la malla; otro nombre: metal aparte),\n"
           "con los vacíos tomados de profundidad, barras_largo, diametro_conductor y barras_diametro de\n"
           "la fila. Agrega longitud_conductores, area y barras_numero después de resistencia y, con\n"
           "--analisis, tension_transferida_max, contacto_cerco_max, contacto_cerco_max_x y\n"
           "contacto_cerco_max_y del metal aparte. La verificación simplificada solo vale para trazados\n"
           "de una malla de separaciones iguales; si no, lo dice y rige el análisis numérico.\n"
           "trazado también puede ser un dibujo DXF (.dxf) por sus capas: CONDUCTORES o MALLA... los\n"
           "conductores, BARRAS las barras, CERCO las líneas de cerco de la malla, METAL-<nombre> y\n"
           "CERCO-<nombre> el metal aparte <nombre>; unidades de $INSUNITS (si falta, metros), la\n"
           "profundidad de z bajo 0 (si no, la de la fila) y el largo de las barras de barras_largo.\n"
           "Estado de salida: 0 si todas las filas se calcularon, 1 si alguna tiene error,\n"
           "2 si la entrada, una opción o el encabezado no sirven.";
}

// The parser's own messages in the program's language: what is wrong, and
// the option or argument it concerns.
std::string spanishParseError(const CLI::ParseError& error)
{
    const std::string what = error.what();
    const auto after = [&what](const std::string& marker) {
        const std::size_t at = what.find(marker);
        return at == std::string::npos ? what : what.substr(at + marker.size());
    };
    const auto before = [&what](const std::string& marker) {
        const std::size_t at = what.find(marker);
        return at == std::string::npos ? what : what.substr(0, at);
    };
    if (dynamic_cast<const CLI::ExtrasError*>(&error))
        return (what.find("arguments") != std::string::npos ? "argumentos no esperados: " : "argumento no esperado: ") +
               after(": ");
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error))
        return before(":") + ": falta su valor";
    if (dynamic_cast<const CLI::RequiredError*>(&error))
        return "falta el argumento obligatorio " + before(" is required");
    return "opción no válida: " + what;
}

bool usableSeparator(const std::string& separator)
{
    if (separator.size() != 1)
        return false;
    const char c = separator[0];
    return c != '"' && c != '\n' && c != '\r' && static_cast<unsigned char>(c) < 0x80;
}

}  // namespace

std::variant<CommandLine, int> ParseCommandLine(int argc, char** argv)
{
    CLI::App app{helpText(), kProgram};
    app.get_formatter()->label("Usage", "Uso");
    app.get_formatter()->label("OPTIONS", "OPCIONES");
    app.get_formatter()->label("Options", "Opciones");
    app.get_formatter()->label("Positionals", "Argumentos");
    app.get_formatter()->label("REQUIRED", "OBLIGATORIO");
    app.get_formatter()->label("TEXT", "TEXTO");
    app.option_defaults()->group("Opciones");
    app.set_help_flag("-h,--help", "Muestra esta ayuda y termina");
    app.set_version_flag("--version", std::string(kProgram) + " " + kZendriloVersion, "Muestra la versión y termina");

    CommandLine line;
    std::optional<std::string> decimalOption;
    std::optional<std::string> groupOption;
    std::optional<std::string> separatorOption;
    app.add_option("entradas", line.inputPaths,
                   "Archivos CSV de diseños (- para la entrada estándar) o diseños guardados (.zendrilo)");
    app.add_option("--terreno", line.soilReadings,
                   "Ajusta un modelo de terreno a las mediciones Wenner de este CSV (columnas a, resistencia o "
                   "rho_aparente, y opcionales profundidad_electrodo y recorrido) en vez de calcular diseños");
    app.add_option("-o,--output", line.outputPath, "Archivo CSV de resultados (por omisión, la salida estándar)");
    app.add_option("--decimal", decimalOption,
                   "Símbolo decimal de los números (por omisión, el de la configuración regional)");
    app.add_option("--group", groupOption,
                   "Símbolo de agrupación de miles (por omisión, el de la configuración regional)");
    app.add_option("--separator", separatorOption,
                   "Separador de campos del CSV (por omisión ';' si el símbolo decimal es ',' y ',' si no)");
    app.add_option("--informe", line.reportFolder,
                   "Carpeta donde escribir un informe PDF por fila calculada (se crea si no existe)");
    app.add_option("--guardar-disenos", line.designFolder,
                   "Carpeta donde guardar un diseño .zendrilo por fila calculada (se crea si no existe)");
    app.add_option("--dxf", line.dxfFolder,
                   "Carpeta donde escribir el plano de la malla en DXF por fila calculada (se crea si no existe)");
    bool analysis = false;
    std::optional<std::string> elementOption;
    std::optional<std::string> rasterOption;
    app.add_flag("--analisis", analysis,
                 "Agrega el análisis numérico de tensiones de contacto y de paso de cada fila con corriente de malla");
    app.add_option("--elemento", elementOption, "Con --analisis, el largo máximo de los elementos en metros (1)");
    app.add_option("--paso-malla", rasterOption, "Con --analisis, el paso del mapa de tensiones en metros (0,5)");
    app.add_option("--costos", line.costsPath,
                   "Archivo CSV de costos unitarios (concepto;precio): agrega a cada fila calculada su lista de "
                   "materiales y su costo");
    app.add_option("--materiales", line.materialsPath,
                   "Con --costos, archivo CSV donde escribir las líneas de materiales de cada fila calculada");
    bool optimise = false;
    std::optional<std::string> marginOption;
    std::optional<std::string> rodLengthsOption;
    app.add_flag("--optimizar", optimise,
                 "Con --costos, busca para cada fila con corriente de malla la malla más barata en su rectángulo "
                 "que cumple el análisis numérico");
    app.add_option("--margen", marginOption,
                   "Con --optimizar, el margen en % que debe quedar bajo las tensiones tolerables (0)");
    std::optional<std::string> resistanceOption;
    app.add_option("--resistencia-maxima", resistanceOption,
                   "Con --optimizar, la resistencia máxima con el producto en ohm: busca también la dosis");
    app.add_option("--barras-largos", rodLengthsOption,
                   "Con --optimizar, los largos de barra en metros que prueba, separados por ';' (3;6;9)");
    app.add_flag("--reemplazar", line.replaceReports,
                 "Reemplaza los informes, diseños y planos que ya existen en la carpeta");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return Fail(spanishParseError(e) + " (vea " + kProgram + " --help)");
    }

    if (line.soilReadings && !line.inputPaths.empty())
        return Fail("--terreno no admite entradas de diseños");
    if (line.soilReadings && line.costsPath)
        return Fail("--costos no sirve con --terreno");
    if (line.materialsPath && !line.costsPath)
        return Fail("--materiales necesita los costos unitarios de --costos");
    if (!line.soilReadings && line.inputPaths.empty())
        return Fail(std::string("falta el argumento obligatorio entradas (vea ") + kProgram + " --help)");

    // Each symbol from its option, or else from the regional settings, as
    // the windows take them.
    const RegionalSymbols regional = regionalSymbols();
    line.format.decimal = decimalOption ? *decimalOption : core::ChooseDecimalSymbol(regional.decimal);
    if (core::CountCharacters(line.format.decimal) != 1)
        return Fail("--decimal: debe ser un solo carácter");
    if (groupOption && core::CountCharacters(*groupOption) > 1)
        return Fail("--group: debe ser un carácter o nada");
    // Settings that cannot be read give no grouping rather than a guess.
    line.format.group = groupOption ? *groupOption : regional.group ? core::ChooseGroupSymbol(regional.group) : "";
    // "1.540,00" with both the same could be read two ways.
    if (line.format.group == line.format.decimal)
        return Fail("el símbolo decimal y el de agrupación de miles son el mismo carácter («" + line.format.decimal +
                    "»): indique otro con --decimal o --group");

    line.separator = line.format.decimal == "," ? ';' : ',';
    if (separatorOption) {
        if (!usableSeparator(*separatorOption))
            return Fail("--separator: debe ser un solo carácter ASCII que no sea comillas ni fin de línea");
        line.separator = (*separatorOption)[0];
    }
    if (analysis) {
        core::AnalysisSettings settings;
        const auto metres = [&line](const std::optional<std::string>& text, const char* option, double& value) {
            if (!text)
                return true;
            value = optionNumber(*text, line.format);
            if (!(value >= core::kShortestAnalysisLength && value <= core::kLongestAnalysisLength)) {
                Fail(std::string(option) + ": debe ser un número de metros entre 0" + line.format.decimal + "05 y 100");
                return false;
            }
            return true;
        };
        if (!metres(elementOption, "--elemento", settings.elementLength) ||
            !metres(rasterOption, "--paso-malla", settings.rasterStep))
            return 2;
        line.analysis = settings;
    } else if (elementOption || rasterOption) {
        return Fail(std::string(elementOption ? "--elemento" : "--paso-malla") + " solo sirve con --analisis");
    }
    if (optimise) {
        if (!line.costsPath)
            return Fail("--optimizar necesita los costos unitarios de --costos");
        OptimiseOptions o;
        if (line.analysis)
            o.settings = *line.analysis;
        if (marginOption) {
            const double margin = optionNumber(*marginOption, line.format);
            if (!(margin >= 0 && margin < 100))
                return Fail("--margen: debe ser un porcentaje de 0 a menos de 100");
            o.margin = margin / 100;
        }
        if (rodLengthsOption) {
            o.rodLengths.clear();
            std::string_view rest = *rodLengthsOption;
            while (true) {
                const std::size_t end = rest.find(';');
                const double length = optionNumber(rest.substr(0, end), line.format);
                if (!(length > 0 && length <= 100))
                    return Fail("--barras-largos: cada largo debe ser un número de metros mayor que 0 y hasta 100");
                o.rodLengths.push_back(length);
                if (end == std::string_view::npos)
                    break;
                rest.remove_prefix(end + 1);
            }
        }
        if (resistanceOption) {
            const double ohms = optionNumber(*resistanceOption, line.format);
            if (!(ohms > 0 && std::isfinite(ohms)))
                return Fail("--resistencia-maxima: debe ser un número de ohm mayor que 0");
            o.largestResistance = ohms;
        }
        line.optimise = o;
    } else if (marginOption || rodLengthsOption || resistanceOption) {
        return Fail(std::string(marginOption ? "--margen" : rodLengthsOption ? "--barras-largos" : "--resistencia-maxima") +
                    " solo sirve con --optimizar");
    }
    return line;
}

}  // namespace calc
