// The program as a user runs it: files or standard streams, options,
// exit statuses and the messages on standard error.
#include "Calculation.h"
#include "BatchColumns.h"
#include "CheckedMath.h"
#include "ReadingFields.h"
#include "AnalysisRow.h"
#include "MaterialsRow.h"
#include "OptimumRow.h"
#include "SafetyRow.h"
#include "DesignConclusion.h"
#include "DesignFile.h"
#include "DesignSoil.h"
#include "SafetyVerdict.h"
#include "Version.h"
#include "support/DesignExamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <regex>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What one run left behind. The status stays -1 when the program did not exit by itself, a value
// no expected status equals.
struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// Gives each test an empty folder of its own and the means to write inputs there, run the program
// through the shell and read what it wrote. Tests compare output files, the two streams and the
// exit status.
class ProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process number keeps test programs that run side by side apart. Tests within one
        // process follow one another and may share the name, as the folder is removed between
        // them.
        dir_ = fs::temp_directory_path() / ("zendrilo-calc-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    void write(const std::string& name, const std::string& text) const
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next run.
        std::ofstream(path(name), std::ios::binary) << text;
    }

    static std::string read(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Runs the program through the shell with `arguments` (shell syntax).
    Result run(const std::string& arguments) const
    {
        const std::string command = "LC_ALL=C.UTF-8 " + std::string(ZENDRILO_CALC) + " " + arguments + " >" +
                                    path("stdout") + " 2>" + path("stderr");
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read(path("stdout")), read(path("stderr"))};
    }

    fs::path dir_;
};

// Under a point decimal the depth needs its column: the window's start text
// "0,6" is not a number then.
const std::string kHeader =
    "estratos,largo,ancho,conductores_ancho,conductores_largo,rho1,rho2,espesor1,dosis,profundidad\n";
// A grid of 20 × 10 m with 5 conductors across and 9 along: 5 · 20 + 9 · 10 = 190 m. At dose 14
// this takes 190 bags, the first result in the tests that use it.
const std::string kExampleA = "2,20,10,5,9,100,300,2,14,0.6\n";

TEST_F(ProgramTest, EveryRowComputedFromAFileToAFile)
{
    write("in.csv", kHeader + kExampleA);
    const Result r = run("--decimal . " + path("in.csv") + " -o " + path("out.csv"));
    EXPECT_EQ(r.status, 0);
    // With -o the table goes to the file and standard output must stay empty, so that the two are
    // not mixed in a pipeline.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    // The last comma before the line end is the empty error column, so the match also shows that
    // the row had no error.
    EXPECT_NE(read(path("out.csv")).find("190.00,207.58,11.53,0.42,\r\n"), std::string::npos);
}

TEST_F(ProgramTest, StandardStreamsCommaDecimalAndSemicolons)
{
    // The same grid as the point-decimal example but without a depth column: its start text can be
    // read with a decimal comma, so the results are the same.
    write("in.csv", "estratos;largo;ancho;conductores_ancho;conductores_largo;rho1;rho2;espesor1;dosis\n"
                    "2;20;10;5;9;100;300;2;14\n");
    const Result r = run("--decimal , - <" + path("in.csv"));
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("190,00;207,58;11,53;0,42;\r\n"), std::string::npos) << r.out;
}

TEST_F(ProgramTest, RowsWithErrorsGiveStatusOneAndACount)
{
    // Two bad rows of different kinds: one with a cell that is no number, and one with two fields
    // where the header has ten.
    write("in.csv", kHeader + kExampleA + "2,20,10,5,9,100,abc,2,14,0.6\n2,20\n");
    const Result r = run("--decimal . " + path("in.csv"));
    EXPECT_EQ(r.status, 1);
    // The count goes to standard error, while the reason for each row stands in the table, so a
    // user who keeps the table keeps the reasons.
    EXPECT_EQ(r.err, "zendrilo-calc: 2 de 3 filas con error\n");
    EXPECT_NE(r.out.find("'abc' is not a valid floating point value."), std::string::npos);
}

// Rows taken apart on several cores come out as on one, in the input's
// order: past several gatherings of rows, with error rows, records split
// over lines by their quotes, bad text and wrong field counts among them.
TEST_F(ProgramTest, RowsOnSeveralCoresComeOutAsOnOne)
{
    std::string sheet = kHeader;
    for (int i = 0; i < 20000; ++i) {
        // Five of every seven rows are unusual: a bad number, too few fields, a quoted line break,
        // eleven fields for ten columns, and a byte that is not UTF-8. The other two vary the
        // length from 10 to 99 m.
        switch (i % 7) {
            case 0: sheet += "2,20,10,5,9,100,abc,2,14,0.6\n"; break;
            case 1: sheet += "2,20\n"; break;
            case 2: sheet += "2,\"2\r\n0\",10,5,9,100,300,2,14,0.6\n"; break;
            case 3: sheet += "3,30,12,4,6,50,200,1000,1.5,4,7\n"; break;
            case 4: sheet += "2,20,10,5,9,\"1\xff\",300,2,14,0.6\n"; break;
            default: sheet += "2," + std::to_string(10 + i % 90) + ",10,5,9,100,300,2,14,0.6\n";
        }
    }
    write("in.csv", sheet);
    // This first run leaves the number of threads to the program; the two below set it to 4 and to
    // 1. The three tables and messages must be the same.
    const Result one = run("--decimal . " + path("in.csv") + " -o " + path("one.csv"));
    const std::string onCore = read(path("one.csv"));
    // Uses the same "stderr" file as `run`, whose text is already held in `one.err`.
    const std::string four = "ZENDRILO_THREADS=4 " + std::string(ZENDRILO_CALC) + " --decimal . " + path("in.csv") +
                             " -o " + path("four.csv") + " 2>" + path("stderr");
    const int raw = std::system(("LC_ALL=C.UTF-8 ZENDRILO_THREADS=1 " + std::string(ZENDRILO_CALC) + " --decimal . " +
                                 path("in.csv") + " -o " + path("serial.csv") + " 2>" + path("serial.err"))
                                    .c_str());
    // The statuses are asserted before the files are compared, so a run that failed outright
    // doesn't show as a long difference between tables.
    ASSERT_EQ(WEXITSTATUS(raw), one.status);
    ASSERT_EQ(WEXITSTATUS(std::system(("LC_ALL=C.UTF-8 " + four).c_str())), one.status);
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(read(path("serial.err")), one.err);
    EXPECT_EQ(read(path("stderr")), one.err);
    const std::string serial = read(path("serial.csv"));
    EXPECT_EQ(read(path("four.csv")), serial);
    EXPECT_EQ(onCore, serial);
    // The header and 20000 rows alone would give 20001 line ends. More than that shows that the
    // line breaks inside quoted cells came through.
    EXPECT_GT(std::count(serial.begin(), serial.end(), '\n'), 20001);  // the quoted line ends too
}

TEST_F(ProgramTest, UnusableInputOrOptionsGiveStatusTwoAndOneLine)
{
    // The unknown column is the second field of the first line, hence the 1:2 in the expected
    // message.
    write("bad.csv", "estratos,altura\n");
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {path("bad.csv"), "zendrilo-calc: " + path("bad.csv") + ":1:2: columna desconocida 'altura'\n"},
        {path("missing.csv"),
         "zendrilo-calc: " + path("missing.csv") + ": no se pudo abrir: No such file or directory\n"},
        {"--decimal ab -", "zendrilo-calc: --decimal: debe ser un solo carácter\n"},
        {"--separator '\"' -",
         "zendrilo-calc: --separator: debe ser un solo carácter ASCII que no sea comillas ni fin de línea\n"},
        {"--decimal , --group , -", "zendrilo-calc: el símbolo decimal y el de agrupación de miles son el mismo "
                                    "carácter («,»): indique otro con --decimal o --group\n"},
        // The option parser's own complaints, in Spanish too.
        {"--colour -", "zendrilo-calc: argumento no esperado: --colour (vea zendrilo-calc --help)\n"},
        {"", "zendrilo-calc: falta el argumento obligatorio entradas (vea zendrilo-calc --help)\n"},
        {"- -o", "zendrilo-calc: --output: falta su valor (vea zendrilo-calc --help)\n"},
    };
    for (const auto& c : cases) {
        // Standard input is empty, so a case that reads it because its options were wrongly
        // accepted ends at once and fails rather than waiting.
        const Result r = run(c.arguments + " </dev/null");
        EXPECT_EQ(r.status, 2) << c.arguments;
        // The whole text is compared, not a part: a second line or a stack of messages would fail
        // too.
        EXPECT_EQ(r.err, c.message);
    }
}

TEST_F(ProgramTest, OutputThatCannotBeWrittenIsReportedWithStatusTwo)
{
    // About a megabyte of output. It has to be far more than a pipe holds, or the program could
    // finish writing before `head` has gone away.
    std::string many = kHeader;
    for (int i = 0; i < 20000; ++i)
        many += kExampleA;
    write("many.csv", many);
    // Writes to this device fail as if the disk were full, which gives the error without filling
    // one.
    const Result full = run("--decimal . " + path("many.csv") + " -o /dev/full");
    EXPECT_EQ(full.status, 2);
    EXPECT_EQ(full.err, "zendrilo-calc: no se pudo escribir en /dev/full: No space left on device\n");

    // A reader that goes away: the program stops with a message, not a signal.
    const std::string command = "LC_ALL=C.UTF-8 " + std::string(ZENDRILO_CALC) + " --decimal . " + path("many.csv") +
                                " 2>" + path("stderr") + " | head -c 10 >/dev/null; exit ${PIPESTATUS[0]}";
    // The line needs bash: PIPESTATUS gives the program's own status, where a plain pipeline would
    // give that of `head`.
    const int raw = std::system(("bash -c '" + command + "'").c_str());
    // Death by the broken pipe's signal would show as 141 (128 + 13); 2 shows that the program met
    // the failed write and ended by itself.
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
    EXPECT_EQ(read(path("stderr")), "zendrilo-calc: no se pudo escribir en la salida estándar: Broken pipe\n");
}

