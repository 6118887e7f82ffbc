// zendrilo-calc: the design window's calculation for a batch of designs,
// from CSV to CSV. Each row gives what the window would show after its
// values were entered and "Calcular" pressed, or the message of its box.
#include "CsvBatch.h"
#include "OutputSink.h"
#include "BatchReports.h"
#include "Progress.h"
#include "ReplacedFile.h"

#include "core/NumberText.h"

#include "report/DesignReport.h"

#include <CLI/CLI.hpp>
#include <QDir>
#include <QGuiApplication>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* kProgram = "zendrilo-calc";

// The decimal symbol from the user's regional settings, as the windows take
// it; the C locale's is the point.
std::optional<std::string> regionalDecimal()
{
    if (!std::setlocale(LC_NUMERIC, ""))
        return std::nullopt;
    const std::lconv* conventions = std::localeconv();
    std::optional<std::string> decimal;
    if (conventions && conventions->decimal_point)
        decimal = conventions->decimal_point;
    std::setlocale(LC_NUMERIC, "C");
    return decimal;
}

int fail(const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
    return 2;
}

using FileCloser = int (*)(std::FILE*);

}  // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Calcula por lotes la resistencia de mallas de puesta a tierra en Zendrilo, con los mismos\n"
                 "textos y mensajes que la ventana de diseño.\n"
                 "Entrada: CSV con encabezado; columnas (en cualquier orden, sin distinguir mayúsculas):\n"
                 "  estratos, profundidad, largo, ancho, conductores_ancho, conductores_largo,\n"
                 "  rho1 a rho4, espesor1 a espesor3, dosis.\n"
                 "Sin columna, profundidad y dosis toman los textos iniciales de la ventana (0,6 y 7).\n"
                 "Salida: las columnas de entrada, luego bolsas, rho_eq, rho_eq_factor, resistencia y error.\n"
                 "Con --informe, un informe PDF por fila calculada; las columnas proyecto, cliente, ubicacion,\n"
                 "elaborado_por y fecha (hoy si falta) llenan su cuadro de títulos.\n"
                 "Con la columna corriente_malla (A), la verificación de seguridad IEEE Std 80-2013: columnas\n"
                 "opcionales tiempo_despeje (s, 0,5), rho_superficial, espesor_superficial, peso (50 o 70)\n"
                 "y diametro_conductor (mm, 10,5); agrega gpr, e_contacto_tolerable, e_paso_tolerable,\n"
                 "e_malla, e_paso y verificacion después de error.\n"
                 "Estado de salida: 0 si todas las filas se calcularon, 1 si alguna tiene error,\n"
                 "2 si la entrada, una opción o el encabezado no sirven.",
                 kProgram};
    app.get_formatter()->label("Usage", "Uso");
    app.get_formatter()->label("OPTIONS", "OPCIONES");
    app.get_formatter()->label("Options", "Opciones");
    app.get_formatter()->label("Positionals", "Argumentos");
    app.get_formatter()->label("REQUIRED", "OBLIGATORIO");
    app.get_formatter()->label("TEXT", "TEXTO");
    app.set_help_flag("-h,--help", "Muestra esta ayuda y termina");
    app.set_version_flag("--version", std::string(kProgram) + " " + ZENDRILO_VERSION, "Muestra la versión y termina");

    std::string inputPath;
    std::string outputPath = "-";
    std::optional<std::string> decimalOption;
    std::optional<std::string> groupOption;
    std::optional<std::string> separatorOption;
    app.add_option("entrada", inputPath, "Archivo CSV de diseños, o - para la entrada estándar")->required();
    app.add_option("-o,--output", outputPath, "Archivo CSV de resultados (por omisión, la salida estándar)");
    app.add_option("--decimal", decimalOption,
                   "Símbolo decimal de los números (por omisión, el de la configuración regional)");
    app.add_option("--group", groupOption,
                   "Símbolo de agrupación de miles (por omisión, el de la configuración regional)");
    app.add_option("--separator", separatorOption,
                   "Separador de campos del CSV (por omisión ';' si el símbolo decimal es ',' y ',' si no)");
    std::optional<std::string> reportFolder;
    bool replaceReports = false;
    app.add_option("--informe", reportFolder,
                   "Carpeta donde escribir un informe PDF por fila calculada (se crea si no existe)");
    app.add_flag("--reemplazar", replaceReports, "Reemplaza los informes que ya existen en la carpeta");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return fail(std::string(e.what()) + " (vea " + kProgram + " --help)");
    }

    const std::string decimal = decimalOption ? *decimalOption : core::ChooseDecimalSymbol(regionalDecimal());
    if (core::CountCharacters(decimal) != 1)
        return fail("--decimal: debe ser un solo carácter");
    if (groupOption && core::CountCharacters(*groupOption) > 1)
        return fail("--group: debe ser un carácter o nada");
    core::SetDecimalSymbol(decimal);
    if (groupOption)
        core::SetGroupSymbol(*groupOption);

    char separator = decimal == "," ? ';' : ',';
    if (separatorOption) {
        if (separatorOption->size() != 1 || (*separatorOption)[0] == '"' || (*separatorOption)[0] == '\n' ||
            (*separatorOption)[0] == '\r' || static_cast<unsigned char>((*separatorOption)[0]) >= 0x80)
            return fail("--separator: debe ser un solo carácter ASCII que no sea comillas ni fin de línea");
        separator = (*separatorOption)[0];
    }

    std::unique_ptr<std::FILE, FileCloser> inputFile(nullptr, std::fclose);
    std::FILE* input = stdin;
    if (inputPath != "-") {
        inputFile.reset(std::fopen(inputPath.c_str(), "rb"));
        if (!inputFile)
            return fail(inputPath + ": no se pudo abrir: " + std::strerror(errno));
        input = inputFile.get();
    }

    // Reading a file while replacing or appending to it would lose it.
    const std::optional<calc::FileIdentity> inputIdentity = calc::IdentityOfDescriptor(fileno(input));
    const std::optional<calc::FileIdentity> outputIdentity =
        outputPath == "-" ? calc::IdentityOfDescriptor(STDOUT_FILENO) : calc::IdentityOfPath(outputPath);
    if (inputIdentity && outputIdentity && *inputIdentity == *outputIdentity &&
        (outputPath != "-" || inputIdentity->regular))
        return fail(outputPath == "-" ? "la entrada y la salida estándar son el mismo archivo"
                                      : outputPath + ": es el mismo archivo que la entrada");

    const std::string outputName = outputPath == "-" ? "la salida estándar" : outputPath;
    std::unique_ptr<calc::ReplacedFile> outputFile;
    int outputFd = STDOUT_FILENO;
    if (outputPath != "-") {
        try {
            outputFile = std::make_unique<calc::ReplacedFile>(outputPath);
        } catch (const calc::OutputError& error) {
            return fail(error.what());
        }
        outputFd = outputFile->Descriptor();
    }
    // A closed pipe or a file-size limit is reported as a write error, not
    // by ending the process, so that what was written can be cleaned up.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);

    calc::BatchOptions options;
    options.separator = separator;
    options.inputName = inputPath == "-" ? "entrada estándar" : inputPath;
    calc::Progress progress(stderr);
    if (progress.Enabled())
        options.progress = [&progress](std::size_t rows, std::size_t errors, bool done) {
            progress.Update(rows, errors, done);
        };

    // Reports need the toolkit's fonts and painting, not a display; without
    // --informe the toolkit is not started at all.
    std::unique_ptr<QGuiApplication> toolkit;
    std::unique_ptr<calc::BatchReports> reports;
    if (reportFolder) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Standard error carries the program's own lines only; the toolkit's
        // notes about its environment are not for the user of a batch.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "%s: %s\n", kProgram, qPrintable(message));
        });
        toolkit = std::make_unique<QGuiApplication>(argc, argv);
        std::setlocale(LC_NUMERIC, "C");  // the toolkit takes the user's; the batch reads numbers itself
        const QString folder = QString::fromLocal8Bit(reportFolder->c_str());
        if (!QDir().mkpath(folder))
            return fail(*reportFolder + ": no se pudo crear la carpeta de informes");
        reports = std::make_unique<calc::BatchReports>(folder, replaceReports, ReportPageSize(QLocale::system()),
                                                       QStringLiteral("Zendrilo " ZENDRILO_VERSION));
        options.onCalculated = [&reports](std::size_t line, const calc::DesignRow& row, const calc::RowOutcome& outcome,
                                          const calc::SafetyRow* safety) {
            return reports->Write(line, row, outcome, safety);
        };
    }

    calc::BatchCounts counts;
    try {
        calc::FileSink sink(outputFd, outputName);
        counts = calc::RunBatch(input, sink, options);
        // Only a run that wrote every row replaces the output file.
        if (outputFile)
            outputFile->Commit();
    } catch (const calc::InputError& error) {
        progress.Clear();
        return fail(error.what());
    } catch (const calc::OutputError& error) {
        progress.Clear();
        return fail(error.what());
    }

    if (counts.errors > 0) {
        std::fprintf(stderr, "%s: %zu de %zu filas con error\n", kProgram, counts.errors, counts.rows);
        return 1;
    }
    return 0;
}
