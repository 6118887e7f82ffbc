// zendrilo-calc end to end on random spreadsheets: odd number texts
// (grouping, exponents, signs, huge, tiny, no numbers, other scripts'
// digits), missing and extra cells, long and odd title and safety texts,
// through -o, --informe, --guardar-disenos and --dxf; every saved design is
// read back and must give its row's results, and every DXF plan must keep
// its pairs of lines (a group code, then its value) whatever the texts. It
// fails on an abort or a signal, a sanitizer's report, a status outside 0
// to 2, a design that reads back otherwise, or a broken plan. The kept sheets (tests/fuzz/corpus/calc_sheets) run first,
// then random ones until the time is up; a failing sheet is kept in the
// artifacts folder with the seed that made it.
//   calc_sheet_fuzz ZENDRILO_CALC CORPUS WORK SECONDS
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What the run covered, for its summary.
int designsReadBack = 0;
int layoutDesigns = 0;  // of which with their own layout
int plansChecked = 0;
int sheetsCalculated = 0;

std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Runs the program; its status, or -1 when it did not exit by itself.
int runCalc(const std::string& calc, const std::string& arguments, const fs::path& err)
{
    const std::string command = "LC_ALL=C.UTF-8 " + calc + " " + arguments + " >/dev/null 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Records of a CSV text (quotes doubled inside quoted fields).
std::vector<std::vector<std::string>> parseCsv(const std::string& text, char separator)
{
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == separator) {
            record.push_back(std::move(field));
            field.clear();
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            record.push_back(std::move(field));
            field.clear();
            records.push_back(std::move(record));
            record.clear();
        } else {
            field += c;
        }
    }
    if (!field.empty() || !record.empty()) {
        record.push_back(std::move(field));
        records.push_back(std::move(record));
    }
    return records;
}

// The four results of each record by the line its record starts on: what
// the design saved from it must give again.
std::map<int, std::vector<std::string>> resultsByLine(const std::string& csv, char separator,
                                                      const std::vector<int>& recordLines)
{
    const auto records = parseCsv(csv, separator);
    std::map<int, std::vector<std::string>> results;
    if (records.empty())
        return results;
    std::vector<std::size_t> at;
    for (const char* name : {"bolsas", "rho_eq", "rho_eq_factor", "resistencia"}) {
        for (std::size_t i = 0; i < records[0].size(); ++i) {
            if (records[0][i] == name)
                at.push_back(i);
        }
    }
    for (std::size_t r = 1; r < records.size() && r - 1 < recordLines.size(); ++r) {
        std::vector<std::string> values;
        for (std::size_t i : at)
            values.push_back(i < records[r].size() ? records[r][i] : "?");
        results[recordLines[r - 1]] = values;
    }
    return results;
}

struct Sheet {
    std::string text;
    bool comma = true;            // decimal comma (separator ';'), else point (',')
    std::vector<int> recordLines;  // the line each data record starts on
};

// A random sheet: mostly designs that calculate, with odd texts mixed in.
class SheetMaker {
public:
    explicit SheetMaker(unsigned seed) : random_(seed) {}