// Runs `shellLine` (dash syntax) with the program as $Z and LC_ALL=C.UTF-8;
// returns its exit status, with standard error in "stderr".
int runShell(const std::string& shellLine, const std::string& errPath)
{
    // The line is put in single quotes, so it must hold none. $Z is expanded by the inner shell,
    // and messages of that shell itself go to the same error file.
    const std::string command =
        "Z=" + std::string(ZENDRILO_CALC) + " LC_ALL=C.UTF-8 sh -c '" + shellLine + "' 2>" + errPath;
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string rowsOfExampleA(int count)
{
    std::string rows = kHeader;
    for (int i = 0; i < count; ++i)
        rows += kExampleA;
    return rows;
}

// Names of the files in the test's folder, so a temporary file left behind shows.
std::vector<std::string> filesIn(const fs::path& dir)
{
    // The order in which a folder is listed is unspecified; the names are sorted so that they can
    // be compared with a written list.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(ProgramTest, InputNamedAsOutputIsRefusedAndKept)
{
    const std::string input = kHeader + kExampleA;
    write("sitios.csv", input);
    // A second name for the same file: the check has to go by the file itself, as comparing path
    // texts would let this one through.
    fs::create_symlink(path("sitios.csv"), path("enlace.csv"));
    const std::string in = path("sitios.csv");
    // The input reaches the output by name, through the link either way, by redirected standard
    // input, through an open descriptor and by appended standard output. The last uses >> because
    // > would have the shell empty the file before the program began.
    const char* const lines[] = {
        "$Z --decimal . IN -o IN",    "$Z --decimal . IN -o DIR/enlace.csv", "$Z --decimal . DIR/enlace.csv -o IN",
        "$Z --decimal . - -o IN <IN", "$Z --decimal . IN -o /dev/fd/3 3<IN", "$Z --decimal . IN >>IN",
    };
    for (std::string line : lines) {
        // Each pass searches from the start again, so the folder's own path must not contain the
        // words IN or DIR, or the replacement would not end.
        for (std::size_t at; (at = line.find("IN")) != std::string::npos;)
            line.replace(at, 2, in);
        for (std::size_t at; (at = line.find("DIR")) != std::string::npos;)
            line.replace(at, 3, dir_.string());
        EXPECT_EQ(runShell(line, path("stderr")), 2) << line;
        EXPECT_NE(read(path("stderr")).find("mismo archivo"), std::string::npos)
            << line << ": " << read(path("stderr"));
        // The file is read after each line, not just at the end, so a failure names the form that
        // damaged it.
        EXPECT_EQ(read(in), input) << line;
    }
}

TEST_F(ProgramTest, AFailedRunLeavesTheOldOutputFileByteForByte)
{
    // Stands for results of an earlier run that the user still needs; it must survive both kinds
    // of failure below.
    const std::string lastWeekBytes = "resultados de la semana pasada\r\n";
    write("bad.csv", "estratos,altura\n");
    write("many.csv", rowsOfExampleA(5000));
    struct Case {
        const char* what;
        std::string line;
    };
    // One failure comes before a row is read, the other midway through writing. The second needs a
    // table over 51 200 bytes: 5000 rows of 56 bytes make about 280 000.
    const Case cases[] = {
        {"a header with a typo", "$Z " + path("bad.csv") + " -o " + path("resultados.csv")},
        // 100 blocks of 512 bytes: the rows need more.
        {"a file-size limit", "ulimit -f 100; $Z --decimal . " + path("many.csv") + " -o " + path("resultados.csv")},
    };
    for (const Case& c : cases) {
        write("resultados.csv", lastWeekBytes);
        EXPECT_EQ(runShell(c.line, path("stderr")), 2) << c.what;
        EXPECT_EQ(read(path("resultados.csv")), lastWeekBytes) << c.what;
        // A temporary file left behind would be an extra name here. There is no "stdout", as
        // `runShell` doesn't redirect it.
        EXPECT_EQ(filesIn(dir_), (std::vector<std::string>{"bad.csv", "many.csv", "resultados.csv", "stderr"}))
            << c.what;
    }

    // A run that computes replaces it whole, keeping its permissions.
    fs::permissions(path("resultados.csv"), fs::perms::owner_read | fs::perms::owner_write);
    // The same command without the limit must succeed, which shows that the limit, and not the
    // sheet, caused the failure above.
    EXPECT_EQ(runShell("$Z --decimal . " + path("many.csv") + " -o " + path("resultados.csv"), path("stderr")), 0);
    EXPECT_EQ(read(path("resultados.csv")).substr(0, 9), "estratos,");
    // A file created anew would get the permissions of the process's mask, so equality shows that
    // those of the old file were carried over.
    EXPECT_EQ(fs::status(path("resultados.csv")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(ProgramTest, AppendedOutputIsCutBackOnlyToWhereTheRunBegan)
{
    // A log of earlier runs, larger than this run gets to write before the limit.
    std::string earlier;
    // The line has 24 bytes, so this stops at 4584 lines or 110 016 bytes. Under a limit of 153
    // 600 that leaves 43 584 bytes for the run, room for some 780 of its 5000 rows.
    while (earlier.size() < 110000)
        earlier += "corrida anterior;1;2;3\r\n";
    write("registro.csv", earlier);
    write("many.csv", rowsOfExampleA(5000));
    // 300 blocks of 512 bytes: room for part of this run's rows only.
    const int status =
        runShell("ulimit -f 300; $Z --decimal . " + path("many.csv") + " >>" + path("registro.csv"), path("stderr"));
    // The output can't be replaced whole here, as with -o: the shell opened it and earlier text
    // stands before the run's own.
    EXPECT_EQ(status, 2);
    EXPECT_NE(read(path("stderr")).find("File too large"), std::string::npos) << read(path("stderr"));
    const std::string after = read(path("registro.csv"));
    // Asserted first because `substr` throws when its start lies past the end of the text.
    ASSERT_GE(after.size(), earlier.size());
    EXPECT_EQ(after.substr(0, earlier.size()), earlier);
    const std::string added = after.substr(earlier.size());
    // Two outcomes are accepted: the run's part cut away, or kept up to the end of a complete row.
    EXPECT_TRUE(added.empty() || added.ends_with("\r\n")) << "a partial line was left";
}

TEST_F(ProgramTest, ReportsOnePdfPerCalculatedRowAndNeverReplacesUnasked)
{
    // Four rows: a project with accents and a slash, one without a name, one whose zero conductors
    // make it fail, and one whose project looks like a path out of the folder.
    write("in.csv", "estratos;largo;ancho;conductores_ancho;conductores_largo;rho1;rho2;espesor1;dosis;proyecto;fecha\n"
                    "2;20;10;5;9;100;300;2;14;Planta Ñuñoa / Norte;16-12-2026\n"
                    "2;20;10;5;9;100;300;2;7;;\n"
                    "2;20;10;0;0;100;300;2;14;falla;\n"
                    "2;20;10;5;9;100;300;2;28;../../fuera;\n");
    // The run without reports is the reference; adding --informe must not change the table.
    const std::string plain = "--decimal , " + path("in.csv") + " -o " + path("plain.csv");
    EXPECT_EQ(runShell("$Z " + plain, path("stderr")), 1);

    const std::string withReports =
        "--decimal , " + path("in.csv") + " -o " + path("out.csv") + " --informe " + path("informes");
    EXPECT_EQ(runShell("$Z " + withReports, path("stderr")), 1) << read(path("stderr"));
    // The same rows, byte for byte, with or without reports.
    EXPECT_EQ(read(path("out.csv")), read(path("plain.csv")));
    std::vector<std::string> expected{"000002-planta-nunoa-norte.pdf", "000003.pdf", "000005-fuera.pdf"};
    EXPECT_EQ(filesIn(dir_ / "informes"), expected);
    const std::string first = read(path("informes/000002-planta-nunoa-norte.pdf"));
    EXPECT_EQ(first.substr(0, 5), "%PDF-");

    // Run again: every report exists, each row says so, none is replaced.
    EXPECT_EQ(runShell("$Z " + withReports, path("stderr")), 1);
    // The table has changed this time: rows whose report exists carry the refusal in their error
    // column, so a reader of the table alone learns of it.
    const std::string again = read(path("out.csv"));
    EXPECT_NE(again.find("el informe 000002-planta-nunoa-norte.pdf ya existe (use --reemplazar para reemplazarlo)"),
              std::string::npos)
        << again;
    // The same bytes as after the first run, so the refusal came before the file was touched.
    EXPECT_EQ(read(path("informes/000002-planta-nunoa-norte.pdf")), first);
    EXPECT_EQ(runShell("$Z --reemplazar " + withReports, path("stderr")), 1);
    // With leave to replace, the error cells are gone and the table is once more that of the run
    // without reports.
    EXPECT_EQ(read(path("out.csv")), read(path("plain.csv")));
    EXPECT_EQ(filesIn(dir_ / "informes"), expected);
}

// The study's columns: IG from the fault, the conductor's check and the
// rods of Annex B.2 (the B.1 grid, 20 rods of 7,5 m on its perimeter).
TEST_F(ProgramTest, StudyColumnsDeriveTheCurrentCheckTheConductorAndCountRods)
{
    const std::string design = "estratos;largo;ancho;conductores_ancho;conductores_largo;rho1;rho2;espesor1;dosis";
    const std::string row = "2;70;70;11;11;400;400;2;7";
    // The first row derives its grid current: 3180 · 0,6 = 1908 A. The second has a factor Df
    // above 1 and a 10 mm² conductor; the third states both currents, which is refused and
    // accounts for status 1.
    write("study.csv", design +
                           ";corriente_malla;corriente_falla;factor_division;relacion_xr;frecuencia;seccion_conductor;"
                           "material_conductor;barras;barras_cada;barras_largo;diametro_conductor\n" +
                           row + ";;3180;0,6;;60;2/0;cobre_duro;perimetro;2;7,5;10\n" +  // IG 1908 A
                           row + ";;6814;1;20;60;10;;ninguna;;;10\n" +  // Df 1,052; 10 mm² is too little
                           row + ";1908;3180;;;;;;;;;10\n");           // both currents
    const Result r = run("--decimal , " + path("study.csv"));
    EXPECT_EQ(r.status, 1);
    std::istringstream lines(r.out);
    std::string header, rods, fault, both;
    // The table is read in input order: the header, then one line per row.
    std::getline(lines, header);
    std::getline(lines, rods);
    std::getline(lines, fault);
    std::getline(lines, both);
    EXPECT_NE(header.find(";verificacion;df;ig;seccion_minima;verificacion_conductor;barras_numero;lm;ls;conclusion\r"),
              std::string::npos)
        << header;
    EXPECT_NE(rods.find(";1,000;1908,00;"), std::string::npos) << rods;
    // The grid has 2 · 11 · 70 = 1540 m. Its perimeter has 40 crossings, so a rod at every second
    // one gives 20 rods or 150 m, and Ls = 0,75 · 1540 + 0,85 · 150 = 1282,50.
    EXPECT_NE(rods.find(";20;1786,36;1282,50;No cumple (verificación simplificada, IEEE Std 80): "), std::string::npos)
        << rods;
    EXPECT_NE(rods.find("Conductor suficiente: 67,4 mm² ≥ "), std::string::npos) << rods;
    // The current is the product with Df unrounded: 6814 · 1,052 would give 7168,33, not the
    // 7166,38 of the table. The 18,1 is the least section, which the 10 mm² conductor doesn't
    // reach.
    EXPECT_NE(fault.find(";1,052;7166,38;18,1;"), std::string::npos) << fault;
    EXPECT_NE(fault.find("Conductor insuficiente: 10,0 mm² < 18,1 mm² requeridos"), std::string::npos) << fault;
    EXPECT_NE(fault.find("Sección mínima para la corriente de falla Df · 3I0 = "), std::string::npos) << fault;
    EXPECT_NE(both.find("corriente_falla: Deje vacía la corriente de malla IG o la de falla 3I0: no ambas."),
              std::string::npos)
        << both;
}

TEST_F(ProgramTest, AnalysisColumnsGiveAnnexHGrid1AndStayEmptyWithoutAGridCurrent)
{
    // Annex H's Grid 1 (uniform 140 Ω·m as two equal layers), a grid with
    // rods across a strong contrast, one with three distinct layers, one
    // without a grid current, and one too large for the map.
    write("analisis.csv",
          "estratos;profundidad;largo;ancho;conductores_ancho;conductores_largo;rho1;rho2;rho3;espesor1;espesor2;"
          "dosis;corriente_malla;diametro_conductor;barras\n"
          "2;0,5;70;70;6;6;140;140;;2;;7;744,8;10,5;ninguna\n"
          "2;0,5;20;20;3;3;1000;30;;2;;7;5000;10,5;esquinas\n"
          "3;0,5;20;20;3;3;100;200;50;2;3;7;500;10,5;ninguna\n"
          "2;0,5;20;20;3;3;100;200;;2;;7;;10,5;ninguna\n"
          "2;0,5;2000;2000;3;3;100;200;;2;;7;500;10,5;ninguna\n");
    // A grouping symbol is set on purpose, so that the checks further down can show that the
    // voltage columns don't use it.
    const Result r = run("--decimal , --group . --analisis --informe " + path("informes") + " " + path("analisis.csv"));
    ASSERT_EQ(r.status, 1) << r.err;  // the row without a grid current
    std::istringstream lines(r.out);
    std::string header;
    std::getline(lines, header);
    EXPECT_NE(header.find(";lm;ls;rg_numerico;gpr_numerico;contacto_t1;contacto_max;contacto_max_x;"
                          "contacto_max_y;paso_s1;paso_max;paso_max_x;paso_max_y;verificacion_numerica;conclusion\r"),
              std::string::npos)
        << header;
    // Splits at semicolons without regard to quotes and loses an empty last cell. That is enough
    // for the rows it is used on, whose conclusion is filled and whose figures are counted from
    // the end.
    const auto cells = [](const std::string& line) {
        std::vector<std::string> out;
        std::istringstream in(line.substr(0, line.find('\r')));
        for (std::string cell; std::getline(in, cell, ';');)
            out.push_back(cell);
        return out;
    };
    // Turns the decimal comma into a point for `std::stod`. It doesn't remove grouping, so a
    // grouped figure would be misread.
    const auto number = [](const std::string& text) { return std::stod(std::regex_replace(text, std::regex(","), ".")); };
    std::string grid1, rods, three, none;
    std::getline(lines, grid1);
    std::getline(lines, rods);
    std::getline(lines, three);
    std::getline(lines, none);
    std::string huge;
    std::getline(lines, huge);
    const std::vector<std::string> g = cells(grid1);
    // `figure` reaches back twelve cells at most (2 + 10), so a shorter row must stop the test
    // here.
    ASSERT_GE(g.size(), 12u) << grid1;
    // From verificacion_numerica backwards; the conclusion comes after it.
    const auto figure = [&](const std::vector<std::string>& row, std::size_t fromEnd) {
        // The last cell is the conclusion and the one before it verificacion_numerica, which is
        // number 0; rg_numerico, ten columns earlier, is number 10.
        return row[row.size() - 2 - fromEnd];
    };
    // The published ranges of the three programs, widened by 2 %.
    EXPECT_NEAR(number(figure(g, 10)), 1.005, 0.03) << grid1;           // rg_numerico
    // The centre of the range and a margin that takes in its widened ends: 197,9 ± 7 runs from
    // 190,9 to 204,9, where 194,9 less 2 % is 191,0 and 200,9 plus 2 % is 204,9.
    EXPECT_NEAR(number(figure(g, 8)), (194.9 + 200.9) / 2, 7) << grid1;  // contacto_t1
    EXPECT_NEAR(number(figure(g, 7)), (202.7 + 209.0) / 2, 7.3) << grid1;  // contacto_max
    EXPECT_NEAR(number(figure(g, 4)), 90, 4.5) << grid1;                 // paso_s1
    EXPECT_TRUE(figure(g, 0).starts_with("Cumple: contacto máximo ") || figure(g, 0).starts_with("No cumple: "))
        << grid1;
    // The analysed row's conclusion is the analysis's verdict, and says so.
    EXPECT_EQ(g.back(), std::regex_replace(figure(g, 0), std::regex("^(No cumple|Cumple):"), "$1 (análisis numérico):"))
        << grid1;
    // Every figure with two decimals and no grouping, as the other voltage
    // columns, even a GPR of thousands of volts where a grouping symbol is set.
    for (const std::string& row : {rods, three}) {
        const std::vector<std::string> c = cells(row);
        ASSERT_GE(c.size(), 12u) << row;
        // Numbers 1 to 9 are the columns from paso_max_y back to gpr_numerico. The resistance has
        // its own pattern below, since small values take more decimals.
        for (std::size_t fromEnd = 1; fromEnd <= 9; ++fromEnd)
            EXPECT_TRUE(std::regex_match(figure(c, fromEnd), std::regex(R"(-?\d+,\d\d)"))) << fromEnd << ": " << row;
        // rg_numerico with at least three significant figures.
        EXPECT_TRUE(std::regex_match(figure(c, 10), std::regex(R"(([1-9]\d*,\d\d|0,0*[1-9]\d\d))"))) << row;
    }
    // Makes sure that the row really has a figure of four digits or more; without one the check on
    // grouping would prove nothing.
    EXPECT_GT(number(figure(cells(rods), 9)), 1000) << rods;  // gpr_numerico
    EXPECT_TRUE(std::regex_search(three, std::regex(R"(;\d+,\d\d;\d+,\d\d;\d+,\d\d;.*;(No c|C)umple: )")))
        << three;
    // The analysis's columns and the conclusion are empty for the row without a current, and the
    // line still has its separators, so the columns stay in place.
    EXPECT_TRUE(none.ends_with(";;;;;;;;;;;;\r")) << none;
    // The analysed row's report has its section; the one too large for the
    // map has none.
    std::system(("pdftotext -enc UTF-8 " + path("informes") + "/000002.pdf " + path("con.txt")).c_str());
    std::system(("pdftotext -enc UTF-8 " + path("informes") + "/000006.pdf " + path("sin.txt")).c_str());
    EXPECT_NE(read(path("con.txt")).find("Análisis numérico"), std::string::npos);
    // Looks for the very text of the table's cell, so the report and the table must round the
    // figure alike.
    EXPECT_NE(read(path("con.txt")).find(figure(g, 7) + " V en ("), std::string::npos) << read(path("con.txt"));
    EXPECT_EQ(read(path("sin.txt")).find("Análisis numérico"), std::string::npos);
    // An empty text would also pass the check above; this shows that the extraction worked and the
    // section is really absent.
    EXPECT_FALSE(read(path("sin.txt")).empty());
    // The reason stands in the verdict's column, and the conclusion falls back on the simplified
    // check instead of staying empty.
    EXPECT_NE(huge.find(";;;;;;;;;;;Sin análisis: The map would take more than 400000 points: choose a longer "
                        "raster step.;Cumple (verificación simplificada, IEEE Std 80): "),
              std::string::npos)
        << huge;

    // Options of the analysis with values out of range or not numbers, and one used without the
    // analysis it belongs to.
    const struct {
        std::string arguments;
        std::string message;
    } refused[] = {
        {"--analisis --elemento 0 -", "zendrilo-calc: --elemento: debe ser un número de metros entre 0,05 y 100\n"},
        {"--analisis --paso-malla x -",
         "zendrilo-calc: --paso-malla: debe ser un número de metros entre 0,05 y 100\n"},
        {"--elemento 1 -", "zendrilo-calc: --elemento solo sirve con --analisis\n"},
    };
    for (const auto& c : refused) {
        const Result bad = run("--decimal , " + c.arguments + " </dev/null");
        EXPECT_EQ(bad.status, 2) << c.arguments;
        EXPECT_EQ(bad.err, c.message);
    }
}

// Annex B.1 and B.2 laid in the product at dose 7, analysed, beside a row
// without a grid current: each report states one conclusion (the
// analysis's), its basis, signatures and assumptions, and three maps whose
// scales start at 0 V.
// --costos: each calculated row's materials and cost after the analysis's
// columns (Annex B.2 by hand: 1540 m, 121 welds, 20 rods of 7,5 m, 3080
// bags); a costs file refused by its line stops the run before any output.
TEST_F(ProgramTest, UnitCostsGiveEachRowsMaterialsAndCost)
{
    // A price for each concept the materials list knows in this test. Rods are priced twice, by
    // piece and by metre.
    write("costos.csv", "concepto;precio\nconductor;10\nzanja;5\nunion;20\nbarra;30\nbarra_metro;4\nbolsa;12\n");
    // Two rows that differ in the grid current alone: without it the second has an error and must
    // get no materials either.
    write("b2.csv", "estratos;profundidad;largo;ancho;conductores_ancho;conductores_largo;rho1;rho2;espesor1;dosis;"
                    "corriente_malla;rho_superficial;espesor_superficial;peso;diametro_conductor;barras;barras_cada;"
                    "barras_largo\n"
                    "2;0,5;70;70;11;11;400;400;2;28;1908;2500;0,102;70;10,5;perimetro;2;7,5\n"
                    "2;0,5;70;70;11;11;400;400;2;28;;2500;0,102;70;10,5;perimetro;2;7,5\n");
    const Result r = run("--decimal , --costos " + path("costos.csv") + " " + path("b2.csv"));
    ASSERT_EQ(r.status, 1) << r.err;  // the row without a grid current
    std::istringstream lines(r.out);
    std::string header, b2, missing;
    std::getline(lines, header);
    std::getline(lines, b2);
    std::getline(lines, missing);
    // The materials come after the grid's lengths and before the conclusion, which stays the last
    // column.
    EXPECT_NE(header.find(";lm;ls;longitud_conductor;uniones;barras_metros;costo_total;conclusion\r"),
              std::string::npos)
        << header;
    // 15 400 + 7 700 + 2 420 + 600 + 600 + 36 960.
    EXPECT_NE(b2.find(";1540,00;121;150,00;63680,00;"), std::string::npos) << b2;
    EXPECT_NE(missing.find(";;;;;\r"), std::string::npos) << missing;

    // Each priced row's lines, the row without a current none.
    const Result listed = run("--decimal , --costos " + path("costos.csv") + " --materiales " + path("materiales.csv") +
                              " " + path("b2.csv") + " -o " + path("salida.csv"));
    EXPECT_EQ(listed.status, 1) << listed.err;
    const std::string b2Name = path("b2.csv");
    // The first two columns name the input and the line, so the list can be traced back when
    // several files are given. The bags are 3080 because dose 28 takes two per metre of the 1540
    // m.
    EXPECT_EQ(read(path("materiales.csv")),
              "entrada;fila;concepto;diametro_mm;cantidad;unidad;precio;costo\r\n" +
                  b2Name + ";2;conductor;10,50;1540,00;m;10,00;15400,00\r\n" +
                  b2Name + ";2;zanja;;1540,00;m;5,00;7700,00\r\n" +
                  b2Name + ";2;union;;121;u;20,00;2420,00\r\n" +
                  b2Name + ";2;barra;;20;u;30,00;600,00\r\n" +
                  b2Name + ";2;barra_metro;;150,00;m;4,00;600,00\r\n" +
                  b2Name + ";2;bolsa;;3080,00;bolsa;12,00;36960,00\r\n");
    // Without prices there is nothing to list, so the option alone is refused.
    EXPECT_EQ(run("--materiales " + path("materiales.csv") + " " + path("b2.csv")).err,
              "zendrilo-calc: --materiales necesita los costos unitarios de --costos\n");

    write("malo.csv", "concepto;precio\nconductor;10\nbarra;-1\n");
    const Result bad = run("--decimal , --costos " + path("malo.csv") + " " + path("b2.csv") + " -o " + path("out.csv"));
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "zendrilo-calc: " + path("malo.csv") +
                           ", línea 3: columna precio: debe ser un número mayor o igual que cero\n");
    // The costs are read before the output is opened, so a refused costs file leaves no empty
    // table behind.
    EXPECT_FALSE(fs::exists(path("out.csv")));
    // Reading soil surveys and pricing grids are separate tasks of the program, and asking for
    // both in one run is refused.
    EXPECT_EQ(run("--costos " + path("costos.csv") + " --terreno " + path("b2.csv")).status, 2);
}

// --optimizar: a row whose own grid passes gets one no dearer that passes
// too; a row nothing in its rectangle makes safe says how near the best came.
TEST_F(ProgramTest, TheOptimiserGivesEachRowItsCheapestSafeGrid)
{
    write("costos.csv", "concepto;precio\nconductor;10\nzanja;5\nunion;20\nbarra;30\nbarra_metro;4\nbolsa;12\n");
    // The same site twice: the second has ten times the current (7448 against 744,8 A) and no
    // surface layer, which puts a safe grid out of reach.
    write("sitios.csv", "estratos;profundidad;largo;ancho;conductores_ancho;conductores_largo;rho1;rho2;espesor1;dosis;"
                        "corriente_malla;rho_superficial;espesor_superficial;peso;diametro_conductor;barras\n"
                        "2;0,5;70;70;3;3;300;100;6,096;7;744,8;2500;0,1;70;10,5;ninguna\n"
                        "2;0,5;70;70;3;3;300;100;6,096;7;7448;;;50;10,5;ninguna\n");
    const Result r = run("--decimal , --costos " + path("costos.csv") + " --optimizar --analisis --elemento 2 " +
                         path("sitios.csv"));
    ASSERT_EQ(r.status, 1) << r.err;
    // The output's cells, row by row; a verdict in quotes may hold the separator.
    const auto rowsOf = [](const std::string& text) {
        // Expects lines that end in CRLF, as the last character of each is dropped. A quote mark
        // toggles the state and is not kept, so a separator inside a verdict doesn't split it.
        std::vector<std::vector<std::string>> rows;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> fields(1);
            bool quoted = false;
            for (const char c : line.substr(0, line.size() - 1)) {
                if (c == '"')
                    quoted = !quoted;
                else if (c == ';' && !quoted)
                    fields.emplace_back();
                else
                    fields.back() += c;
            }
            rows.push_back(fields);
        }
        return rows;
    };
    std::string line;
    std::vector<std::vector<std::string>> rows = rowsOf(r.out);
    ASSERT_EQ(rows.size(), 3u);
    // Finds a cell by the column's name. `rows` is captured by reference, so the same function
    // reads the later table once `rows` is given new contents. An unknown column or a short row
    // gives an empty text.
    const auto at = [&](std::size_t row, const std::string& column) {
        const auto found = std::find(rows[0].begin(), rows[0].end(), column);
        const auto index = static_cast<std::size_t>(found - rows[0].begin());
        return index < rows[row].size() ? rows[row][index] : std::string();
    };
    const auto value = [](std::string text) {
        std::replace(text.begin(), text.end(), ',', '.');
        return std::stod(text);
    };
    // Its own 3 × 3 grid passes; the optimum passes and costs no more.
    ASSERT_EQ(at(1, "error"), "");
    // The row's own grid must pass first; the claim that the optimum costs no more makes sense
    // only against a grid that is itself admissible.
    EXPECT_LE(value(at(1, "contacto_max")), value(at(1, "e_contacto_tolerable")));
    EXPECT_LE(value(at(1, "optimo_contacto_max")), value(at(1, "e_contacto_tolerable")));
    EXPECT_LE(value(at(1, "optimo_paso_max")), value(at(1, "e_paso_tolerable")));
    EXPECT_LE(value(at(1, "optimo_costo")), value(at(1, "costo_total")));
    // The dose stays that of the row while it is enough; the run with a resistance limit further
    // down is the one that changes it.
    EXPECT_EQ(at(1, "optimo_dosis"), "7");
    EXPECT_EQ(rows[0].back(), "conclusion");
    // `rfind` from position 0 tests that the text begins so; what follows is the best candidate's
    // figure, which this test leaves open.
    EXPECT_EQ(at(2, "error").rfind("Ningún candidato cumple: el mejor llega a ", 0), 0u) << at(2, "error");
    // A resistance with the product the row's dose cannot reach: a heavier one.
    const Result heavier = run("--decimal , --costos " + path("costos.csv") +
                               " --optimizar --resistencia-maxima 0,05 --analisis --elemento 2 " + path("sitios.csv"));
    std::istringstream heavierLines(heavier.out);
    // The header is read and dropped, and the second call leaves the first data row in `line`.
    std::getline(heavierLines, line);
    std::getline(heavierLines, line);
    EXPECT_NE(line.find(";ninguna;;;28;"), std::string::npos) << line;  // the optimum's rods and dose

    // The design files keep each row's optimum, with the unit costs; a row
    // nothing makes safe keeps its own grid.
    const Result saved = run("--decimal , --costos " + path("costos.csv") + " --optimizar --analisis --elemento 2 " +
                             path("sitios.csv") + " -o " + path("salida.csv") + " --guardar-disenos " +
                             path("disenos"));
    ASSERT_EQ(saved.status, 1) << saved.err;
    // Saved designs are read with the same symbols the run was given: comma for decimals, point
    // for grouping.
    const core::NumberFormat comma{",", "."};
    const core::DesignDocument optimum = core::ReadDesignFile(read(path("disenos/000002.zendrilo")), comma);
    // Asserted because the next line reads through the optional value.
    ASSERT_TRUE(optimum.costs);
    EXPECT_EQ(optimum.costs->conductorPerMetre, 10.0);
    EXPECT_FALSE(optimum.analysis);  // the row's own grid's, which no longer stands
    // Which branch runs depends on what the search found. With a ratio of 1,00 the optimum is
    // stored in the rectangle's own fields; otherwise it is stored as a layout that still knows
    // the shape it was made from.
    if (at(1, "optimo_razon") == "1,00") {
        EXPECT_EQ(optimum[core::InputField::NConductorAncho], at(1, "optimo_conductores_ancho"));
        EXPECT_EQ(optimum[core::InputField::NConductorLargo], at(1, "optimo_conductores_largo"));
        EXPECT_EQ(optimum.report.safety[static_cast<std::size_t>(core::SafetyField::Rods)], at(1, "optimo_barras"));
    } else {
        ASSERT_TRUE(optimum.layout && optimum.layoutSource && optimum.layoutSource->shape);
        EXPECT_EQ(std::to_string(optimum.layoutSource->shape->nAcross), at(1, "optimo_conductores_ancho"));
    }
    // The row that no candidate made safe: its file keeps the 3 conductors typed, not the best
    // failed candidate.
    const core::DesignDocument own = core::ReadDesignFile(read(path("disenos/000003.zendrilo")), comma);
    EXPECT_EQ(own[core::InputField::NConductorAncho], "3");
    EXPECT_FALSE(own.layout);

    // A design file whose layout was made from an L is searched within it,
    // and its saved design is the optimum's L; a layout drawn by hand is not.
    const core::ShapeValues ell = examples::LShape(0.5);
    // A layout made from an L of values, with `layoutSource` recording them; the search needs that
    // record to vary the shape.
    core::DesignDocument shaped = examples::LayoutDesign(core::LayoutOfShape(ell));
    shaped.layoutSource = core::LayoutSource{ell, std::nullopt, false};
    shaped.report.safety[static_cast<std::size_t>(core::SafetyField::GridCurrent)] = "300";
    shaped.report.includeSafety = true;  // the batch reads the safety values only then
    write("ele.zendrilo", core::WriteDesignFile(shaped, comma));
    // The second file differs in this mark alone, so the refusal of its row can come from nothing
    // else.
    shaped.layoutSource->edited = true;
    write("editado.zendrilo", core::WriteDesignFile(shaped, comma));
    const Result inL = run("--decimal , --costos " + path("costos.csv") + " --optimizar --analisis --elemento 2 " +
                           path("ele.zendrilo") + " " + path("editado.zendrilo") + " -o " + path("ele.csv") +
                           " --guardar-disenos " + path("ele"));
    // Status 1 because the row of the edited layout has an error; the other is still optimised.
    ASSERT_EQ(inL.status, 1) << inL.err;  // the edited one
    // From here on `at` reads this table, as it holds `rows` by reference.
    rows = rowsOf(read(path("ele.csv")));
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(at(1, "error"), "");
    EXPECT_NE(at(1, "optimo_costo"), "") << read(path("ele.csv"));
    EXPECT_LE(value(at(1, "optimo_contacto_max")), value(at(1, "e_contacto_tolerable")));
    // A design that came from a design file is saved under that file's own name, without a line
    // number.
    const core::DesignDocument keptL = core::ReadDesignFile(read(path("ele/ele.zendrilo")), comma);
    ASSERT_TRUE(keptL.layout && keptL.layoutSource && keptL.layoutSource->shape);
    EXPECT_EQ(keptL.layoutSource->shape->kind, core::ShapeKind::L);
    // The table and the saved shape must state the same optimum, or a user who opens the design
    // would see another grid than the one reported.
    EXPECT_EQ(std::to_string(keptL.layoutSource->shape->nAcross), at(1, "optimo_conductores_ancho"));
    EXPECT_EQ(at(2, "error"), "optimizar: solo un rectángulo de largo y ancho, o un trazado hecho de una forma (no "
                              "importado ni editado a mano)");

    for (const auto& [options, message] : std::initializer_list<std::pair<std::string, std::string>>{
             {"--optimizar -", "--optimizar necesita los costos unitarios de --costos"},
             {"--margen 5 -", "--margen solo sirve con --optimizar"},
             {"--costos " + path("costos.csv") + " --optimizar --margen 100 -",
              "--margen: debe ser un porcentaje de 0 a menos de 100"},
             {"--costos " + path("costos.csv") + " --optimizar --resistencia-maxima 0 -",
              "--resistencia-maxima: debe ser un número de ohm mayor que 0"},
             {"--costos " + path("costos.csv") + " --optimizar --barras-largos 3;x -",
              "--barras-largos: cada largo debe ser un número de metros mayor que 0 y hasta 100"},
         }) {
        // A semicolon would end the shell's command, so those in the list of rod lengths are
        // escaped before the line is run.
        const Result refused = run("--decimal , " + std::regex_replace(options, std::regex(";"), "\\;"));
        EXPECT_EQ(refused.status, 2) << options;
        EXPECT_EQ(refused.err, "zendrilo-calc: " + message + "\n") << options;
    }
}

TEST_F(ProgramTest, AMixedBatchsReportsStateOneConclusionEach)
{
    // The Annex's grid without rods, the same with rods, and one without a current; the first two
    // also state who revised them and the revision.
    write("mixta.csv",
          "estratos;profundidad;largo;ancho;conductores_ancho;conductores_largo;rho1;rho2;espesor1;dosis;"
          "corriente_malla;rho_superficial;espesor_superficial;peso;diametro_conductor;barras;barras_cada;"
          "barras_largo;proyecto;revisado_por;revision\n"
          "2;0,5;70;70;11;11;400;400;2;7;1908;2500;0,102;70;10;ninguna;;;B1;Ing. Luis Soto;A: para revisión\n"
          "2;0,5;70;70;11;11;400;400;2;7;1908;2500;0,102;70;10;perimetro;2;7,5;B2;Ing. Luis Soto;A: para revisión\n"
          "2;0,5;70;70;11;11;400;400;2;7;;2500;0,102;70;10;ninguna;;;sin corriente;;\n");
    const Result r = run("--decimal , --analisis --elemento 3,5 --paso-malla 1 --informe " + path("informes") + " " +
                         path("mixta.csv"));
    ASSERT_EQ(r.status, 1) << r.err;  // the row without a grid current
    std::istringstream lines(r.out);
    std::string header, b1, b2;
    std::getline(lines, header);
    std::getline(lines, b1);
    std::getline(lines, b2);
    // The product's GPR (532,68 V) passes; no verdict rests on it.
    for (const std::string& row : {b1, b2}) {
        // Both rows show the same figure although the second has rods: 1908 A times 0,2792 ohm, a
        // resistance from the grid's area and conductor length alone.
        EXPECT_NE(row.find(";532,68;"), std::string::npos) << row;
        EXPECT_EQ(row.find("con producto"), std::string::npos) << row;
        // The pattern leaves out the first letters, so it matches the passing and the failing
        // wording; what matters here is the basis named.
        EXPECT_NE(row.find("umple (análisis numérico): "), std::string::npos) << row;
    }
    // The simplified check splits the two rows: without rods the grid fails, with them it passes.
    // The conclusions above rest on the analysis all the same.
    EXPECT_NE(b1.find(";No cumple: la tensión de malla Em supera su límite en "), std::string::npos) << b1;
    EXPECT_NE(b2.find(";Cumple: la tensión de malla y la tensión de paso no superan"), std::string::npos) << b2;
    // Each call writes the same text file again, so its contents must be taken, as here, before
    // the next report is extracted.
    const auto text = [&](const std::string& pdf) {
        std::system(("pdftotext -enc UTF-8 " + path("informes/" + pdf) + " " + path("texto.txt")).c_str());
        return read(path("texto.txt"));
    };
    const auto count = [](const std::string& in, const std::string& piece) {
        std::size_t n = 0;
        // The search goes on one character after the last find, so occurrences that overlap are
        // counted too.
        for (std::size_t at = in.find(piece); at != std::string::npos; at = in.find(piece, at + 1))
            ++n;
        return n;
    };
    for (const std::string pdf : {"000002-b1.pdf", "000003-b2.pdf"}) {
        const std::string report = text(pdf);
        // Exactly one verdict in the whole report, whether it passes or fails: a second one, from
        // the simplified check, would raise the count.
        EXPECT_EQ(count(report, "umple"), 1u) << pdf << ": " << report;
        for (const char* piece : {"Conclusión", "(análisis numérico): ", "Revisado", "Aprobado", "Firma:", "Ing. Luis Soto",
                                  "A: para revisión", "Supuestos:", "Con el factor reductor del producto",
                                  "Tensión de contacto sobre el patio", "Tensión de paso (V), desde 1 m fuera",
                                  "Potencial de superficie (V), desde 2 m fuera", "lím. 840,5 V", "lím. 2696,1 V"})
            EXPECT_NE(report.find(piece), std::string::npos) << pdf << " lacks " << piece;
        // Each colour scale and each profile starts at 0 V (which the text
        // extraction may write without its space).
        EXPECT_GE(count(report, "\n0 V\n") + count(report, "\n0V\n"), 5u) << pdf;
    }
    // The row without a grid current has its error, and no report.
    EXPECT_FALSE(fs::exists(path("informes/000004-sin-corriente.pdf")));
}

TEST_F(ProgramTest, SafetyColumnsAgreeWithTheCoreAndAppearOnlyWhenAskedFor)
{
    const std::string design = "estratos;largo;ancho;conductores_ancho;conductores_largo;rho1;rho2;espesor1;dosis";
    const std::string row = "2;70;70;11;11;400;400;2;7";
    write("plain.csv", design + "\n" + row + "\n");
    // Four rows on one grid: ten times the Annex's current, a current that is no number, a surface
    // layer without its resistivity, and the Annex's own case.
    write("safety.csv", design + ";corriente_malla;rho_superficial;espesor_superficial;peso;diametro_conductor\n" +
                            row + ";19080;2500;0,102;70;10\n" + row + ";abc;;;;\n" + row + ";500;;0,1;;\n" + row +
                            ";1908;2500;0,102;70;10\n");
    const Result plain = run("--decimal , " + path("plain.csv"));
    // Without the safety columns in the input the table keeps its short form, so sheets that don't
    // ask for the check get no new columns.
    EXPECT_EQ(plain.out.find("gpr"), std::string::npos);
    // The 1540 m of conductor take 770 bags at dose 7, half a bag per metre, and 400 over the
    // divisor 10 gives 40.
    EXPECT_EQ(plain.out.substr(plain.out.find("\r\n") + 2), row + ";770,00;400,00;40,00;0,28;\r\n");

    const Result r = run("--decimal , " + path("safety.csv"));
    EXPECT_EQ(r.status, 1);
    std::istringstream lines(r.out);
    std::string header, first, second, third, fourth;
    std::getline(lines, header);
    std::getline(lines, first);
    std::getline(lines, second);
    std::getline(lines, third);
    std::getline(lines, fourth);
    EXPECT_NE(header.find(";resistencia;error;gpr;gpr_sin_producto;e_contacto_tolerable;e_paso_tolerable;e_malla;e_paso;"
                          "verificacion;conclusion\r"),
              std::string::npos);
    // The core's figures for the same grid (the calculation's Rg, unrounded).
    const core::NumberFormat comma{",", "."};
    // The state is filled by hand with what the row says; the depth is the start text's 0.6, as
    // the sheet has no such column.
    core::DesignState state;
    state.Largo = 70;
    state.Ancho = 70;
    state.Profundidad = 0.6;
    state.NConductorAncho = 11;
    state.NConductorLargo = 11;
    state.Rho[1] = 400;
    // Both layers have 400, so the equivalent resistivity is 400 whatever the depth of the
    // boundary.
    state.RhoEq = 400;
    // The place of the resistance in the row; the figures compared below begin after it.
    const std::size_t rgAt = first.find(";0,28;");
    ASSERT_NE(rgAt, std::string::npos) << first;
    // Annex B.1's fault and person, with ten times its current.
    core::SafetyInputs in = examples::AnnexB1Inputs(70);
    in.gridCurrent = 19080;
    // Rg as the calculation stores it: ρeq/divisor over 4 r, plus over L.
    const long double rhoPrime = 400.0L / 10;
    // About 0,2532 + 0,0260 = 0,2792, where the table shows 0,28. The unrounded value matters: at
    // 19080 A it gives some 5327 V, the rounded one 5342 V.
    state.Resistencia =
        static_cast<double>(rhoPrime / (4 * std::sqrt(4900.0L / core::kPi)) + rhoPrime / 1540);
    // The expected figures come from the core itself, so this test holds the program to the core's
    // result and not to numbers written here.
    const core::SafetyResult expected = core::CheckSafety(core::SafetyDesignOf(state), in, comma);
    const auto volts = [&comma](double value) { return core::ResultText(value, comma); };
    // The columns in the order of the header above, ending with the conclusion and the carriage
    // return that `std::getline` leaves on the line.
    const std::string figures = volts(expected.gpr) + ";" + volts(expected.gprWithoutProduct) + ";" +
                                volts(expected.eTouch) + ";" + volts(expected.eStep) + ";" +
                                volts(expected.eMesh) + ";" + volts(expected.eStepGrid) + ";" + expected.verdictText +
                                ";" + core::ConcludeDesign(expected, nullptr, comma).text + "\r";
    // Six characters on lies the end of the resistance and its separators, so the text begins with
    // the separator after an empty error cell.
    EXPECT_EQ(first.substr(rgAt + 6), ";" + figures) << first;
    // The grid was calculated and keeps its results; the bad current leaves the safety cells empty
    // and puts its reason in the error column.
    EXPECT_NE(second.find(";0,28;corriente_malla: Debe ser un número positivo.;;;;;;;;\r"), std::string::npos) << second;
    EXPECT_NE(third.find(";0,28;rho_superficial: Ingrese la resistividad de la capa superficial"), std::string::npos)
        << third;
    // Annex B.1's current: the GPR with the product's divisor is under the
    // tolerable touch voltage, but no verdict rests on it; Em decides.
    EXPECT_NE(fourth.find(";532,68;5326,79;840,55;"), std::string::npos) << fourth;
    // Two verdicts are looked for: the short one of the check's own column, and here the failing
    // grid voltage. The next line looks for the row's conclusion, which names its basis.
    EXPECT_NE(fourth.find(";No cumple: la tensión de malla Em supera su límite en "), std::string::npos) << fourth;
    EXPECT_NE(fourth.find(";No cumple (verificación simplificada, IEEE Std 80): "), std::string::npos) << fourth;
    EXPECT_EQ(fourth.find("producto)"), std::string::npos) << fourth;
}

// Chile's regional settings, compiled for the test from the locale sources:
// a comma decimal and a point grouping symbol.
TEST_F(ProgramTest, RegionalGroupingSymbolReachesTheReport)
{
    // Compiled inside the test's folder, so the machine need not have this locale installed, just
    // its sources and `localedef`.
    const std::string locales = path("locales");
    fs::create_directories(locales);
    std::system(("localedef -i es_CL -f UTF-8 " + locales + "/es_CL.UTF-8 >" + path("localedef.log") + " 2>&1").c_str());
    // Without this file the program would fall back on other settings and the checks below would
    // fail for an unclear reason, so the tool's log is shown here.
    ASSERT_TRUE(fs::exists(locales + "/es_CL.UTF-8/LC_NUMERIC")) << read(path("localedef.log"));
    const auto runChilean = [&](const std::string& arguments) {
        // LOCPATH makes the C library look in the test's folder first. `run` can't be used, as it
        // fixes the locale to C.UTF-8.
        const std::string command = "LOCPATH=" + locales + " LC_ALL=es_CL.UTF-8 " + std::string(ZENDRILO_CALC) + " " +
                                    arguments + " >" + path("stdout") + " 2>" + path("stderr");
        const int raw = std::system(command.c_str());
        return Result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read(path("stdout")), read(path("stderr"))};
    };
    write("in.csv", "estratos;largo;ancho;conductores_ancho;conductores_largo;rho1;rho2;espesor1;dosis\n"
                    "2;70;70;11;11;400;400;2;7\n");
    // No decimal or grouping option is given: both symbols have to come from the locale.
    const Result r = runChilean(path("in.csv") + " --informe " + path("informes"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(";770,00;400,00;40,00;0,28;"), std::string::npos) << r.out;
    const std::string text = [&] {
        std::system(("pdftotext -enc UTF-8 " + path("informes") + "/000002.pdf " + path("informe.txt")).c_str());
        return read(path("informe.txt"));
    }();
    // The 1540 m of conductor, large enough to need the grouping symbol; the table's own figures
    // for this row stay below a thousand.
    EXPECT_NE(text.find("1.540,00 m"), std::string::npos) << text;
    EXPECT_EQ(text.find("1,540,00"), std::string::npos);
    // Today in the region's short form, with all four digits of the year.
    char today[16];
    const std::time_t now = std::time(nullptr);
    // The sheet has no date column, so the report shows the current day. Ten characters and the
    // end mark fit in the buffer.
    std::strftime(today, sizeof today, "%d-%m-%Y", std::localtime(&now));
    EXPECT_NE(text.find(today), std::string::npos) << text;

    // A decimal point under these settings would also be their grouping symbol.
    const Result same = runChilean("--decimal . " + path("in.csv"));
    // A decimal point given by option meets the locale's grouping point. The message must name the
    // option that solves it, and the run is refused rather than read in a doubtful way.
    EXPECT_EQ(same.status, 2);
    EXPECT_EQ(same.err, "zendrilo-calc: el símbolo decimal y el de agrupación de miles son el mismo carácter («.»): "
                        "indique otro con --decimal o --group\n");
    // Said apart, they are used (the depth's start text "0,6" is then no number).
    const Result apart = runChilean("--decimal . --group \"\" --separator ';' " + path("in.csv"));
    // The separator is given too, because the sheet uses semicolons while the decimal is now a
    // point; it is quoted, or the shell would end the command there.
    EXPECT_EQ(apart.status, 1) << apart.err;
    EXPECT_NE(apart.out.find("'0,6' is not a valid floating point value."), std::string::npos) << apart.out;
}

// Design files kept by the window, and the CSV rows that say the same.
const std::string kFullHeader = "profundidad;largo;conductores_largo;ancho;conductores_ancho;estratos;rho1;rho2;rho3;"
                                "rho4;espesor1;espesor2;espesor3;dosis;proyecto;cliente;ubicacion;elaborado_por;revisado_por;"
                                "aprobado_por;revision";
// Put after `kFullHeader`; the order is that of the safety texts in `designOf`, so a CSV row and a
// design file can state the same design.
const std::string kSafetyHeader =
    ";corriente_malla;tiempo_despeje;rho_superficial;espesor_superficial;peso;diametro_conductor";

// The array is indexed by the field's number, and the loop goes over the table of fields, which
// need not be in the same order.
core::DesignInputTexts inputTexts(const std::array<std::string, core::kInputFieldCount>& texts)
{
    core::DesignInputTexts in;
    for (const core::InputFieldInfo& field : core::kInputFields)
        in[field.id] = texts[static_cast<std::size_t>(field.id)];
    return in;
}

// A complete design with fixed title and safety texts. The safety texts are stored whether or not
// `safety` is set; the flag decides if they count.
core::DesignDocument designOf(const std::array<std::string, core::kInputFieldCount>& texts, const std::string& project,
                              bool safety)
{
    core::DesignDocument d;
    d.texts = inputTexts(texts);
    // Tells 3 layers from 2 and nothing else, which covers the two sample designs below; a sample
    // with four layers would need another case.
    d.shownLayers = texts[static_cast<std::size_t>(core::InputField::NEstratos)] == "3" ? 3 : 2;
    d.report.title = {project, "Cliente & Cía.", "Ruta 5", "Ing. Ana Pérez", "Ing. Luis Soto", "Ing. María Rojas", "B"};
    d.report.safety = {"1908", "0,5", "2500", "0,102", "70", "2/0"};
    d.report.includeSafety = safety;
    return d;
}

// The order is that of the first 14 columns of `kFullHeader`: depth, length, conductors along,
// width, conductors across, layers, four resistivities, three thicknesses and the dose.
const std::array<std::string, core::kInputFieldCount> kTwoLayers = {
    "0,6", "20", "9", "10", "5", "2", "100", "300", "", "", "2", "", "", "14"};
const std::array<std::string, core::kInputFieldCount> kThreeLayers = {
    "0,8", "30", "6", "20", "4", "3", "50", "200", "1000", "", "1,5", "4", "", "28"};

TEST_F(ProgramTest, DesignFilesAreRowsLikeTheirCsv)
{
    // The project holds quote marks, which the design file and the CSV escape in different ways;
    // the tables must still agree.
    write("a.zendrilo", core::WriteDesignFile(designOf(kTwoLayers, "Planta \"Norte\"", true), {",", "."}));
    // Saved under a point decimal: read with the run's comma.
    std::array<std::string, core::kInputFieldCount> pointTexts = kThreeLayers;
    // Positions 0 and 10 are the depth and the first thickness, the two fields of this sample that
    // have decimals.
    pointTexts[0] = "0.8";
    pointTexts[10] = "1.5";
    core::DesignDocument b = designOf(pointTexts, "Sur", true);
    // Positions 1 and 3 are the safety texts with decimals; the others read the same with either
    // symbol.
    b.report.safety[1] = "0.5";
    b.report.safety[3] = "0.102";
    write("b.zendrilo", core::WriteDesignFile(b, {".", ","}));
    // The same two designs as CSV rows, in the order in which the files are given, with the
    // decimal comma of the run.
    write("same.csv", kFullHeader + kSafetyHeader + "\n" +
                          "0,6;20;9;10;5;2;100;300;;;2;;;14;\"Planta \"\"Norte\"\"\";Cliente & Cía.;Ruta 5;Ing. Ana "
                          "Pérez;Ing. Luis Soto;Ing. María Rojas;B;1908;0,5;2500;0,102;70;2/0\n"
                          "0,8;30;6;20;4;3;50;200;1000;;1,5;4;;28;Sur;Cliente & Cía.;Ruta 5;Ing. Ana "
                          "Pérez;Ing. Luis Soto;Ing. María Rojas;B;1908;0,5;2500;0,102;70;2/0\n");
    EXPECT_EQ(runShell("$Z --decimal , " + path("a.zendrilo") + " " + path("b.zendrilo") + " -o " + path("files.csv"),
                       path("stderr")),
              0)
        << read(path("stderr"));
    EXPECT_EQ(runShell("$Z --decimal , " + path("same.csv") + " -o " + path("rows.csv"), path("stderr")), 0);
    // The whole tables are compared, so the header, the texts written back and the results must
    // not depend on the kind of input.
    EXPECT_EQ(read(path("files.csv")), read(path("rows.csv")));
    EXPECT_NE(read(path("rows.csv")).find("No cumple (verificación simplificada"), std::string::npos)
        << read(path("rows.csv"));

    // CSV beside design files: one header, every row in order.
    EXPECT_EQ(runShell("$Z --decimal , " + path("b.zendrilo") + " " + path("same.csv") + " -o " + path("both.csv"),
                       path("stderr")),
              0);
    const std::string rows = read(path("rows.csv"));
    // Skips two line ends, the header's and the first row's, to find where the second row begins.
    const std::size_t secondRow = rows.find('\n', rows.find('\n') + 1) + 1;
    // The header once, then the row of the design file given first, then both rows of the CSV: the
    // second row therefore appears twice.
    EXPECT_EQ(read(path("both.csv")), rows.substr(0, rows.find('\n') + 1) + rows.substr(secondRow) +
                                          rows.substr(rows.find('\n') + 1));
}

TEST_F(ProgramTest, UnusableDesignFilesGiveStatusTwoNamingTheFileAndKey)
{
    // The two files differ in whether the safety texts count, and so in the columns their rows
    // would have.
    write("with.zendrilo", core::WriteDesignFile(designOf(kTwoLayers, "A", true), {",", "."}));
    write("without.zendrilo", core::WriteDesignFile(designOf(kTwoLayers, "B", false), {",", "."}));
    std::string bad = core::WriteDesignFile(designOf(kTwoLayers, "C", false), {",", "."});
    // The pattern is 13 characters long, spaces and quotes included, as the writer lays it out. If
    // that layout changes, the search fails and `replace` throws instead of testing an unchanged
    // file.
    bad.replace(bad.find("\"largo\": \"20\""), 13, "\"largo\": \"2x\"");
    write("bad.zendrilo", bad);
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {path("bad.zendrilo"),
         "zendrilo-calc: " + path("bad.zendrilo") + ": campos.largo: \"2x\" tiene caracteres que el campo no admite\n"},
        {path("missing.zendrilo"),
         "zendrilo-calc: " + path("missing.zendrilo") + ": no se pudo abrir: No such file or directory\n"},
        {path("with.zendrilo") + " " + path("without.zendrilo"),
         "zendrilo-calc: " + path("without.zendrilo") + ": sus columnas no son las de " + path("with.zendrilo") +
             " (procese por separado las entradas con columnas distintas)\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runShell("$Z --decimal , " + c.arguments + " -o " + path("out.csv"), path("stderr")), 2)
            << c.arguments;
        EXPECT_EQ(read(path("stderr")), c.message);
        // Checked after each case: the inputs are judged before the output is opened, so a refusal
        // leaves no file.
        EXPECT_FALSE(fs::exists(path("out.csv")));
    }
}

TEST_F(ProgramTest, SavedDesignsHoldTheRowsTextsAndReportsTakeTheFilesName)
{
    // The second row says 3 layers but lacks the third resistivity and the second thickness, so it
    // fails and saves no design; its line number 3 is missing from the names below.
    write("in.csv", kFullHeader + "\n" + "0,6;20;9;10;5;2;100;300;;;2;;;14;Planta Norte;;;;;;\n" +
                        "0,6;20;9;10;5;3;100;300;;;2;;;7;falla;;;;;;\n" +
                        "0,8;30;6;20;4;3;50;200;1000;;1,5;4;;28;;Cliente;;;;;\n");
    const std::string line = "$Z --decimal , " + path("in.csv") + " -o " + path("out.csv") + " --guardar-disenos " +
                             path("disenos");
    EXPECT_EQ(runShell(line, path("stderr")), 1) << read(path("stderr"));
    EXPECT_EQ(filesIn(dir_ / "disenos"),
              (std::vector<std::string>{"000002-planta-norte.zendrilo", "000004.zendrilo"}));
    // Reads the saved file with the core's own reader, so the test looks at the texts a window
    // would show and not at the file's layout.
    const core::DesignDocument first =
        core::ReadDesignFile(read(path("disenos/000002-planta-norte.zendrilo")), {",", "."});
    EXPECT_EQ(first.texts, inputTexts(kTwoLayers));
    EXPECT_EQ(first.shownLayers, 2);
    EXPECT_EQ(first.doseSelected, std::optional<std::string>("14"));
    EXPECT_EQ(first.report.title.proyecto, "Planta Norte");
    // The sheet has no safety columns, so the saved design must not claim a check that wasn't
    // asked for.
    EXPECT_FALSE(first.report.includeSafety);
    const core::DesignDocument third = core::ReadDesignFile(read(path("disenos/000004.zendrilo")), {",", "."});
    EXPECT_EQ(third.texts, inputTexts(kThreeLayers));
    EXPECT_EQ(third.shownLayers, 3);
    EXPECT_EQ(third.report.title.cliente, "Cliente");

    // Saved designs are inputs again: the same rows, and the reports take
    // the files' names.
    EXPECT_EQ(runShell("$Z --decimal , " + path("disenos/000002-planta-norte.zendrilo") + " " +
                           path("disenos/000004.zendrilo") + " -o " + path("again.csv") + " --informe " +
                           path("informes"),
                       path("stderr")),
              0)
        << read(path("stderr"));
    std::string expected = read(path("out.csv"));
    // Removes the failed row from the first table, from the line end before it up to the one after
    // it, so that one of the two stays. What remains is what the saved designs must give.
    const std::size_t failed = expected.find("\n0,6;20;9;10;5;3;");
    expected.erase(failed, expected.find('\n', failed + 1) - failed);
    EXPECT_EQ(read(path("again.csv")), expected);
    // The reports are named after the design files. Had they been numbered by line again, their
    // names would not match the designs they came from.
    EXPECT_EQ(filesIn(dir_ / "informes"), (std::vector<std::string>{"000002-planta-norte.pdf", "000004.pdf"}));

    // Never replaced unasked.
    EXPECT_EQ(runShell(line, path("stderr")), 1);
    EXPECT_NE(read(path("out.csv")).find("el diseño 000002-planta-norte.zendrilo ya existe (use --reemplazar para "
                                         "reemplazarlo)"),
              std::string::npos);
}

// Number texts a field's keys could not type are saved as the field holds
// the same value; a text in a layer row the count hides is left out; a row
// whose value no field text can hold says so and the others go on.
TEST_F(ProgramTest, SavedDesignsHoldOddNumberTextsAsTheFieldsWouldWithTheRowsResults)
{
    // The first row writes plain values in odd ways: 2e1 is 20, 0x9 is 9 and 1,5e2 is 150. It also
    // has a third thickness, which two layers don't use.
    write("in.csv", "estratos;profundidad;largo;ancho;conductores_ancho;conductores_largo;rho1;rho2;espesor1;"
                    "espesor3;dosis\n"
                    "2; +0,5 ;2e1;10;+5;0x9;1,5e2;300;2;1.200;14\n"
                    "2;-0,5;20;10;5;9;100;300;2;;14\n"
                    "2;0,5;20;10;5;9;100;300;25E-1;;14\n");
    EXPECT_EQ(runShell("$Z --decimal , --group . " + path("in.csv") + " -o " + path("out.csv") +
                           " --guardar-disenos " + path("disenos"),
                       path("stderr")),
              1)
        << read(path("stderr"));
    EXPECT_EQ(filesIn(dir_ / "disenos"), (std::vector<std::string>{"000002.zendrilo", "000004.zendrilo"}));
    const std::string out = read(path("out.csv"));
    EXPECT_NE(out.find("el diseño 000003.zendrilo no se guardó: profundidad: «-0,5» no se puede escribir en el "
                       "campo con el mismo valor"),
              std::string::npos)
        << out;
    const core::NumberFormat comma{",", "."};
    const core::DesignDocument first = core::ReadDesignFile(read(path("disenos/000002.zendrilo")), comma);
    using core::InputField;
    // The spaces and the plus sign are gone while the value stays; the lines below check the same
    // for exponents, hexadecimal and a leading plus.
    EXPECT_EQ(first[InputField::Profundidad], "0,5");
    EXPECT_EQ(first[InputField::Largo], "20");
    EXPECT_EQ(first[InputField::NConductorAncho], "5");
    EXPECT_EQ(first[InputField::NConductorLargo], "9");
    EXPECT_EQ(first[InputField::Rho1], "150");
    EXPECT_EQ(first[InputField::Espesor3], "");
    // From 25E-1: the value is written out in the run's decimal symbol, not in that of the source
    // text.
    EXPECT_EQ(core::ReadDesignFile(read(path("disenos/000004.zendrilo")), comma)[InputField::Espesor1], "2,5");

    // Read back, each design gives its row's results.
    EXPECT_EQ(runShell("$Z --decimal , --group . " + path("disenos/000002.zendrilo") + " " +
                           path("disenos/000004.zendrilo") + " -o " + path("again.csv"),
                       path("stderr")),
              0)
        << read(path("stderr"));
    // Takes the four results out of each row from the right, so that the input cells, written
    // differently in the two tables, play no part.
    const auto results = [](const std::string& csv) {
        std::vector<std::string> rows;
        std::size_t start = csv.find('\n') + 1;
        while (start < csv.size()) {
            const std::size_t end = csv.find('\n', start);
            std::string row = csv.substr(start, end - start);
            // The four results before the error column.
            std::size_t cut = row.size();
            // Five separators back from the end pass the error cell and the four results, so `cut`
            // stands just before the number of bags.
            for (int fields = 0; fields < 5; ++fields)
                cut = row.rfind(';', cut - 1);
            // The row that was not saved has no counterpart in the table read back and is left
            // out.
            if (row.find("no se guardó") == std::string::npos)
                rows.push_back(row.substr(cut, row.rfind(';') - cut));
            start = end + 1;
        }
        return rows;
    };
    const std::vector<std::string> sheet = results(out);
    // Two rows are needed on this side, or two empty lists would compare as equal.
    ASSERT_EQ(sheet.size(), 2u) << out;
    EXPECT_EQ(results(read(path("again.csv"))), sheet);
}

// A design file's soil survey goes with its report (while its layers hold
// the model) and with the design saved from it.
TEST_F(ProgramTest, ADesignFilesSoilSurveyReachesItsReportAndSavedDesign)
{
    const core::NumberFormat comma{",", "."};
    core::DesignDocument d = designOf(kTwoLayers, "Con terreno", false);
    d.soil.kind = core::ReadingValue::ApparentResistivity;
    // Pairs of spacing and apparent resistivity. The values fall from 996 to 210 as the spacing
    // grows, which asks for a resistive layer over a conductive one.
    const char* readings[][2] = {{"1", "996"}, {"2", "974"}, {"4", "858"},  {"6", "696"}, {"8", "549"},
                                 {"12", "361"}, {"16", "276"}, {"22", "230"}, {"32", "210"}};
    for (const auto& [a, rho] : readings)
        d.soil.readings.push_back({"Norte", a, rho, "", 0});
    // The test fits the readings itself, as the design must hold a model that goes with its
    // survey.
    const core::PreparedReadings prepared = core::PrepareReadings(d.soil.readings, d.soil.kind, comma);
    const core::SoilFits fits = core::FitSoil(prepared.readings);
    ASSERT_TRUE(fits.Recommended());
    d.soil.model = fits.Recommended()->soil;
    const core::SoilModelTexts model = core::ModelTexts(*d.soil.model, comma);
    // The layer fields get the model's own texts; the report shows the survey while the two agree.
    d[core::InputField::Rho1] = model.rho[0];
    d[core::InputField::Rho2] = model.rho[1];
    d[core::InputField::Espesor1] = model.thickness[0];
    write("terreno.zendrilo", core::WriteDesignFile(d, comma));
    core::DesignDocument changed = d;
    // The survey is left in place and one layer is changed, so the design no longer holds the
    // fitted model.
    changed[core::InputField::Rho1] = "1000";
    write("cambiado.zendrilo", core::WriteDesignFile(changed, comma));

    EXPECT_EQ(runShell("$Z --decimal , " + path("terreno.zendrilo") + " " + path("cambiado.zendrilo") + " -o " +
                           path("out.csv") + " --informe " + path("informes") + " --guardar-disenos " +
                           path("disenos"),
                       path("stderr")),
              0)
        << read(path("stderr"));
    const auto reportText = [&](const std::string& name) {
        runShell("pdftotext -enc UTF-8 " + path("informes/" + name) + " " + path("text.txt"), path("stderr"));
        return read(path("text.txt"));
    };
    EXPECT_NE(reportText("terreno.pdf").find("Modelo de terreno"), std::string::npos);
    // The changed design's report leaves the model out: shown there, it would describe another
    // soil than the one calculated.
    EXPECT_EQ(reportText("cambiado.pdf").find("Modelo de terreno"), std::string::npos);
    // The survey is compared as a whole, readings and model, so what the batch saves can be opened
    // and fitted again.
    EXPECT_EQ(core::ReadDesignFile(read(path("disenos/terreno.zendrilo")), comma).soil, d.soil);
}

TEST_F(ProgramTest, SoilReadingsGiveTheFittedModelOrStatusTwo)
{
    // The survey of the test above given as resistances: at 1 m, 2π · 1 · 158,5 is about 996, its
    // first apparent resistivity.
    write("lecturas.csv", "a;resistencia\n1;158,5\n2;77,5\n4;34,1\n6;18,5\n8;10,9\n12;4,79\n16;2,75\n22;1,66\n"
                          "32;1,04\n");
    const Result fitted = run("--decimal , --terreno " + path("lecturas.csv") + " -o " + path("modelos.csv"));
    EXPECT_EQ(fitted.status, 0) << fitted.err;
    const std::string table = read(path("modelos.csv"));
    // The header is compared exactly, as other programs may read this table by its columns.
    EXPECT_EQ(table.substr(0, table.find('\n') + 1), "modelo;rho1;espesor1;rho2;espesor2;rho3;rms;recomendado\r\n");
    EXPECT_NE(table.find("2 estratos;"), std::string::npos) << table;

    write("mala.csv", "a;resistencia\n1;158,5\n-2;77,5\n");
    const Result bad = run("--decimal , --terreno " + path("mala.csv") + " -o " + path("modelos.csv"));
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "zendrilo-calc: " + path("mala.csv") + ": fila 3, columna a: debe ser mayor que cero\n");
    EXPECT_EQ(read(path("modelos.csv")), table);  // the last run's table stays

    // The refusal of input as output holds for this mode as well, which has its own reading and
    // writing of files.
    const Result same = run("--decimal , --terreno " + path("lecturas.csv") + " -o " + path("lecturas.csv"));
    EXPECT_EQ(same.status, 2);
    EXPECT_NE(same.err.find("es el mismo archivo que la entrada"), std::string::npos);
}

// The words of a help text or manual page, with "rho1 a rho4" spelled out
// as its four columns and the manual's markup dropped.
std::string namedColumns(std::string text)
{
    // The manual begins a line with a macro such as `.B `, which would stand between the words; it
    // becomes a space. The next line turns the escaped hyphen into a plain one.
    text = std::regex_replace(text, std::regex(R"(\n\.[A-Z]+ )"), " ");
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    std::string out;
    // The back reference asks for the same stem on both sides, so "rho1 a rho4" matches and "rho1
    // a espesor3" doesn't.
    const std::regex range(R"(([a-z_]+)(\d)\s+a\s+\1(\d))");
    auto at = text.cbegin();
    // Copies what lies before a match, writes the names out and goes on after it. The spaces
    // around each name keep it a word of its own for the search later.
    for (std::smatch m; std::regex_search(at, text.cend(), m, range); at = m.suffix().first) {
        out.append(at, m.prefix().second);
        // Counts through the digits as characters, from 1 to 4 in the example, so ranges must stay
        // within one digit.
        for (char i = m[2].str()[0]; i <= m[3].str()[0]; ++i)
            out += " " + m[1].str() + i + " ";
    }
    out.append(at, text.cend());
    return out;
}

// The help and the manual page are written by hand: each must still name
// every column a sheet, a result or a readings file can have.
TEST_F(ProgramTest, HelpAndManualNameEveryColumn)
{
    // Gathered from the program's own tables, so a column added there fails this test until both
    // texts name it.
    std::vector<std::string> columns;
    for (std::size_t i = 0; i < calc::kColumnCount; ++i)
        columns.emplace_back(calc::ColumnName(static_cast<calc::Column>(i)));
    for (const core::ResultFieldInfo& result : core::kResultFields)
        columns.emplace_back(result.column);
    columns.emplace_back("error");
    for (std::string_view name : calc::kSafetyOutputColumns)
        columns.emplace_back(name);
    for (std::string_view name : calc::kStudyOutputColumns)
        columns.emplace_back(name);
    for (std::string_view name : calc::kAnalysisOutputColumns)
        columns.emplace_back(name);
    for (std::string_view name : calc::kMaterialOutputColumns)
        columns.emplace_back(name);
    for (std::string_view name : calc::kOptimumOutputColumns)
        columns.emplace_back(name);
    for (const core::ReadingFieldInfo& field : core::kReadingFields) {
        // The value's column has a different name for each kind of reading; a name that is the
        // same for both is just looked for twice.
        for (core::ReadingValue kind : {core::ReadingValue::Resistance, core::ReadingValue::ApparentResistivity})
            columns.emplace_back(core::ReadingCsvColumn(field.column, kind));
    }
    std::ifstream manualFile(ZENDRILO_MANUAL);
    // A manual that can't be opened would otherwise fail once for every column.
    ASSERT_TRUE(manualFile) << ZENDRILO_MANUAL;
    const std::string manual = namedColumns(std::string(std::istreambuf_iterator<char>(manualFile), {}));
    const std::string help = namedColumns(run("--help").out);
    // Matches whole words, underscores and digits included, so rho_eq is not found merely because
    // rho_eq_factor is there.
    const std::regex word(R"([a-z_0-9]+)");
    const auto names = [&](const std::string& text, const std::string& column) {
        for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it) {
            if (it->str() == column)
                return true;
        }
        return false;
    };
    // Uses expectations rather than assertions, so one run lists the names that are missing in
    // either text.
    for (const std::string& column : columns) {
        EXPECT_TRUE(names(help, column)) << "--help does not name " << column;
        EXPECT_TRUE(names(manual, column)) << "the manual page does not name " << column;
    }
}

TEST_F(ProgramTest, HelpIsSpanishAndVersionIsTheProjects)
{
    const Result help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Uso"), std::string::npos);
    EXPECT_NE(help.out.find("Muestra esta ayuda"), std::string::npos);
    EXPECT_NE(help.out.find("\nOpciones:\n"), std::string::npos) << help.out;
    // The heading the option parser would write by itself; its absence shows that the translation
    // covers it.
    EXPECT_EQ(help.out.find("Options"), std::string::npos) << help.out;
    const Result version = run("--version");
    EXPECT_EQ(version.status, 0);
    // Compared with the constant the project is built with, so a new version needs no change here.
    EXPECT_EQ(version.out, std::string("zendrilo-calc ") + kZendriloVersion + "\n");
}

}  // namespace

