#include "Progress.h"

#include <unistd.h>

namespace calc {

Progress::Progress(std::FILE* terminal)
    : terminal_(terminal), enabled_(isatty(fileno(terminal)) == 1), start_(Clock::now()), last_(start_)
{}

void Progress::Update(std::size_t rows, std::size_t errors, bool done)
{
    if (!enabled_)
        return;
    if (done) {
        Clear();
        return;
    }
    const Clock::time_point now = Clock::now();
    if (now - start_ < std::chrono::seconds(1) || now - last_ < std::chrono::milliseconds(250))
        return;
    last_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    std::fprintf(terminal_, "\r\033[K%zu filas, %zu con error, %.0f filas/s", rows, errors, rows / seconds);
    std::fflush(terminal_);
    shown_ = true;
}

void Progress::Clear()
{
    if (!shown_)
        return;
    std::fputs("\r\033[K", terminal_);
    std::fflush(terminal_);
    shown_ = false;
}

}  // namespace calc