    Sheet Make()
    {
        Sheet sheet;
        sheet.comma = chance(3, 4);
        const char separator = sheet.comma ? ';' : ',';
        static const std::vector<std::string> required = {"estratos", "largo", "ancho", "conductores_ancho",
                                                          "conductores_largo", "rho1", "rho2", "espesor1"};
        static const std::vector<std::string> optional = {
            "profundidad", "dosis",   "rho3",      "rho4",          "espesor2", "espesor3",
            "proyecto",    "cliente", "ubicacion", "elaborado_por", "fecha",    "corriente_malla",
            "tiempo_despeje", "rho_superficial", "espesor_superficial", "peso", "diametro_conductor",
            "corriente_falla", "factor_division", "relacion_xr", "frecuencia", "duracion_falla",
            "material_conductor", "seccion_conductor", "temperatura_ambiente", "temperatura_maxima", "barras",
            "barras_cada", "barras_largo", "barras_diametro", "trazado"};
        std::vector<std::string> columns;
        for (const std::string& name : required) {
            if (!chance(1, 60))
                columns.push_back(name);
        }
        for (const std::string& name : optional) {
            if (chance(1, 2))
                columns.push_back(name);
        }
        if (chance(1, 40))
            columns.push_back("sobrante");
        std::shuffle(columns.begin(), columns.end(), random_);
        std::string header;
        for (const std::string& name : columns)
            header += (header.empty() ? "" : std::string(1, separator)) + name;
        sheet.text = header + "\n";
        int line = 2;
        const int rows = 1 + pick(12);
        for (int r = 0; r < rows; ++r) {
            std::string row;
            std::size_t cells = columns.size();
            if (chance(1, 25))
                cells = cells > 0 ? cells - 1 : 0;
            else if (chance(1, 25))
                cells += 1;
            int lines = 1;
            // Now and then a row of a layout file, which leaves the
            // rectangle and the rod pattern empty (or, now and then, not).
            layoutRow_ = std::find(columns.begin(), columns.end(), "trazado") != columns.end() && chance(1, 2);
            for (std::size_t c = 0; c < cells; ++c) {
                const std::string name = c < columns.size() ? columns[c] : "sobrante";
                std::string cell = value(name, sheet.comma);
                if (cell.find('\n') != std::string::npos)
                    ++lines;
                if (c > 0)
                    row += separator;
                row += quoted(cell, separator);
            }
            sheet.recordLines.push_back(line);
            line += lines;
            sheet.text += row + "\n";
        }
        return sheet;
    }

private:
    bool chance(int in, int of) { return std::uniform_int_distribution<int>(1, of)(random_) <= in; }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    template <typename T>
    const T& any(const std::vector<T>& from) { return from[static_cast<std::size_t>(pick(static_cast<int>(from.size())))]; }

    static std::string quoted(const std::string& cell, char separator)
    {
        if (cell.find_first_of(std::string("\"\n\r") + separator) == std::string::npos)
            return cell;
        std::string out = "\"";
        for (char c : cell) {
            out += c;
            if (c == '"')
                out += '"';
        }
        return out + "\"";
    }

    // A number text in the sheet's decimal symbol, now and then an odd one.
    std::string number(const std::string& usual, bool comma)
    {
        std::string text = usual;
        if (!comma) {
            for (char& c : text) {
                if (c == ',')
                    c = '.';
            }
        }
        if (!chance(1, 30))
            return text;
        const std::string d = comma ? "," : ".";
        const std::string g = comma ? "." : ",";
        static const std::vector<std::string> odd = {
            "1" + std::string("G") + "200", "1,5e3", "25E-1", "+5", "-5", " 7 ", "1e300", "9e4931", "1e-300",
            "1e-4000", "abc", "", "\xD9\xA1\xD9\xA2", "\xEF\xBC\x92\xEF\xBC\x90", "0x10", "$1F", "-0", "1e5000",
            "0" + std::string("D") + "000001", std::string(40, '9'), "5" + std::string("D"), "D5", "2e-1"};
        std::string o = any(odd);
        for (std::size_t i = 0; i < o.size(); ++i) {
            if (o[i] == 'G')
                o.replace(i, 1, g);
            else if (o[i] == 'D')
                o.replace(i, 1, d);
            else if (o[i] == ',' && !comma)
                o[i] = '.';
        }
        return o;
    }

    std::string text()
    {
        static const std::vector<std::string> texts = {
            "Subestación Ñuble", "Planta \"Norte\"", "línea;con;separadores", "coma, punto. fin",
            std::string(300, 'x'), "emoji \xF0\x9F\x98\x80", "tab\there", "dos\nlíneas", "", "  ",
            "..", "/etc/passwd", "C:\\ruta\\rara", "\xE6\xBC\xA2\xE5\xAD\x97"};
        return any(texts);
    }

