#include "CsvBatch.h"

#include "AnalysisRow.h"

#include "CsvRecords.h"
#include "CsvWriter.h"
#include "DesignConclusion.h"
#include "SafetyFields.h"
#include "LayoutFigures.h"
#include "LayoutRow.h"
#include "LineReader.h"
#include "MaterialsRow.h"
#include "SafetyRow.h"

#include "ParallelWork.h"

#include <algorithm>
#include <future>
#include <memory>
#include <string>
#include <span>
#include <utility>
#include <vector>

namespace calc {

namespace {

// The message of an error row about the record that starts at `line`.
std::string lineProblem(std::size_t line, std::string_view problem)
{
    return "línea " + std::to_string(line) + ": " + std::string(problem);
}

// What the header decided about every row's columns.
struct BatchColumns {
    BatchHeader header;
    bool safety = false;   // the header asks for the safety check
    bool study = false;    // and names a column of the study (fault, conductor, rods)
    bool layouts = false;  // the header has the column of layout files
};

// A record as the rows take it.
struct TakenRecord {
    std::span<const std::string_view> fields;
    std::size_t line = 1;
    bool plain = false;
    std::string_view problem;
};

// One row from its record to its output line, with the scratch space the
// row's path fills; a row touches nothing else, so rows can be taken apart
// on several of these at once.
class RowWork {
public:
    RowWork(const BatchOptions& options, const BatchColumns& columns)
        : options_(options), columns_(columns), writer_(options.separator)
    {}

    // Appends the record's output line to `out` and counts it.
    void Take(const TakenRecord& record, std::string& out, BatchCounts& counts)
    {
        record_ = &record;
        if (!record.problem.empty()) {
            writeRow(0, nullptr, lineProblem(record.line, record.problem), out, counts);
            return;
        }
        const std::size_t count = record.fields.size();
        const BatchHeader& header = columns_.header;
        if (count != header.names.size()) {
            writeRow(std::min(count, header.names.size()), nullptr,
                     lineProblem(record.line, std::to_string(count) + " campos, se esperaban " +
                                                  std::to_string(header.names.size())),
                     out, counts);
            return;
        }
        DesignRow row;
        for (std::size_t i = 0; i < kColumnCount; ++i) {
            if (header.at[i] >= 0) {
                row.values[i] = record.fields[static_cast<std::size_t>(header.at[i])];
                row.given[i] = true;
            }
        }
        RowLayout layout = columns_.layouts ? ReadRowLayout(row, options_.folder, options_.separator, options_.format)
                                            : RowLayout{};
        if (!columns_.layouts)
            layout.layout = options_.layout;
        if (layout.merged > 0 && options_.notice)
            options_.notice(options_.inputName + ":" + std::to_string(record.line) + ": trazado " +
                            std::string(row[Column::Trazado]) + ": " + std::to_string(layout.merged) +
                            (layout.merged == 1 ? " conductor repetido o superpuesto a otro se unió a él"
                                                : " conductores repetidos o superpuestos a otros se unieron a ellos"));
        if (layout.error.empty()) {
            CalculateDesign(row, outcome_, options_.format, layout.layout);
        } else {
            outcome_.Clear();
            outcome_.error = layout.error;
        }
        if (columns_.safety) {
            safety_ = {};
            if (outcome_.calculated && outcome_.error.empty()) {
                CheckRowSafety(row, outcome_, options_.format, safety_);
                outcome_.error = safety_.error;
            }
        }
        // Without --analisis the row's analysis stays empty: nothing to clear.
        if (options_.analysis) {
            analysis_ = {};
            if (columns_.safety && outcome_.error.empty())
                analysis_ = AnalyzeRow(outcome_, safety_, *options_.analysis, options_.format);
        }
        conclusion_.clear();
        if (columns_.safety && safety_.result)
            conclusion_ = core::ConcludeDesign(*safety_.result, analysis_.result ? &*analysis_.result : nullptr,
                                               options_.format)
                              .text;
        // The optimum before the row's files, whose design file keeps it;
        // its error after theirs.
        optimum_ = {};
        if (options_.optimise && options_.costs && columns_.safety && outcome_.calculated && outcome_.error.empty())
            optimum_ = OptimiseRow(outcome_, safety_, *options_.optimise, *options_.costs, options_.format,
                                   outcome_.layout ? options_.layoutSource : std::nullopt);
        if (options_.onCalculated && outcome_.calculated && outcome_.error.empty())
            outcome_.error = options_.onCalculated(record.line, row, outcome_, columns_.safety ? &safety_ : nullptr,
                                                   analysis_.result ? &analysis_ : nullptr,
                                                   optimum_.best ? &optimum_ : nullptr);
        if (!outcome_.error.empty())
            optimum_ = {};
        layoutFields_ = {};
        if (columns_.layouts && outcome_.calculated && outcome_.error.empty())
            layoutFields_ = layoutFigures();
        if (outcome_.error.empty())
            outcome_.error = optimum_.error;
        materials_ = {};
        if (options_.costs && outcome_.calculated && outcome_.error.empty()) {
            const MaterialsRow materials =
                MaterialsOf(outcome_, columns_.safety ? &safety_ : nullptr, *options_.costs, options_.format);
            materials_ = materials.fields;
            if (options_.onMaterials && !materials_[0].empty())
                options_.onMaterials(record.line, materials.priced);
        }
        writeRow(count, &outcome_, outcome_.error, out, counts);
    }

private:
    // The grid's length, area and rods, which a layout row gives no column of.
    std::vector<std::string> layoutFigures() const
    {
        const auto number = [this](double v) { return core::ResultText(v, options_.format); };
        std::vector<std::string> fields{number(outcome_.values.LargoTotal)};
        std::size_t rods = safety_.result ? safety_.result->rods.size() : 0;
        if (outcome_.layout) {
            fields.push_back(number(core::MeasureLayout(*outcome_.layout).area));
            rods = outcome_.layout->rods.size();
        } else {
            fields.push_back(number(outcome_.state.Largo * outcome_.state.Ancho));
        }
        if (!columns_.study)
            fields.push_back(std::to_string(rods));
        return fields;
    }

