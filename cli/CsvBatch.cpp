#include "CsvBatch.h"

#include "CsvWriter.h"
#include "LineReader.h"
#include "SafetyRow.h"
#include "Utf8.h"

#include <csv.h>

#include <algorithm>
#include <exception>
#include <span>
#include <utility>
#include <vector>

namespace calc {

namespace {

// Whether a record has begun is read from libcsv's parser state, whose
// value between records (ROW_NOT_BEGUN, 0) is private to the library; the
// build checks the version this was written against.
static_assert(CSV_MAJOR == 3 && CSV_MINOR == 0, "libcsv's parser states are those of 3.0");
constexpr int kBetweenRecords = 0;

// Values are taken exactly as given: no space around them is dropped.
int noSpaces(unsigned char) { return 0; }

// The message of an error row about the record that starts at `line`.
std::string lineProblem(std::size_t line, const std::string& problem)
{
    return "línea " + std::to_string(line) + ": " + problem;
}

class Batch {
public:
    Batch(OutputSink& output, const BatchOptions& options)
        : output_(output), options_(options), writer_(options.separator)
    {
        initParser();
    }
    ~Batch() { csv_free(&parser_); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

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
            ++line_;
            // Spreadsheets often start a UTF-8 file with a byte order mark.
            if (line_ == 1 && line.substr(0, 3) == "\xEF\xBB\xBF")
                line.remove_prefix(3);
            if (parser_.pstate == kBetweenRecords) {
                recordStart_ = line_;
                recordBytes_ = 0;
                recordProblem_.clear();
            }
            recordBytes_ += line.size();
            if (tooLong || recordBytes_ > kMaxLineBytes + 2) {
                malformed(recordStart_, "línea de más de 1 MiB");
                continue;
            }
            if (recordProblem_.empty() && !core::ValidUtf8(line))
                recordProblem_ = "UTF-8 no válido";
            if (parser_.pstate == kBetweenRecords && options_.splitPlainLines && splitPlainLine(line)) {
                reportProgress(false);
                continue;
            }
            const std::size_t parsed = csv_parse(&parser_, line.data(), line.size(), onField, onRecord, this);
            rethrowFromCallback();
            if (parsed != line.size())
                malformed(recordStart_, "comillas mal puestas");
            reportProgress(false);
        }
        const int finished = csv_fini(&parser_, onField, onRecord, this);
        rethrowFromCallback();
        if (finished != 0)
            malformed(recordStart_, "comillas sin cerrar");
        if (!headerRead_)
            throw InputError(options_.inputName + ":1: falta la línea de encabezado");
        reportProgress(true);
        output_.Finish();
        return counts_;
    }

    BatchCounts RunRecords(const std::vector<Record>& records)
    {
        for (const Record& record : records) {
            recordStart_ = ++line_;
            views_.assign(record.begin(), record.end());
            plainFields_ = false;
            processRecord();
            reportProgress(false);
        }
        if (!headerRead_)
            throw InputError(options_.inputName + ":1: falta la línea de encabezado");
        reportProgress(true);
        output_.Finish();
        return counts_;
    }

private:
    // No exception may cross the library's C frames: the first one is kept,
    // the rest of that chunk ignored, and it is thrown again once the
    // library has returned.
    static void onField(void* data, std::size_t size, void* self) noexcept
    {
        auto* batch = static_cast<Batch*>(self);
        if (!batch->pending_)
            batch->field(static_cast<const char*>(data), size);
    }
    static void onRecord(int, void* self) noexcept
    {
        auto* batch = static_cast<Batch*>(self);
        if (batch->pending_)
            return;
        try {
            batch->record();
        } catch (...) {
            batch->pending_ = std::current_exception();
        }
    }

    void rethrowFromCallback()
    {
        if (pending_)
            std::rethrow_exception(std::exchange(pending_, nullptr));
    }

    void field(const char* data, std::size_t size) noexcept
    {
        try {
            if (fieldCount_ == fields_.size())
                fields_.emplace_back();
            fields_[fieldCount_++].assign(data ? data : "", data ? size : 0);
        } catch (...) {
            pending_ = std::current_exception();
        }
    }

    // A record read by the library: its fields are copies in fields_.
    void record()
    {
        plainFields_ = false;
        views_.clear();
        for (std::size_t i = 0; i < fieldCount_; ++i)
            views_.emplace_back(fields_[i]);
        fieldCount_ = 0;
        processRecord();
    }

    // A line without quotes or stray carriage returns is a record of its own
    // whose fields lie between the separators; it is split in place, which
    // is most of the lines of a batch and much faster than the library.
    bool splitPlainLine(std::string_view line)
    {
        if (!line.empty() && line.back() == '\n')
            line.remove_suffix(1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            return true;  // a blank line is no record
        // One pass: the fields, or a quote or carriage return that needs the library.
        views_.clear();
        const char separator = options_.separator;
        std::size_t start = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (c == separator) {
                views_.push_back(line.substr(start, i - start));
                start = i + 1;
            } else if (c == '"' || c == '\r') {
                return false;
            }
        }
        views_.push_back(line.substr(start));
        plainFields_ = true;
        processRecord();
        return true;
    }

