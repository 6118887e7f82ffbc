#pragma once
// zendrilo-calc's last line of defence: an error that escapes a step (a
// row, an input, the whole run) is said as the program's other errors are,
// on standard error with status 2, instead of ending the process.

#include <functional>
#include <string>

namespace calc {

inline constexpr const char* kProgram = "zendrilo-calc";

// Says `message` on standard error as the program's and gives status 2.
int Fail(const std::string& message);

// Runs `step` and gives its status; an exception it lets escape is said,
// after `context` (the input, when there is one), and gives 2.
int RunReportingErrors(const std::string& context, const std::function<int()>& step);

}  // namespace calc