    // One output line: the first `given` input fields (the rest empty), the
    // results when there are any, and the message.
    void writeRow(std::size_t given, const RowOutcome* outcome, const std::string& error, std::string& out,
                  BatchCounts& counts)
    {
        const TakenRecord& record = *record_;
        writer_.Clear();
        for (std::size_t i = 0; i < columns_.header.names.size(); ++i)
            writer_.AppendField(i < given ? record.fields[i] : std::string_view(), !record.plain);
        writer_.AppendField(outcome ? std::string_view(outcome->bolsas) : std::string_view());
        writer_.AppendField(outcome ? std::string_view(outcome->rhoEq) : std::string_view());
        writer_.AppendField(outcome ? std::string_view(outcome->rhoEqFactor) : std::string_view());
        writer_.AppendField(outcome ? std::string_view(outcome->resistencia) : std::string_view());
        if (columns_.layouts) {
            const std::size_t count = kLayoutOutputColumns.size() + (columns_.study ? 0 : 1);
            for (std::size_t i = 0; i < count; ++i)
                writer_.AppendField(i < layoutFields_.size() ? std::string_view(layoutFields_[i]) : std::string_view());
        }
        // "error", then the safety check's figures, the study's and the
        // analysis's, each where the header asked for them.
        std::vector<std::string_view>& tail = tail_;
        tail.assign(1, error);
        const bool safe = outcome && error.empty();
        const auto add = [&](const auto& texts) {
            for (const std::string& text : texts)
                tail.push_back(safe ? std::string_view(text) : std::string_view());
        };
        if (columns_.safety)
            add(safety_.fields);
        if (columns_.safety && columns_.study)
            add(safety_.study);
        if (options_.analysis)
            add(analysis_.fields);
        if (options_.analysis && columns_.layouts)
            add(analysis_.separate);
        if (options_.optimise)
            add(optimum_.fields);
        if (options_.costs)
            add(materials_);
        if (columns_.safety)
            tail.push_back(safe ? std::string_view(conclusion_) : std::string_view());
        for (std::size_t i = 0; i + 1 < tail.size(); ++i)
            writer_.AppendField(tail[i]);
        writer_.AppendLast(tail.back());
        out += writer_.Line();
        ++counts.rows;
        if (!error.empty())
            ++counts.errors;
    }

