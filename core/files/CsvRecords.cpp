#include "CsvRecords.h"

#include "Utf8.h"

#include <csv.h>

#include <utility>

namespace core {

namespace {

// Whether a record has begun is read from libcsv's parser state, whose
// value between records (ROW_NOT_BEGUN, 0) is private to the library; the
// build checks the version this was written against.
static_assert(CSV_MAJOR == 3 && CSV_MINOR == 0, "libcsv's parser states are those of 3.0");
constexpr int kBetweenRecords = 0;

// Values are taken exactly as given: no space around them is dropped.
int noSpaces(unsigned char) { return 0; }

}  // namespace

void CsvRecords::ParserDeleter::operator()(csv_parser* parser) const
{
    csv_free(parser);
    delete parser;
}

CsvRecords::CsvRecords(char separator, std::size_t maxRecordBytes, Sink sink)
    : separator_(separator), maxRecordBytes_(maxRecordBytes), sink_(std::move(sink))
{
    initParser();
}

CsvRecords::~CsvRecords() = default;

void CsvRecords::initParser()
{
    parser_.reset();
    parser_.reset(new csv_parser{});
    csv_init(parser_.get(), CSV_STRICT | CSV_STRICT_FINI);
    csv_set_delim(parser_.get(), static_cast<unsigned char>(separator_));
    csv_set_space_func(parser_.get(), noSpaces);
}

bool CsvRecords::betweenRecords() const { return parser_->pstate == kBetweenRecords; }

bool CsvRecords::Line(std::string_view line, bool tooLong)
{
    ++line_;
    // Spreadsheets often start a UTF-8 file with a byte order mark.
    if (line_ == 1 && line.substr(0, 3) == "\xEF\xBB\xBF")
        line.remove_prefix(3);
    if (betweenRecords()) {
        recordStart_ = line_;
        recordBytes_ = 0;
        recordProblem_.clear();
    }
    recordBytes_ += line.size();
    if (tooLong || recordBytes_ > maxRecordBytes_ + 2) {
        malformed("línea de más de 1 MiB");
        return false;
    }
    if (recordProblem_.empty() && !ValidUtf8(line))
        recordProblem_ = "UTF-8 no válido";
    if (betweenRecords() && splitPlain_ && splitPlainLine(line))
        return true;
    const std::size_t parsed = csv_parse(parser_.get(), line.data(), line.size(), onField, onRecord, this);
    rethrowFromSink();
    if (parsed != line.size())
        malformed("comillas mal puestas");
    return true;
}

void CsvRecords::Finish()
{
    const int finished = csv_fini(parser_.get(), onField, onRecord, this);
    rethrowFromSink();
    if (finished != 0)
        malformed("comillas sin cerrar");
}

// No exception may cross the library's C frames: the first one is kept,
// the rest of that chunk ignored, and it is thrown again once the library
// has returned.
void CsvRecords::onField(void* data, std::size_t size, void* self) noexcept
{
    auto& records = *static_cast<CsvRecords*>(self);
    if (records.pending_)
        return;
    try {
        if (records.fieldCount_ == records.fields_.size())
            records.fields_.emplace_back();
        records.fields_[records.fieldCount_++].assign(data ? static_cast<const char*>(data) : "", data ? size : 0);
    } catch (...) {
        records.pending_ = std::current_exception();
    }
}

void CsvRecords::onRecord(int, void* self) noexcept
{
    auto& records = *static_cast<CsvRecords*>(self);
    if (records.pending_)
        return;
    try {
        records.views_.clear();
        for (std::size_t i = 0; i < records.fieldCount_; ++i)
            records.views_.emplace_back(records.fields_[i]);
        records.fieldCount_ = 0;
        records.deliver(false);
    } catch (...) {
        records.pending_ = std::current_exception();
    }
}

void CsvRecords::rethrowFromSink()
{
    if (pending_)
        std::rethrow_exception(std::exchange(pending_, nullptr));
}

// A line without quotes or stray carriage returns is a record of its own
// whose fields lie between the separators; it is split in place, which is
// most of the lines of a batch and much faster than the library.
bool CsvRecords::splitPlainLine(std::string_view line)
{
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (line.empty())
        return true;  // a blank line is no record
    views_.clear();
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == separator_) {
            views_.push_back(line.substr(start, i - start));
            start = i + 1;
        } else if (c == '"' || c == '\r') {
            return false;
        }
    }
    views_.push_back(line.substr(start));
    deliver(true);
    return true;
}

void CsvRecords::deliver(bool plain)
{
    sink_(CsvRecord{views_, recordStart_, recordProblem_, plain});
}

// A record that could not be read as one: the parser starts again at the
// next line.
void CsvRecords::malformed(std::string_view problem)
{
    initParser();
    fieldCount_ = 0;
    sink_(CsvRecord{{}, recordStart_, problem, false});
}

std::vector<CsvTextRecord> SplitCsvText(std::string_view text, char separator, std::size_t maxRecordBytes)
{
    std::vector<CsvTextRecord> out;
    CsvRecords reader(separator, maxRecordBytes, [&out](const CsvRecord& record) {
        out.push_back({std::vector<std::string>(record.fields.begin(), record.fields.end()), record.line,
                       std::string(record.problem)});
    });
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos)
            end = text.size();
        else if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            end += 2;
        else
            end += 1;
        reader.Line(text.substr(at, end - at));
        at = end;
    }
    reader.Finish();
    return out;
}

}  // namespace core
