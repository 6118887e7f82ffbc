#include "CsvBatch.h"

#include "AnalysisRow.h"

#include "CsvRecords.h"
#include "CsvWriter.h"
#include "DesignConclusion.h"
#include "SafetyFields.h"
#include "LayoutFigures.h"
#include "LayoutRow.h"
#include "LineReader.h"
#include "SafetyRow.h"

#include <algorithm>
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

class Batch {
public:
    Batch(OutputSink& output, const BatchOptions& options)
        : output_(output), options_(options), writer_(options.separator),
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
        std::size_t line = 0;
        for (const Record& record : records) {
            views_.assign(record.begin(), record.end());
            take(core::CsvRecord{views_, ++line, {}, false});
            reportProgress(false);
        }
        return finish();
    }

private:
    BatchCounts finish()
    {
        if (!headerRead_)
            throw InputError(options_.inputName + ":1: falta la línea de encabezado");
        reportProgress(true);
        output_.Finish();
        return counts_;
    }

    void take(const core::CsvRecord& record)
    {
        fields_ = record.fields;
        recordStart_ = record.line;
        plainFields_ = record.plain;
        if (!record.problem.empty()) {
            if (!headerRead_)
                throw InputError(options_.inputName + ":" + std::to_string(record.line) +
                                 ": encabezado: " + std::string(record.problem));
            writeRow(0, nullptr, lineProblem(record.line, record.problem));
            return;
        }
        processRecord();
    }

    void processRecord()
    {
        const std::size_t count = fields_.size();
        if (!headerRead_) {
            readHeader();
            return;
        }
        if (count != header_.names.size()) {
            writeRow(std::min(count, header_.names.size()), nullptr,
                     lineProblem(recordStart_, std::to_string(count) + " campos, se esperaban " +
                                                   std::to_string(header_.names.size())));
            return;
        }
        DesignRow row;
        for (std::size_t i = 0; i < kColumnCount; ++i) {
            if (header_.at[i] >= 0) {
                row.values[i] = fields_[static_cast<std::size_t>(header_.at[i])];
                row.given[i] = true;
            }
        }
        RowLayout layout = layouts_ ? ReadRowLayout(row, options_.folder, options_.separator, options_.format)
                                    : RowLayout{};
        if (!layouts_)
            layout.layout = options_.layout;
        if (layout.merged > 0 && options_.notice)
            options_.notice(options_.inputName + ":" + std::to_string(recordStart_) + ": trazado " +
                            std::string(row[Column::Trazado]) + ": " + std::to_string(layout.merged) +
                            (layout.merged == 1 ? " conductor repetido o superpuesto a otro se unió a él"
                                                : " conductores repetidos o superpuestos a otros se unieron a ellos"));
        if (layout.error.empty()) {
            CalculateDesign(row, outcome_, options_.format, layout.layout);
        } else {
            outcome_.Clear();
            outcome_.error = layout.error;
        }
        if (safetyColumns_) {
            safety_ = {};
            if (outcome_.calculated && outcome_.error.empty()) {
                CheckRowSafety(row, outcome_, options_.format, safety_);
                outcome_.error = safety_.error;
            }
        }
        // Without --analisis the row's analysis stays empty: nothing to clear.
        if (options_.analysis) {
            analysis_ = {};
            if (safetyColumns_ && outcome_.error.empty())
                analysis_ = AnalyzeRow(outcome_, safety_, *options_.analysis, options_.format);
        }
        conclusion_.clear();
        if (safetyColumns_ && safety_.result)
            conclusion_ = core::ConcludeDesign(*safety_.result, analysis_.result ? &*analysis_.result : nullptr,
                                               options_.format)
                              .text;
        if (options_.onCalculated && outcome_.calculated && outcome_.error.empty())
            outcome_.error = options_.onCalculated(recordStart_, row, outcome_, safetyColumns_ ? &safety_ : nullptr,
                                                   analysis_.result ? &analysis_ : nullptr);
        layoutFields_ = {};
        if (layouts_ && outcome_.calculated && outcome_.error.empty())
            layoutFields_ = layoutFigures();
        writeRow(count, &outcome_, outcome_.error);
    }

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
        if (!studyColumns_)
            fields.push_back(std::to_string(rods));
        return fields;
    }

    void readHeader()
    {
        const std::string where = options_.inputName + ":" + std::to_string(recordStart_) + ":";
        header_ = ReadBatchHeader(fields_, where);
        headerRead_ = true;
        writer_.Clear();
        for (const std::string& name : header_.names)
            writer_.AppendField(name);
        for (const core::ResultFieldInfo& result : core::kResultFields)
            writer_.AppendField(result.column);
        layouts_ = header_.Has(Column::Trazado);
        safetyColumns_ = header_.Has(Column::CorrienteMalla) || header_.Has(Column::CorrienteFalla);
        studyColumns_ = false;
        for (std::size_t i = 0; i < core::kSafetyFieldCount; ++i) {
            const auto field = static_cast<core::SafetyField>(i);
            studyColumns_ = studyColumns_ || (core::IsStudyField(field) && header_.Has(SafetyColumn(field)));
        }
        studyColumns_ = studyColumns_ && safetyColumns_;
        if (layouts_) {
            for (const std::string_view name : kLayoutOutputColumns)
                writer_.AppendField(name);
            if (!studyColumns_)
                writer_.AppendField(kRodCountColumn);
        }
        // "error", then the safety check's columns and the study's, when asked for.
        std::string_view last = "error";
        const auto add = [&](std::string_view name) {
            writer_.AppendField(last);
            last = name;
        };
        if (safetyColumns_)
            std::for_each(kSafetyOutputColumns.begin(), kSafetyOutputColumns.end(), add);
        if (studyColumns_)
            std::for_each(kStudyOutputColumns.begin(), kStudyOutputColumns.end(), add);
        if (options_.analysis)
            std::for_each(kAnalysisOutputColumns.begin(), kAnalysisOutputColumns.end(), add);
        if (options_.analysis && layouts_)
            std::for_each(kSeparateMetalColumns.begin(), kSeparateMetalColumns.end(), add);
        if (safetyColumns_)
            add(kConclusionColumn);
        writer_.AppendLast(last);
        output_.WriteLine(writer_.Line());
    }

    // One output line: the first `given` input fields (the rest empty), the
    // results when there are any, and the message.
    void writeRow(std::size_t given, const RowOutcome* outcome, const std::string& error)
    {
        writer_.Clear();
        for (std::size_t i = 0; i < header_.names.size(); ++i)
            writer_.AppendField(i < given ? fields_[i] : std::string_view(), !plainFields_);
        writer_.AppendField(outcome ? std::string_view(outcome->bolsas) : std::string_view());
        writer_.AppendField(outcome ? std::string_view(outcome->rhoEq) : std::string_view());
        writer_.AppendField(outcome ? std::string_view(outcome->rhoEqFactor) : std::string_view());
        writer_.AppendField(outcome ? std::string_view(outcome->resistencia) : std::string_view());
        if (layouts_) {
            const std::size_t columns = kLayoutOutputColumns.size() + (studyColumns_ ? 0 : 1);
            for (std::size_t i = 0; i < columns; ++i)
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
        if (safetyColumns_)
            add(safety_.fields);
        if (safetyColumns_ && studyColumns_)
            add(safety_.study);
        if (options_.analysis)
            add(analysis_.fields);
        if (options_.analysis && layouts_)
            add(analysis_.separate);
        if (safetyColumns_)
            tail.push_back(safe ? std::string_view(conclusion_) : std::string_view());
        for (std::size_t i = 0; i + 1 < tail.size(); ++i)
            writer_.AppendField(tail[i]);
        writer_.AppendLast(tail.back());
        output_.WriteLine(writer_.Line());
        ++counts_.rows;
        if (!error.empty())
            ++counts_.errors;
    }

    void reportProgress(bool done)
    {
        if (options_.progress && (done || (counts_.rows & 1023) == 0))
            options_.progress(counts_.rows, counts_.errors, done);
    }

    OutputSink& output_;
    const BatchOptions& options_;
    CsvLineWriter writer_;
    core::CsvRecords records_;
    std::vector<std::string_view> views_;          // a given record's fields
    std::span<const std::string_view> fields_;     // the record being taken
    bool plainFields_ = false;
    std::size_t recordStart_ = 1;
    bool headerRead_ = false;
    BatchHeader header_;
    RowOutcome outcome_;
    std::vector<std::string_view> tail_;  // a row's last fields, kept for the next row's
    SafetyRow safety_;
    AnalysisRow analysis_;
    std::string conclusion_;  // the verdict that governs: the analysis's when the row was analysed
    bool safetyColumns_ = false;  // the header asks for the safety check
    bool studyColumns_ = false;   // and names a column of the study (fault, conductor, rods)
    bool layouts_ = false;        // the header has the column of layout files
    std::vector<std::string> layoutFields_;  // the row's, under kLayoutOutputColumns
    BatchCounts counts_;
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