namespace {

// The cells of a CSV line of the program's output, split at `separator`.
std::vector<std::string> cellsOf(const std::string& line, char separator)
{
    // Unlike a plain split, this heeds quotes and keeps an empty last cell, so the number of cells
    // can be compared with the header's. Quote marks themselves are dropped.
    std::vector<std::string> out;
    std::string cell;
    bool quoted = false;
    for (const char c : line.substr(0, line.find('\r'))) {
        if (c == '"')
            quoted = !quoted;
        else if (c == separator && !quoted) {
            out.push_back(cell);
            cell.clear();
        } else
            cell += c;
    }
    out.push_back(cell);
    return out;
}

}  // namespace

TEST_F(ProgramTest, ALayoutFileIsARowsGridAndTheRectangleAsALayoutGivesTodaysFigures)
{
    // The 20 × 10 m grid of 5 × 9 conductors as a layout file, written as
    // the design window's fields lay it: across the width, then along.
    std::string rectangle = "tipo,x1,y1,x2,y2\n";
    // Five conductors of 20 m at x = 0 to 10 in steps of 2,5, then nine of 10 m at y = 0 to 20:
    // the 190 m of the typed grid.
    for (int i = 0; i < 5; ++i)
        rectangle += "conductor," + std::to_string(i * 2.5) + ",0," + std::to_string(i * 2.5) + ",20\n";
    for (int j = 0; j < 9; ++j)
        rectangle += "conductor,0," + std::to_string(j * 2.5) + ",10," + std::to_string(j * 2.5) + "\n";
    write("rect.csv", rectangle);
    // The third line has a letter for a coordinate, which the message must name by line and
    // column.
    write("malo.csv", "tipo,x1,y1,x2,y2\nconductor,0,0,10,0\nconductor,0,0,0,x\n");
    // The rectangle with one conductor laid a second time and a 3 m piece on top of the same one:
    // two lines to merge, and no metal to add.
    write("doble.csv", rectangle + "conductor,0,0,0,20\nconductor,0,5,0,8\n");
    // The sheet lies one folder down and names its layouts with "..", so the paths must be taken
    // from the sheet's folder and not from where the program runs.
    fs::create_directories(dir_ / "hojas");
    write("hojas/mallas.csv",
          "estratos,rho1,rho2,espesor1,dosis,profundidad,corriente_malla,largo,ancho,conductores_ancho,"
          "conductores_largo,trazado\n"
          "2,100,300,2,14,0.6,1000,20,10,5,9,\n"
          "2,100,300,2,14,0.6,1000,,,,,../rect.csv\n"
          "2,100,300,2,14,0.6,1000,20,,,,../rect.csv\n"
          "2,100,300,2,14,0.6,1000,,,,,../malo.csv\n"
          "2,100,300,2,14,0.6,1000,,,,,../doble.csv\n"
          "2,100,300,2,14,0.6,1000,,,,,/dev/zero\n");
    const Result r = run("--decimal . --analisis --elemento 2 --paso-malla 1 " + path("hojas/mallas.csv"));
    ASSERT_EQ(r.status, 1) << r.err;
    std::istringstream lines(r.out);
    std::string header, typed, laid, both, bad;
    // The rows in order: the typed rectangle, the same as a layout, a layout beside a length, and
    // the file with an error. The merged layout and the device are read further down.
    for (std::string* line : {&header, &typed, &laid, &both, &bad})
        std::getline(lines, *line);
    const std::vector<std::string> names = cellsOf(header, ',');
    const std::vector<std::string> fields = cellsOf(typed, ','), layout = cellsOf(laid, ',');
    ASSERT_EQ(fields.size(), names.size());
    ASSERT_EQ(layout.size(), names.size());
    // An unknown name gives the number of columns, which would read past the row; the loop below
    // makes sure that the new columns exist.
    const auto at = [&](const std::string& name) {
        return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
    };
    for (const char* column : {"longitud_conductores", "area", "barras_numero", "tension_transferida_max",
                               "contacto_cerco_max"})
        EXPECT_LT(at(column), names.size()) << column;
    // 5 · 20 + 9 · 10 m, measured on the conductors of the file; the area below is that of the
    // outline, 20 × 10 m.
    EXPECT_EQ(layout[at("longitud_conductores")], "190.00");
    EXPECT_EQ(layout[at("area")], "200.00");
    EXPECT_EQ(fields[at("area")], "200.00");
    // Every figure of the rectangle, calculated, checked and analysed.
    for (const char* column : {"bolsas", "rho_eq", "rho_eq_factor", "resistencia", "gpr", "gpr_sin_producto",
                               "e_malla", "e_paso", "verificacion", "rg_numerico", "gpr_numerico", "contacto_t1",
                               "contacto_max", "contacto_max_x", "contacto_max_y", "paso_s1", "paso_max",
                               "verificacion_numerica", "conclusion"})
        EXPECT_EQ(layout[at(column)], fields[at(column)]) << column;
    EXPECT_EQ(layout[at("tension_transferida_max")], "");  // no separate metal

    // A row with a layout and a rectangle's length could mean two grids, so it is refused and not
    // settled by precedence.
    EXPECT_NE(both.find("largo: una fila con trazado deja vacías las columnas de la malla rectangular"),
              std::string::npos)
        << both;
    // The inner quotes are doubled because the message stands in a quoted CSV cell; the raw line
    // is searched here.
    EXPECT_NE(bad.find("trazado: malo.csv, línea 3, columna y2: \"\"x\"\" no es un número"), std::string::npos) << bad;
    // Conductors laid twice are merged and said; the row is the rectangle's.
    std::string merged;
    std::getline(lines, merged);
    // The overlapping metal must not lower the resistance, as it would if it were counted twice.
    EXPECT_EQ(cellsOf(merged, ',')[at("resistencia")], fields[at("resistencia")]);
    // A notice on standard error, with the sheet's name and line; the row itself calculates and
    // has no error.
    EXPECT_NE(r.err.find("mallas.csv:6: trazado ../doble.csv: 2 conductores repetidos o superpuestos a otros se "
                         "unieron a ellos"),
              std::string::npos)
        << r.err;
    std::string device;
    std::getline(lines, device);
    // A device such as this one has no end, so it has to be refused for its kind before it is
    // read.
    EXPECT_NE(device.find("trazado: /dev/zero: no es un archivo"), std::string::npos) << device;
}

