#include "ReportedErrors.h"

#include <cstdio>
#include <exception>

namespace calc {

int Fail(const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
    return 2;
}

int RunReportingErrors(const std::string& context, const std::function<int()>& step)
{
    const std::string prefix = context.empty() ? std::string() : context + ": ";
    try {
        return step();
    } catch (const std::exception& error) {
        return Fail(prefix + error.what());
    } catch (...) {
        return Fail(prefix + "error desconocido");
    }
}

}  // namespace calc
