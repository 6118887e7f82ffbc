#pragma once
// CSV records from lines of text, as zendrilo-calc's sheets and the soil
// readings are read: strict quotes, a separator of the caller's choice, no
// space dropped around a value, a byte order mark at the start ignored and
// a blank line no record. Fed one line at a time (each with its line end),
// so a batch of any length reads in constant memory; each record knows the
// line it starts on.

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct csv_parser;

namespace core {

struct CsvRecord {
    std::span<const std::string_view> fields;  // valid during the call only
    std::size_t line = 0;                      // where the record starts
    // Why the record cannot be used ("comillas mal puestas", "UTF-8 no
    // válido", ...); empty for a good one. A record whose quotes are wrong
    // has no fields.
    std::string_view problem;
    // The fields came straight from a line without quotes, as they stand.
    bool plain = false;
};

class CsvRecords {
public:
    using Sink = std::function<void(const CsvRecord&)>;

    // Records longer than `maxRecordBytes` become a record with a problem.
    // The sink may throw: the exception leaves Line or Finish once the
    // library has returned.
    CsvRecords(char separator, std::size_t maxRecordBytes, Sink sink);
    ~CsvRecords();
    CsvRecords(const CsvRecords&) = delete;
    CsvRecords& operator=(const CsvRecords&) = delete;

    // Lines without quotes are split directly instead of through the
    // library; both give the same records (a fuzz harness compares them).
    void SplitPlainLines(bool split) { splitPlain_ = split; }

    // The next line, with its line end; `tooLong` marks a line its reader
    // had to skip. False when the line ended as a record that is too long.
    bool Line(std::string_view line, bool tooLong = false);
    // The end of the text: a record still open has its quote unclosed.
    void Finish();

private:
    static void onField(void* data, std::size_t size, void* self) noexcept;
    static void onRecord(int, void* self) noexcept;

    void initParser();
    void rethrowFromSink();
    bool betweenRecords() const;
    bool splitPlainLine(std::string_view line);
    void deliver(bool plain);
    void malformed(std::string_view problem);

    char separator_;
    std::size_t maxRecordBytes_;
    Sink sink_;
    bool splitPlain_ = true;
    struct ParserDeleter {
        void operator()(csv_parser* parser) const;
    };
    std::unique_ptr<csv_parser, ParserDeleter> parser_;
    std::vector<std::string> fields_;
    std::size_t fieldCount_ = 0;
    std::vector<std::string_view> views_;
    std::size_t line_ = 0;
    std::size_t recordStart_ = 1;
    std::size_t recordBytes_ = 0;
    std::string recordProblem_;
    std::exception_ptr pending_;
};

// A whole text's records at once, each with the line it starts on (a line
// ends in LF, CR LF or a lone CR) and its problem, for files read whole.
struct CsvTextRecord {
    std::vector<std::string> fields;
    std::size_t line = 0;
    std::string problem;  // empty for a good record
};
std::vector<CsvTextRecord> SplitCsvText(std::string_view text, char separator, std::size_t maxRecordBytes);

}  // namespace core