// IEEE Std 80-2013 Annex H's Grid 5 as a layout file: the L, 7 m meshes,
// 24 rods of 7,5 m, a fence bonded to the grid 1 m inside with posts from
// the surface; its figures within the three programs' range widened by 2 %,
// and a report and plan that show the shape.
TEST_F(ProgramTest, AnnexHGrid5AsALayoutFileFallsWithinThePublishedRanges)
{
    std::ostringstream layout;
    layout << "tipo;x1;y1;x2;y2;profundidad;largo;diametro\n";
    // Lines across every 7 m: six of 70 m up to y = 35 and ten of 35 m above it, 770 m. The lines
    // along add 6 · 105 + 5 · 35 = 805 m, which makes 27 conductors and 1575 m.
    for (int y = 0; y <= 105; y += 7)
        layout << "conductor;0;" << y << ";" << (y <= 35 ? 70 : 35) << ";" << y << ";;;\n";
    for (int x = 0; x <= 70; x += 7)
        layout << "conductor;" << x << ";0;" << x << ";" << (x <= 35 ? 105 : 35) << ";;;\n";
    // The L's corners in order, so that each side runs to the next corner and the last closes the
    // outline; the fence's points follow the same order.
    const double corners[][2] = {{0, 0}, {70, 0}, {70, 35}, {35, 35}, {35, 105}, {0, 105}};
    const double fence[][2] = {{1, 1}, {69, 1}, {69, 34}, {34, 34}, {34, 104}, {1, 104}};
    // `std::to_string` writes a decimal point here, while the file is read with a comma.
    const auto decimal = [](double v) { return std::regex_replace(std::to_string(v), std::regex("\\."), ","); };
    for (int k = 0; k < 6; ++k) {
        const double* a = corners[k];
        const double* b = corners[(k + 1) % 6];
        // The side's length in meshes, rounded to a whole number: 10, 5, 5, 10, 5 and 15 for the
        // six sides.
        const int spans = static_cast<int>(std::lround(std::hypot(b[0] - a[0], b[1] - a[1]) / 7));
        for (int i = 0; i < spans; i += 2) {
            // Rods stand at every second crossing, but a side of five meshes stops after the
            // second rod, so its last does not crowd the next corner. The sides give 5 + 2 + 2 + 5
            // + 2 + 8 = 24.
            if (spans != 5 || i <= 2)
                layout << "barra;" << decimal(a[0] + (b[0] - a[0]) * i / spans) << ";"
                       << decimal(a[1] + (b[1] - a[1]) * i / spans) << ";;;;;\n";
        }
        const double* f = fence[k];
        const double* g = fence[(k + 1) % 6];
        layout << "cerco;" << f[0] << ";" << f[1] << ";" << g[0] << ";" << g[1] << ";;;\n";
        // Enough posts that no gap exceeds 3,28 m: a side of 68 m gives 20,7 and so 21. The small
        // amount taken off keeps rounding from adding a post to an exact division. The six sides
        // give 108, which with the 24 rods makes the report's 132.
        const int posts = static_cast<int>(std::ceil(std::hypot(g[0] - f[0], g[1] - f[1]) / 3.28 - 1e-9));
        // The far corner is left out, as it is the first post of the next side; with it, corners
        // would have two.
        for (int i = 0; i < posts; ++i)
            layout << "barra;" << decimal(f[0] + (g[0] - f[0]) * i / posts) << ";"
                   << decimal(f[1] + (g[1] - f[1]) * i / posts) << ";;;0;0,762;51\n";
    }
    write("grid5.csv", layout.str());
    write("hoja.csv",
          "proyecto;estratos;profundidad;rho1;rho2;espesor1;corriente_malla;diametro_conductor;barras_largo;"
          "barras_diametro;trazado\n"
          "Grid 5;2;0,5;300;100;6,096;744,8;10,5;7,5;15,9;grid5.csv\n");
    const Result r = run("--decimal , --group . --analisis --informe " + path("informes") + " --dxf " +
                         path("planos") + " " + path("hoja.csv"));
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    std::istringstream lines(r.out);
    std::string header, row;
    std::getline(lines, header);
    std::getline(lines, row);
    const std::vector<std::string> names = cellsOf(header, ';'), cells = cellsOf(row, ';');
    ASSERT_EQ(cells.size(), names.size()) << row;
    // The grouping points go first and the comma becomes a point after that; the other way round
    // would remove the decimal point too.
    const auto figure = [&](const std::string& name) {
        const auto at = static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
        return std::stod(std::regex_replace(std::regex_replace(cells.at(at), std::regex("\\."), ""),
                                            std::regex(","), "."));
    };
    const struct {
        const char* column;
        double low, high;
    } ranges[] = {{"rg_numerico", 0.81, 0.81}, {"gpr_numerico", 602.7, 606.4},
                  {"contacto_max", 131.6, 138.1}, {"paso_max", 83.0, 90.7}};
    for (const auto& range : ranges) {
        // For the resistance, where the programs agree on one value, this leaves 0,794 to 0,826.
        EXPECT_GE(figure(range.column), range.low * 0.98) << range.column;
        EXPECT_LE(figure(range.column), range.high * 1.02) << range.column;
    }
    // The L as two rectangles: 70 · 35 + 35 · 70 = 4900 m². The fence, which lies inside, must add
    // neither area nor conductor length.
    EXPECT_EQ(figure("area"), 4900);
    EXPECT_EQ(figure("longitud_conductores"), 1575);

    const std::string pdf = path("informes/000002-grid-5.pdf");
    ASSERT_TRUE(fs::exists(pdf)) << r.out;
    const std::string text = path("informe.txt");
    // The layout option keeps words of one printed line together, which the phrases searched below
    // need.
    ASSERT_EQ(std::system(("pdftotext -layout " + pdf + " " + text).c_str()), 0);
    const std::string report = read(text);
    for (const char* piece : {"27 conductores, 132 barras", "Área encerrada A", "4.900,00 m²",
                              "Coordenadas en metros desde el origen del trazado", "Línea de cerco"})
        EXPECT_NE(report.find(piece), std::string::npos) << piece;
    EXPECT_TRUE(fs::exists(path("planos/000002-grid-5.dxf")));
}

