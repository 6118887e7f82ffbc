// The batch reader and writer: header rules, malformed lines turned into
// error rows with their line numbers, separators and quoting.
#include "CsvBatch.h"

#include "support/BatchInMemory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What a test looks at after a run that went through: the output lines, header first, and the row
// and error counts. run() has by then checked inputError and finished, so neither is kept here.
struct BatchRun {
    std::vector<std::string> lines;
    calc::BatchCounts counts;
};

// Runs one batch in memory. The grouping symbol and the input name are fixed; the name "lote.csv"
// is what the header error messages start with.
MemoryRun runBatch(const std::string& input, char separator, const char* decimal)
{
    calc::BatchOptions options;
    options.format = {decimal, "."};
    options.separator = separator;
    options.inputName = "lote.csv";
    return RunInMemory(input, options);
}

// For input whose header is usable. The checks are EXPECT because ASSERT needs a void function, so
// a failed run still returns its lines; tests therefore assert the number of lines before they
// index them.
BatchRun run(const std::string& input, char separator = ';', const char* decimal = ",")
{
    const MemoryRun result = runBatch(input, separator, decimal);
    EXPECT_EQ(result.inputError, "");
    EXPECT_TRUE(result.finished);
    return {result.lines, result.counts};
}

// Gives "no error" instead of an empty text, so a header that is accepted by mistake shows plainly
// in the failed comparison.
std::string inputError(const std::string& input)
{
    const MemoryRun result = runBatch(input, ';', ",");
    return result.inputError.empty() ? "no error" : result.inputError;
}

const std::string kHeader = "estratos;largo;ancho;conductores_ancho;conductores_largo;rho1;rho2;espesor1;dosis\n";
const std::string kExampleA = "2;20;10;5;9;100;300;2;14\n";
// The nine input fields come back first, then the four results and an empty error field, hence the
// last ";" before the line end. Input lines here end in LF, output lines in CRLF.
const std::string kExampleAOut = "2;20;10;5;9;100;300;2;14;190,00;207,58;11,53;0,42;\r\n";

TEST(CsvBatchTest, HeaderIsRepeatedWithTheResultColumnsAndRowsKeepTheirFields)
{
    const BatchRun r =
        run("Estratos;LARGO;ancho;conductores_ancho;conductores_largo;rho1;rho2;espesor1;dosis\r\n" + kExampleA);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0], "Estratos;LARGO;ancho;conductores_ancho;conductores_largo;rho1;rho2;espesor1;dosis;"
                          "bolsas;rho_eq;rho_eq_factor;resistencia;error\r\n");
    EXPECT_EQ(r.lines[1], kExampleAOut);
    EXPECT_EQ(r.counts.rows, 1u);
    EXPECT_EQ(r.counts.errors, 0u);
}

TEST(CsvBatchTest, AByteOrderMarkBeforeTheHeaderIsNotPartOfIt)
{
    // The mark is joined to the header at run time. In a single literal the "e" of "estratos"
    // would be read as one more hex digit of the last escape.
    const BatchRun r = run("\xEF\xBB\xBF" + kHeader + kExampleA);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0].substr(0, 9), "estratos;");
    EXPECT_EQ(r.lines[1], kExampleAOut);
}

TEST(CsvBatchTest, ColumnsInAnyOrderAndQuotedFields)
{
    // There is a depth column here because the start text "0,6" is no number under a point
    // decimal. 100 and 0.6 lose their quotes on output, since neither text needs them.
    const BatchRun r =
        run("dosis,rho2,rho1,espesor1,largo,ancho,conductores_largo,conductores_ancho,estratos,profundidad\n"
            "14,300,\"100\",2,20,10,9,5,2,\"0.6\"\n",
            ',', ".");
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[1], "14,300,100,2,20,10,9,5,2,0.6,190.00,207.58,11.53,0.42,\r\n");
}

TEST(CsvBatchTest, HeaderErrorsNameFileLineAndColumn)
{
    EXPECT_EQ(inputError(""), "lote.csv:1: falta la línea de encabezado");
    EXPECT_EQ(inputError("estratos;largo;color\n"), "lote.csv:1:3: columna desconocida 'color'");
    EXPECT_EQ(inputError("\nestratos;largo;LARGO\n"), "lote.csv:2:3: columna repetida 'LARGO'");
    EXPECT_EQ(inputError("estratos;largo;ancho;conductores_ancho;conductores_largo;rho1;rho2;dosis\n"),
              "lote.csv:1: falta la columna 'espesor1'");
    EXPECT_EQ(inputError("estratos;\"largo\n"), "lote.csv:1: encabezado: comillas sin cerrar");
}