    const BatchOptions& options_;
    const BatchColumns& columns_;
    const TakenRecord* record_ = nullptr;
    CsvLineWriter writer_;
    RowOutcome outcome_;
    std::vector<std::string_view> tail_;  // a row's last fields, kept for the next row's
    SafetyRow safety_;
    AnalysisRow analysis_;
    std::string conclusion_;  // the verdict that governs: the analysis's when the row was analysed
    std::vector<std::string> layoutFields_;  // the row's, under kLayoutOutputColumns
    std::array<std::string, kMaterialOutputColumns.size()> materials_;  // the row's, under kMaterialOutputColumns
    OptimumRow optimum_;
};

// Rows whose path reads no file and calls nothing outside are gathered and
// taken apart on every core, their lines written in the input's order; the
// rest, one by one as they come.
class Batch {
public:
    Batch(OutputSink& output, const BatchOptions& options)
        : output_(output), options_(options), rows_(options, columns_),
          records_(options.separator, kMaxLineBytes, [this](const core::CsvRecord& record) { take(record); })
    {
        records_.SplitPlainLines(options.splitPlainLines);
    }

    BatchCounts Run(std::FILE* input)
    {
        LineReader reader(input, kMaxLineBytes);
        std::string_view line;
        bool tooLong = false;
        for (;;) {
            bool more = false;
            try {
                more = reader.Next(line, tooLong);
            } catch (const std::runtime_error& error) {
                throw InputError(options_.inputName + ": no se pudo leer: " + error.what());
            }
            if (!more)
                break;
            if (records_.Line(line, tooLong))
                reportProgress(false);
        }
        records_.Finish();
        return finish();
    }

    BatchCounts RunRecords(const std::vector<Record>& records)
    {
        gather_ = false;
        std::size_t line = 0;
        for (const Record& record : records) {
            views_.assign(record.begin(), record.end());
            take(core::CsvRecord{views_, ++line, {}, false});
            reportProgress(false);
        }
        return finish();
    }

private:
    struct Gathered {
        std::size_t first = 0;  // into fieldEnds_
        std::size_t count = 0;
        std::size_t line = 1;
        bool plain = false;
        std::string problem;
    };
    struct Gathering {
        std::vector<Gathered> rows;
        std::string text;                    // their fields, end to end
        std::vector<std::size_t> fieldEnds;  // where each ends in text
        std::vector<std::string> pieceLines;
        std::vector<std::vector<std::size_t>> pieceEnds;  // where each of a piece's lines ends
        std::vector<BatchCounts> pieceCounts;
    };
    struct Worker {
        Worker(const BatchOptions& options, const BatchColumns& columns) : rows(options, columns) {}
        RowWork rows;
        std::vector<std::string_view> fields;
    };

    // Rows gathered before they are taken apart, and pieces of them per job.
    static constexpr std::size_t kGatheredRows = 8192;
    static constexpr std::size_t kRowsPerPiece = 256;

    BatchCounts finish()
    {
        if (!headerRead_)
            throw InputError(options_.inputName + ":1: falta la línea de encabezado");
        takeGathered();
        reportProgress(true);
        output_.Finish();
        return counts_;
    }

