// Reports through zendrilo-calc --informe: the time per report page beside a
// baseline page (a title and a 20-row table written by QPdfWriter, in this
// process), and the peak memory of 2000 reports against 100.
//   report_bench build/cli/zendrilo-calc [reports]
// Goals: at most 3x the baseline page; at most 1.1x the memory.
#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// One page with a title and a 20-row table: what a plain report page costs.
double baselinePageSeconds(int pages)
{
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < pages; ++i) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(13);
        font.setBold(true);
        painter.setFont(font);
        const int line = writer.logicalDpiY() / 4;
        painter.drawText(0, line, QStringLiteral("Informe de diseño de malla de puesta a tierra"));
        font.setPointSizeF(9.5);
        font.setBold(false);
        painter.setFont(font);
        for (int row = 0; row < 20; ++row) {
            const int y = line * (row + 3);
            painter.drawRect(0, y - line, writer.width() / 2, line);
            painter.drawRect(writer.width() / 2, y - line, writer.width() / 2, line);
            painter.drawText(line / 4, y - line / 4, QStringLiteral("Resistencia de la malla %1").arg(row));
            painter.drawText(writer.width() / 2 + line / 4, y - line / 4, QStringLiteral("%1,42 Ω").arg(row));
        }
    }
    return std::chrono::duration<double>(Clock::now() - start).count() / pages;
}

struct Run {
    double seconds = 0;
    long peakKb = 0;
    bool ok = false;
};

Run runCalc(const std::string& calc, const fs::path& input, const fs::path& folder)
{
    fs::remove_all(folder);
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(calc.c_str(), calc.c_str(), "--decimal", ",", input.c_str(), "-o", "/dev/null", "--informe",
              folder.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return {std::chrono::duration<double>(Clock::now() - start).count(), usage.ru_maxrss,
            WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

fs::path designs(const fs::path& dir, int rows)
{
    const fs::path path = dir / ("designs-" + std::to_string(rows) + ".csv");
    std::ofstream out(path);
    out << "estratos;largo;ancho;conductores_ancho;conductores_largo;rho1;rho2;rho3;espesor1;espesor2;dosis;proyecto\n";
    for (int i = 0; i < rows; ++i)
        out << "3;" << 20 + i % 50 << ";" << 10 + i % 30 << ";" << 3 + i % 9 << ";" << 4 + i % 7 << ";" << 50 + i % 300
            << ";200;1000;1,5;4;28;Sitio " << i << "\n";
    return path;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: report_bench ZENDRILO_CALC [reports]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::string calc = argv[1];
    const int reports = argc > 2 ? std::atoi(argv[2]) : 1000;
    const fs::path dir = fs::temp_directory_path() / ("report-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);

    const double baseline = baselinePageSeconds(200);
    const Run timed = runCalc(calc, designs(dir, reports), dir / "timed");
    // Pages counted in the files: the page tree's "/Count" of each.
    std::size_t bytes = 0;
    long pages = 0;
    for (const auto& entry : fs::directory_iterator(dir / "timed")) {
        bytes += fs::file_size(entry.path());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t at = pdf.find("/Count ");
        if (at != std::string::npos)
            pages += std::atol(pdf.c_str() + at + 7);
    }
    const double perPage = timed.seconds / static_cast<double>(pages > 0 ? pages : 1);
    std::printf("baseline page (title and 20-row table): %.3f ms\n", baseline * 1e3);
    std::printf("%d reports (%ld pages) in %.2f s (%s), %.1f kB each: %.3f ms per report page\n", reports, pages,
                timed.seconds, timed.ok ? "ok" : "FAILED", bytes / 1024.0 / reports, perPage * 1e3);
    std::printf("time ratio per page: %.2f (goal at most 3)\n", perPage / baseline);

    const Run small = runCalc(calc, designs(dir, 100), dir / "small");
    const Run large = runCalc(calc, designs(dir, 2000), dir / "large");
    std::printf("peak memory: %ld kB for 100 reports, %ld kB for 2000\n", small.peakKb, large.peakKb);
    std::printf("memory ratio: %.3f (goal at most 1.1)\n", static_cast<double>(large.peakKb) / small.peakKb);
    fs::remove_all(dir);
    return timed.ok && small.ok && large.ok ? 0 : 1;
}