    std::string value(const std::string& column, bool comma)
    {
        static const std::vector<std::string> replaced = {"largo", "ancho", "conductores_ancho", "conductores_largo",
                                                          "barras", "barras_cada"};
        if (column == "trazado")  // the layout files `check` writes beside the sheet, and some that fail
            return layoutRow_ ? any(std::vector<std::string>{"ele.csv", "ele.csv", "ele.csv", "malo.csv", "falta.csv", "."})
                              : std::string();
        if (layoutRow_ && std::find(replaced.begin(), replaced.end(), column) != replaced.end() && !chance(1, 20))
            return std::string();
        if (column == "estratos")
            return chance(19, 20) ? any(std::vector<std::string>{"2", "3", "4"})
                                 : any(std::vector<std::string>{"5", "", "x", " 3", "1"});
        if (column == "dosis")
            return chance(19, 20) ? any(std::vector<std::string>{"7", "14", "28", "42", "56"})
                                 : any(std::vector<std::string>{"15", "", "14,0", "x"});
        if (column == "conductores_ancho" || column == "conductores_largo")
            return number(any(std::vector<std::string>{"2", "5", "9", "30"}), comma);
        if (column == "profundidad")
            return number(any(std::vector<std::string>{"0,6", "0,5", "1"}), comma);
        if (column == "largo" || column == "ancho")
            return number(any(std::vector<std::string>{"20", "10", "7,5", "150"}), comma);
        if (column.rfind("rho", 0) == 0 && column != "rho_superficial")
            return number(any(std::vector<std::string>{"100", "300", "50", "1000", "2,5"}), comma);
        if (column.rfind("espesor", 0) == 0 && column != "espesor_superficial")
            return number(any(std::vector<std::string>{"2", "1,5", "4", "0,3"}), comma);
        if (column == "corriente_malla")
            return number(any(std::vector<std::string>{"1000", "5000", "250"}), comma);
        if (column == "tiempo_despeje")
            return number(any(std::vector<std::string>{"0,5", "1", "0,1"}), comma);
        if (column == "rho_superficial")
            return number(any(std::vector<std::string>{"3000", "2500", "0"}), comma);
        if (column == "espesor_superficial")
            return number(any(std::vector<std::string>{"0,1", "0,15"}), comma);
        if (column == "peso")
            return any(std::vector<std::string>{"50", "70", "", "60"});
        if (column == "diametro_conductor")
            return number(any(std::vector<std::string>{"0,01", "0,0134"}), comma);
        if (column == "fecha")
            return any(std::vector<std::string>{"17/12/2026", "", "2026-12-17", "ayer"});
        if (column == "corriente_falla")
            return any(std::vector<std::string>{"", "", number("3180", comma), number("6814", comma), "x"});
        if (column == "factor_division" || column == "relacion_xr" || column == "duracion_falla")
            return number(any(std::vector<std::string>{"", "0,6", "20", "0,5", "1,5", "0"}), comma);
        if (column == "frecuencia")
            return any(std::vector<std::string>{"50", "60", "", "55"});
        if (column == "material_conductor")
            return any(std::vector<std::string>{"cobre_duro", "acero_1020", "", "oro"});
        if (column == "seccion_conductor")
            return any(std::vector<std::string>{"2/0", "250 kcmil", "", number("10,5", comma), "x"});
        if (column == "temperatura_ambiente" || column == "temperatura_maxima")
            return number(any(std::vector<std::string>{"", "40", "250", "-5", "2000"}), comma);
        if (column == "barras")
            return any(std::vector<std::string>{"ninguna", "esquinas", "perimetro", "todos", "", "diagonal"});
        if (column == "barras_cada")
            return any(std::vector<std::string>{"1", "2", "", "0", "1000000000"});
        if (column == "barras_largo" || column == "barras_diametro")
            return number(any(std::vector<std::string>{"3", "7,5", "", "16", "-1"}), comma);
        return text();
    }