// A DXF drawing is a layout file too, by the program's layer names: the
// program's own plan of a layout reads back to its grid, and a drawing in
// millimetres gives its metres.
TEST_F(ProgramTest, ADrawingIsALayoutFileToo)
{
    // An L of six sides with one conductor across it, 110 m in total, a rod, and a fence in a
    // group of its own with its post, so the plan has to carry separate metal as well.
    write("ele.csv", "tipo,x1,y1,x2,y2,grupo\nconductor,0,0,30,0,\nconductor,30,0,30,10,\nconductor,30,10,10,10,\n"
                     "conductor,10,10,10,20,\nconductor,10,20,0,20,\nconductor,0,20,0,0,\nconductor,10,0,10,10,\n"
                     "barra,0,0,,,\ncerco,-2,-2,32,-2,vecino\nbarra,-2,-2,,,vecino\n");
    // A closed outline of 30000 × 20000 drawing units on the grid's layer and a circle on the
    // rods' layer; the header's unit setting makes them millimetres.
    write("mm.dxf", "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
                    "0\nLWPOLYLINE\n8\nMALLA\n90\n4\n70\n1\n10\n0\n20\n0\n10\n30000\n20\n0\n10\n30000\n20\n20000\n"
                    "10\n0\n20\n20000\n0\nCIRCLE\n8\nBARRAS\n10\n0\n20\n0\n30\n0\n40\n8\n0\nENDSEC\n0\nEOF\n");
    write("hoja.csv", "proyecto,estratos,rho1,rho2,espesor1,profundidad,trazado\n"
                      "Ele,2,100,300,2,0.5,ele.csv\n");
    // This run writes the plan that the next sheet names as its layout, so it must succeed before
    // the rest means anything.
    const Result first = run("--decimal . --dxf " + path("planos") + " " + path("hoja.csv"));
    ASSERT_EQ(first.status, 0) << first.err << first.out;
    write("de-vuelta.csv", "proyecto,estratos,rho1,rho2,espesor1,profundidad,trazado\n"
                           "Ele,2,100,300,2,0.5,planos/000002-ele.dxf\n"
                           "Milímetros,2,100,300,2,0.5,mm.dxf\n");
    // Two rows in one run: the plan read back, and the drawing in millimetres.
    const Result back = run("--decimal . " + path("de-vuelta.csv"));
    ASSERT_EQ(back.status, 0) << back.err << back.out;
    std::istringstream original(first.out), again(back.out);
    std::string header, row, againHeader, againRow, millimetres;
    std::getline(original, header);
    std::getline(original, row);
    std::getline(again, againHeader);
    std::getline(again, againRow);
    std::getline(again, millimetres);
    const std::vector<std::string> names = cellsOf(header, ',');
    // The positions come from the first table's header and are used on the second table too, as
    // both sheets have the same columns.
    const auto at = [&](const char* name) {
        return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
    };
    for (const char* column : {"bolsas", "rho_eq", "resistencia", "longitud_conductores", "area", "barras_numero"})
        EXPECT_EQ(cellsOf(againRow, ',')[at(column)], cellsOf(row, ',')[at(column)]) << column;
    // 30 m × 20 m once the units are applied; the conductors below are its outline, 2 · (30 + 20)
    // = 100 m, and the circle counts as one rod.
    EXPECT_EQ(cellsOf(millimetres, ',')[at("area")], "600.00");
    EXPECT_EQ(cellsOf(millimetres, ',')[at("longitud_conductores")], "100.00");
    EXPECT_EQ(cellsOf(millimetres, ',')[at("barras_numero")], "1");
}