    void take(const core::CsvRecord& record)
    {
        if (!headerRead_) {
            if (!record.problem.empty())
                throw InputError(options_.inputName + ":" + std::to_string(record.line) +
                                 ": encabezado: " + std::string(record.problem));
            readHeader(record);
            return;
        }
        if (!gather_) {
            const TakenRecord taken{record.fields, record.line, record.plain, record.problem};
            line_.clear();
            BatchCounts counts;
            rows_.Take(taken, line_, counts);
            output_.WriteLine(line_);
            add(counts);
            return;
        }
        // Kept: the record's fields are valid during this call only.
        Gathering& into = *filling_;
        Gathered& g = into.rows.emplace_back();
        g.line = record.line;
        g.plain = record.plain;
        g.problem = std::string(record.problem);
        g.first = into.fieldEnds.size();
        for (const std::string_view field : record.fields) {
            into.text.append(field);
            into.fieldEnds.push_back(into.text.size());
        }
        g.count = record.fields.size();
        if (into.rows.size() == kGatheredRows)
            dispatchGathered();
    }

    void readHeader(const core::CsvRecord& record)
    {
        const std::string where = options_.inputName + ":" + std::to_string(record.line) + ":";
        BatchHeader& header = columns_.header;
        header = ReadBatchHeader(record.fields, where);
        headerRead_ = true;
        CsvLineWriter writer(options_.separator);
        for (const std::string& name : header.names)
            writer.AppendField(name);
        for (const core::ResultFieldInfo& result : core::kResultFields)
            writer.AppendField(result.column);
        columns_.layouts = header.Has(Column::Trazado);
        columns_.safety = header.Has(Column::CorrienteMalla) || header.Has(Column::CorrienteFalla);
        bool study = false;
        for (std::size_t i = 0; i < core::kSafetyFieldCount; ++i) {
            const auto field = static_cast<core::SafetyField>(i);
            study = study || (core::IsStudyField(field) && header.Has(SafetyColumn(field)));
        }
        columns_.study = study && columns_.safety;
        if (columns_.layouts) {
            for (const std::string_view name : kLayoutOutputColumns)
                writer.AppendField(name);
            if (!columns_.study)
                writer.AppendField(kRodCountColumn);
        }
        // "error", then the safety check's columns and the study's, when asked for.
        std::string_view last = "error";
        const auto add = [&](std::string_view name) {
            writer.AppendField(last);
            last = name;
        };
        if (columns_.safety)
            std::for_each(kSafetyOutputColumns.begin(), kSafetyOutputColumns.end(), add);
        if (columns_.study)
            std::for_each(kStudyOutputColumns.begin(), kStudyOutputColumns.end(), add);
        if (options_.analysis)
            std::for_each(kAnalysisOutputColumns.begin(), kAnalysisOutputColumns.end(), add);
        if (options_.analysis && columns_.layouts)
            std::for_each(kSeparateMetalColumns.begin(), kSeparateMetalColumns.end(), add);
        if (options_.optimise)
            std::for_each(kOptimumOutputColumns.begin(), kOptimumOutputColumns.end(), add);
        if (options_.costs)
            std::for_each(kMaterialOutputColumns.begin(), kMaterialOutputColumns.end(), add);
        if (columns_.safety)
            add(kConclusionColumn);
        writer.AppendLast(last);
        output_.WriteLine(writer.Line());
        // Layout files (and their notices), reports, the materials' lines,
        // the analysis and the optimiser (which take every core themselves)
        // keep their rows one at a time.
        gather_ = gather_ && !columns_.layouts && !options_.analysis && !options_.optimise && !options_.onCalculated &&
                  !options_.onMaterials &&
                  core::WorkerCount(0) > 1;
    }

    // The rows gathered so far go to the workers, on a thread of their own,
    // while the next are read; the rows before them are written first.
    void dispatchGathered()
    {
        writeTaken();
        std::swap(filling_, taking_);
        Gathering& rows = *taking_;
        inFlight_ = std::async(std::launch::async, [this, &rows] { takeApart(rows); });
    }

    // All that is left: the rows out, then the last gathered taken here.
    void takeGathered()
    {
        writeTaken();
        if (filling_->rows.empty())
            return;
        takeApart(*filling_);
        writeLines(*filling_);
    }