    void processRecord()
    {
        const std::size_t count = views_.size();
        if (!headerRead_) {
            readHeader(count);
            return;
        }
        if (!recordProblem_.empty()) {
            writeRow(0, nullptr, lineProblem(recordStart_, recordProblem_));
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
                row.values[i] = views_[static_cast<std::size_t>(header_.at[i])];
                row.given[i] = true;
            }
        }
        CalculateDesign(row, outcome_, options_.format);
        if (safetyColumns_) {
            safety_ = {};
            if (outcome_.calculated && outcome_.error.empty()) {
                CheckRowSafety(row, outcome_, options_.format, safety_);
                outcome_.error = safety_.error;
            }
        }
        if (options_.onCalculated && outcome_.calculated && outcome_.error.empty())
            outcome_.error = options_.onCalculated(recordStart_, row, outcome_, safetyColumns_ ? &safety_ : nullptr);
        writeRow(count, &outcome_, outcome_.error);
    }

    void readHeader(std::size_t count)
    {
        const std::string where = options_.inputName + ":" + std::to_string(recordStart_) + ":";
        if (!recordProblem_.empty())
            throw InputError(where + " encabezado: " + recordProblem_);
        header_ = ReadBatchHeader(std::span(views_.data(), count), where);
        headerRead_ = true;
        writer_.Clear();
        for (const std::string& name : header_.names)
            writer_.AppendField(name);
        for (const core::ResultFieldInfo& result : core::kResultFields)
            writer_.AppendField(result.column);
        safetyColumns_ = header_.Has(Column::CorrienteMalla);
        if (safetyColumns_) {
            writer_.AppendField("error");
            for (std::size_t i = 0; i + 1 < kSafetyOutputColumns.size(); ++i)
                writer_.AppendField(kSafetyOutputColumns[i]);
            writer_.AppendLast(kSafetyOutputColumns.back());
        } else {
            writer_.AppendLast("error");
        }
        output_.WriteLine(writer_.Line());
    }

    // A record that could not be read as one: its fields are not repeated.
    void malformed(std::size_t line, const std::string& problem)
    {
        csv_free(&parser_);
        initParser();
        fieldCount_ = 0;
        if (!headerRead_)
            throw InputError(options_.inputName + ":" + std::to_string(line) + ": encabezado: " + problem);
        writeRow(0, nullptr, lineProblem(line, problem));
    }

    // One output line: the first `given` input fields (the rest empty), the
    // results when there are any, and the message.
    void writeRow(std::size_t given, const RowOutcome* outcome, const std::string& error)
    {
        writer_.Clear();
        for (std::size_t i = 0; i < header_.names.size(); ++i)
            writer_.AppendField(i < given ? views_[i] : std::string_view(), !plainFields_);
        writer_.AppendField(outcome ? std::string_view(outcome->bolsas) : std::string_view());
        writer_.AppendField(outcome ? std::string_view(outcome->rhoEq) : std::string_view());
        writer_.AppendField(outcome ? std::string_view(outcome->rhoEqFactor) : std::string_view());
        writer_.AppendField(outcome ? std::string_view(outcome->resistencia) : std::string_view());
        if (safetyColumns_) {
            // The safety figures of a row that has them, after today's columns.
            const bool safe = outcome && error.empty();
            writer_.AppendField(error);
            for (std::size_t i = 0; i + 1 < safety_.fields.size(); ++i)
                writer_.AppendField(safe ? std::string_view(safety_.fields[i]) : std::string_view());
            writer_.AppendLast(safe ? std::string_view(safety_.fields.back()) : std::string_view());
        } else {
            writer_.AppendLast(error);
        }
        output_.WriteLine(writer_.Line());
        ++counts_.rows;
        if (!error.empty())
            ++counts_.errors;
    }

    void initParser()
    {
        csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI);
        csv_set_delim(&parser_, static_cast<unsigned char>(options_.separator));
        csv_set_space_func(&parser_, noSpaces);
    }

    void reportProgress(bool done)
    {
        if (options_.progress && (done || (counts_.rows & 1023) == 0))
            options_.progress(counts_.rows, counts_.errors, done);
    }

    OutputSink& output_;
    const BatchOptions& options_;
    CsvLineWriter writer_;
    csv_parser parser_{};
    std::vector<std::string> fields_;
    std::size_t fieldCount_ = 0;
    std::vector<std::string_view> views_;
    bool plainFields_ = false;
    std::size_t line_ = 0;
    std::size_t recordStart_ = 1;
    std::size_t recordBytes_ = 0;
    std::string recordProblem_;
    bool headerRead_ = false;
    BatchHeader header_;
    RowOutcome outcome_;
    SafetyRow safety_;
    bool safetyColumns_ = false;  // the header asks for the safety check
    BatchCounts counts_;
    std::exception_ptr pending_;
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