    std::mt19937 random_;
    bool layoutRow_ = false;  // the row being made names a layout file
};

// Why a DXF file's lines do not pair up as group codes and values, or an
// empty text.
std::string brokenPlan(const std::string& dxf)
{
    if (dxf.size() < 5 || dxf.compare(dxf.size() - 5, 5, "EOF\r\n") != 0)
        return "it does not end with EOF";
    std::size_t at = 0;
    for (std::size_t line = 0; at < dxf.size(); ++line) {
        const std::size_t end = dxf.find("\r\n", at);
        if (end == std::string::npos)
            return "line " + std::to_string(line + 1) + " has no end";
        const std::string text = dxf.substr(at, end - at);
        if (text.find_first_of("\r\n") != std::string::npos)
            return "line " + std::to_string(line + 1) + " holds a line break";
        if (line % 2 == 0 &&
            (text.empty() || text.find_first_not_of(" 0123456789") != std::string::npos))
            return "line " + std::to_string(line + 1) + " is no group code: " + text;
        at = end + 2;
    }
    return {};
}

// One sheet through the program; the failure, or an empty text.
std::string check(const std::string& calc, const Sheet& sheet, const fs::path& work)
{
    fs::remove_all(work);
    fs::create_directories(work);
    const fs::path input = work / "hoja.csv";
    writeFile(input, sheet.text);
    const std::string format = sheet.comma ? "--decimal , --group ." : "--decimal . --group ,";
    const char separator = sheet.comma ? ';' : ',';
    // An L with a rod, a fence earthed apart and its post; and a layout that
    // is refused. Whole numbers, so either decimal symbol reads them.
    const std::string s(1, separator);
    writeFile(work / "ele.csv", "tipo" + s + "x1" + s + "y1" + s + "x2" + s + "y2" + s + "profundidad" + s + "grupo\n" +
                                    "conductor" + s + "0" + s + "0" + s + "20" + s + "0" + s + s + "\n" +
                                    "conductor" + s + "20" + s + "0" + s + "20" + s + "10" + s + s + "\n" +
                                    "conductor" + s + "20" + s + "10" + s + "10" + s + "10" + s + s + "\n" +
                                    "conductor" + s + "10" + s + "10" + s + "10" + s + "30" + s + s + "\n" +
                                    "conductor" + s + "10" + s + "30" + s + "0" + s + "30" + s + s + "\n" +
                                    "conductor" + s + "0" + s + "30" + s + "0" + s + "0" + s + s + "\n" +
                                    "barra" + s + "0" + s + "0" + s + s + s + s + "\n" +
                                    "cerco" + s + "-2" + s + "-2" + s + "22" + s + "-2" + s + s + "cerco\n" +
                                    "barra" + s + "-2" + s + "-2" + s + s + s + "0" + s + "cerco\n" +
                                    "conductor" + s + "-3" + s + "-3" + s + "23" + s + "-3" + s + "1" + s + "cerco\n");
    writeFile(work / "malo.csv", "tipo" + s + "x1\nconductor" + s + "0\n");
    const fs::path err = work / "stderr";
    const int status = runCalc(calc,
                               format + " '" + input.string() + "' -o '" + (work / "salida.csv").string() +
                                   "' --informe '" + (work / "informes").string() + "' --guardar-disenos '" +
                                   (work / "disenos").string() + "' --dxf '" + (work / "planos").string() + "'",
                               err);
    const std::string said = readFile(err);
    for (const char* report : {"Sanitizer", "runtime error:", "terminate called"}) {
        if (said.find(report) != std::string::npos)
            return "a sanitizer or the runtime reported: " + said;
    }
    if (status < 0 || status > 2)
        return "status " + std::to_string(status) + ": " + said;
    if (status == 2 || !fs::exists(work / "disenos"))
        return {};
    ++sheetsCalculated;
    if (fs::exists(work / "planos")) {
        for (const fs::directory_entry& plan : fs::directory_iterator(work / "planos")) {
            const std::string problem = brokenPlan(readFile(plan.path()));
            if (!problem.empty())
                return plan.path().filename().string() + ": " + problem;
            ++plansChecked;
        }
    }
    const auto rows = resultsByLine(readFile(work / "salida.csv"), separator, sheet.recordLines);
    for (const fs::directory_entry& design : fs::directory_iterator(work / "disenos")) {
        const std::string name = design.path().filename().string();
        const int line = std::atoi(name.substr(0, 6).c_str());
        const auto row = rows.find(line);
        if (row == rows.end())
            return name + ": no row starts on line " + std::to_string(line);
        const fs::path back = work / "leido.csv";
        const int again = runCalc(calc, format + " '" + design.path().string() + "' -o '" + back.string() + "'", err);
        if (again != 0)
            return name + " does not read back (status " + std::to_string(again) + "): " + readFile(err);
        const auto readBack = resultsByLine(readFile(back), separator, {1});
        if (readBack.empty() || readBack.begin()->second != row->second) {
            std::string got;
            for (const std::string& v : readBack.empty() ? std::vector<std::string>{} : readBack.begin()->second)
                got += v + " ";
            std::string wanted;
            for (const std::string& v : row->second)
                wanted += v + " ";
            return name + " reads back as " + got + "instead of its row's " + wanted;
        }
        ++designsReadBack;
        if (readFile(design.path()).find("\"trazado\"") != std::string::npos)
            ++layoutDesigns;
    }
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: calc_sheet_fuzz ZENDRILO_CALC CORPUS WORK SECONDS\n");
        return 2;
    }
    const std::string calc = argv[1];
    const fs::path corpus = argv[2];
    const fs::path work = argv[3];
    const auto seconds = std::chrono::seconds(std::atoi(argv[4]));
    const fs::path artifacts = work / "artifacts";
    fs::create_directories(artifacts);

    int sheets = 0;
    // The kept sheets: "coma-*.csv" in decimal comma, the others in point.
    if (fs::exists(corpus)) {
        for (const fs::directory_entry& kept : fs::directory_iterator(corpus)) {
            Sheet sheet;
            sheet.text = readFile(kept.path());
            sheet.comma = kept.path().filename().string().rfind("coma-", 0) == 0;
            // One line per record in the kept sheets.
            int lines = 0;
            for (char c : sheet.text)
                lines += c == '\n';
            for (int line = 2; line <= lines; ++line)
                sheet.recordLines.push_back(line);
            const std::string problem = check(calc, sheet, work / "hoja");
            ++sheets;
            if (!problem.empty()) {
                std::fprintf(stderr, "calc_sheet_fuzz: %s: %s\n", kept.path().c_str(), problem.c_str());
                return 1;
            }
        }
    }
    const unsigned seed = static_cast<unsigned>(std::random_device{}());
    SheetMaker maker(seed);
    const auto end = std::chrono::steady_clock::now() + seconds;
    while (std::chrono::steady_clock::now() < end) {
        const Sheet sheet = maker.Make();
        const std::string problem = check(calc, sheet, work / "hoja");
        ++sheets;
        if (!problem.empty()) {
            const fs::path kept =
                artifacts / ((sheet.comma ? "coma-" : "punto-") + std::to_string(seed) + "-" + std::to_string(sheets) + ".csv");
            writeFile(kept, sheet.text);
            std::fprintf(stderr, "calc_sheet_fuzz: seed %u, sheet %d (kept as %s): %s\n", seed, sheets, kept.c_str(),
                         problem.c_str());
            return 1;
        }
    }
    std::printf("calc_sheet_fuzz: %d sheets (seed %u), %d run to their end; each of their %d saved designs (%d with "
                "their own layout) read back with its row's results, and %d DXF plans kept their lines\n",
                sheets, seed, sheetsCalculated, designsReadBack, layoutDesigns, plansChecked);
    return 0;
}