    // Waits for the rows on the workers, and writes them in order.
    void writeTaken()
    {
        if (!inFlight_.valid())
            return;
        inFlight_.get();  // rethrows what a worker threw
        writeLines(*taking_);
    }

    // Each piece by one worker into its own lines.
    void takeApart(Gathering& rows)
    {
        const std::size_t pieces = (rows.rows.size() + kRowsPerPiece - 1) / kRowsPerPiece;
        const int workers = core::WorkerCount(0);
        while (workers_.size() < static_cast<std::size_t>(workers))
            workers_.push_back(std::make_unique<Worker>(options_, columns_));
        rows.pieceLines.resize(pieces);
        rows.pieceEnds.resize(pieces);
        rows.pieceCounts.assign(pieces, {});
        core::ParallelFor(
            pieces, workers,
            [&](int worker, std::size_t piece) {
                Worker& w = *workers_[static_cast<std::size_t>(worker)];
                std::string& out = rows.pieceLines[piece];
                std::vector<std::size_t>& ends = rows.pieceEnds[piece];
                out.clear();
                ends.clear();
                const std::size_t end = std::min(rows.rows.size(), (piece + 1) * kRowsPerPiece);
                for (std::size_t k = piece * kRowsPerPiece; k < end; ++k) {
                    const Gathered& g = rows.rows[k];
                    w.fields.clear();
                    for (std::size_t f = g.first; f < g.first + g.count; ++f) {
                        const std::size_t from = f == 0 ? 0 : rows.fieldEnds[f - 1];
                        w.fields.emplace_back(rows.text.data() + from, rows.fieldEnds[f] - from);
                    }
                    w.rows.Take(TakenRecord{w.fields, g.line, g.plain, g.problem}, out, rows.pieceCounts[piece]);
                    ends.push_back(out.size());
                }
            },
            [](std::size_t) {});
    }

    // A quoted field may hold a line end: each line is cut where it ended.
    void writeLines(Gathering& rows)
    {
        for (std::size_t piece = 0; piece < rows.pieceLines.size(); ++piece) {
            const std::string_view lines = rows.pieceLines[piece];
            std::size_t from = 0;
            for (const std::size_t end : rows.pieceEnds[piece]) {
                output_.WriteLine(lines.substr(from, end - from));
                from = end;
            }
            add(rows.pieceCounts[piece]);
        }
        rows.rows.clear();
        rows.fieldEnds.clear();
        rows.text.clear();
        rows.pieceLines.clear();
        rows.pieceEnds.clear();
        rows.pieceCounts.clear();
        reportProgress(false);
    }

    void add(const BatchCounts& counts)
    {
        counts_.rows += counts.rows;
        counts_.errors += counts.errors;
    }

    void reportProgress(bool done)
    {
        if (options_.progress && (done || counts_.rows >= reported_ + 1024)) {
            reported_ = counts_.rows;
            options_.progress(counts_.rows, counts_.errors, done);
        }
    }

    OutputSink& output_;
    const BatchOptions& options_;
    BatchColumns columns_;
    RowWork rows_;  // the rows taken one at a time
    core::CsvRecords records_;
    std::vector<std::string_view> views_;  // a given record's fields
    std::string line_;                     // a row's output line
    bool headerRead_ = false;
    bool gather_ = true;
    // Rows gathered, and rows on the workers: one set filled while the
    // other is taken apart.
    Gathering gatherings_[2];
    Gathering* filling_ = &gatherings_[0];
    Gathering* taking_ = &gatherings_[1];
    std::future<void> inFlight_;
    std::vector<std::unique_ptr<Worker>> workers_;
    BatchCounts counts_;
    std::size_t reported_ = 0;
};

}  // namespace

BatchCounts RunBatch(std::FILE* input, OutputSink& output, const BatchOptions& options)
{
    Batch batch(output, options);
    return batch.Run(input);
}

BatchCounts RunRecords(const std::vector<Record>& records, OutputSink& output, const BatchOptions& options)
{
    Batch batch(output, options);
    return batch.RunRecords(records);
}

}  // namespace calc