TEST(CsvBatchTest, MalformedLinesBecomeErrorRowsAndTheNextLinesGoOn)
{
    // One byte over the limit.
    const std::string longLine(calc::kMaxLineBytes + 1, '7');
    const BatchRun r = run(kHeader +
                           "2;20;10\n"                             // line 2: too few fields
                           "2;\"20\nmore\";10;5;9;100;300;2;14\n"  // lines 3-4: one record over two lines
                           "2;2\"0;10;5;9;100;300;2;14\n"          // line 5: a quote inside a field
                           "2;\xff\xfe;10;5;9;100;300;2;14\n"      // line 6: not UTF-8
                           + longLine + "\n"                       // line 7: over 1 MiB
                           + kExampleA +                           // line 8
                           "2;20;10;5;9;100;300;2;\"14\n");        // line 9: quote never closed
    ASSERT_EQ(r.lines.size(), 8u);
    // Takes the text after the last ";" without the CRLF: the 3 removed is that ";" and the two
    // line-end characters. It fits messages written without quotes, so row 2, whose message holds
    // a line break, is searched instead.
    const auto error = [&](std::size_t i) {
        const std::string& line = r.lines[i];
        return line.substr(line.rfind(';') + 1, line.size() - line.rfind(';') - 3);
    };
    EXPECT_EQ(error(1), "línea 2: 3 campos, se esperaban 9");
    // The three fields that were there are kept and the missing ones are padded with empty fields,
    // so the results and the error stay under their columns.
    EXPECT_EQ(r.lines[1].substr(0, 11), "2;20;10;;;;");
    EXPECT_NE(r.lines[2].find("\"'20\nmore' is not a valid floating point value.\"\r\n"), std::string::npos);
    EXPECT_EQ(error(3), "línea 5: comillas mal puestas");
    EXPECT_EQ(error(4), "línea 6: UTF-8 no válido");
    // A line that is not UTF-8 has none of its fields repeated.
    EXPECT_EQ(r.lines[4].substr(0, 3), ";;;");
    EXPECT_EQ(error(5), "línea 7: línea de más de 1 MiB");
    EXPECT_EQ(r.lines[6], kExampleAOut);
    EXPECT_EQ(error(7), "línea 9: comillas sin cerrar");
    EXPECT_EQ(r.counts.rows, 7u);
    EXPECT_EQ(r.counts.errors, 6u);
}

TEST(CsvBatchTest, FieldsAreQuotedWhereAReaderNeedsIt)
{
    // Three reasons for quotes: a separator inside the field, a leading space, and a quote, which
    // is doubled. "a;b" is no number either, but the message is about rho2, whose text is checked
    // before the length.
    const BatchRun r = run("estratos;largo;ancho;conductores_ancho;conductores_largo;rho1;rho2;espesor1;dosis\n"
                           "2;\"a;b\";10;5;9;\" 100\";\"3\"\"0\";2;14\n");
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[1],
              "2;\"a;b\";10;5;9;\" 100\";\"3\"\"0\";2;14;;;;;\"'3\"\"0' is not a valid floating point value.\"\r\n");
}

TEST(CsvBatchTest, BlankLinesAreSkippedAndALastLineNeedsNoLineEnd)
{
    // Blank lines with both kinds of line end, then a row whose final LF is cut off.
    const BatchRun r = run(kHeader + "\n\r\n" + kExampleA.substr(0, kExampleA.size() - 1));
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[1], kExampleAOut);
}

}  // namespace

namespace {

// A sink whose medium fails on the second line, like a disk filling up.
class FailingSink : public calc::OutputSink {
public:
    // Lets the first call through and throws on the second, so the failure comes once the output
    // has begun.
    void WriteLine(std::string_view) override
    {
        if (++lines_ == 2)
            throw calc::OutputError("no se pudo escribir en salida: No space left on device");
    }
    void Finish() override {}

private:
    int lines_ = 0;
};

TEST(CsvBatchOutput, AWriteFailureInsideTheCsvLibraryReachesTheCaller)
{
    // Quoted fields go through the CSV library, whose C frames call back into the batch.
    const std::string input = "estratos;largo;ancho;conductores_ancho;conductores_largo;rho1;rho2;espesor1;dosis\n"
                              "\"2\";20;10;5;9;100;300;2;14\n"
                              "\"2\";20;10;5;9;100;300;2;14\n";
    // The stream reads straight from the buffer of input, which must outlive it; declared later,
    // it is closed first. The const_cast is sound because mode "r" writes nothing, and the
    // unique_ptr closes the stream after an exception as well.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(fmemopen(const_cast<char*>(input.data()), input.size(), "r"),
                                                       std::fclose);
    FailingSink sink;
    calc::BatchOptions options;
    options.format = {",", "."};
    options.separator = ';';
    EXPECT_THROW(calc::RunBatch(in.get(), sink, options), calc::OutputError);
}

}  // namespace
