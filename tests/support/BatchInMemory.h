#pragma once
// A batch run from a text in memory to lines in memory, for the batch tests
// and the fuzz harness.

#include "CsvBatch.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class MemorySink : public calc::OutputSink {
public:
    void WriteLine(std::string_view line) override { lines.emplace_back(line); }
    void Finish() override { finished = true; }
    std::vector<std::string> lines;
    bool finished = false;
};

struct MemoryRun {
    std::vector<std::string> lines;
    calc::BatchCounts counts;
    std::string inputError;  // the message when the input could not be used at all
    bool finished = false;
};

inline MemoryRun RunInMemory(const std::string& input, const calc::BatchOptions& options)
{
    // fmemopen refuses an empty buffer.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(
        input.empty() ? std::fopen("/dev/null", "r") : fmemopen(const_cast<char*>(input.data()), input.size(), "r"),
        std::fclose);
    MemorySink sink;
    MemoryRun run;
    try {
        run.counts = calc::RunBatch(in.get(), sink, options);
    } catch (const calc::InputError& error) {
        run.inputError = error.what();
    }
    run.lines = std::move(sink.lines);
    run.finished = sink.finished;
    return run;
}
