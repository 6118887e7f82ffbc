// zendrilo-calc end to end, file to file, beside the core calculation alone
// on the same designs, measured in one run:
//   time:   1 000 000 seeded random designs through the program, and the
//           same designs' resistivities stored and grids calculated in memory;
//   memory: the program's peak resident size for 1 000 000 rows and for
//           10 000 rows.
// Usage: calc_batch_bench PATH_TO_ZENDRILO_CALC [ROWS]
#include "DesignEntry.h"
#include "DoseTable.h"
#include "Calculation.h"
#include "NumberText.h"
#include "ParallelWork.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const core::NumberFormat kComma{",", "."};

using Clock = std::chrono::steady_clock;

// Columns of the file, in this order.
constexpr const char* kHeader =
    "estratos;profundidad;largo;ancho;conductores_ancho;conductores_largo;rho1;rho2;rho3;rho4;"
    "espesor1;espesor2;espesor3;dosis";

struct Design {
    std::array<std::string, 14> texts;  // in the header's order
};

Design randomDesign(std::mt19937& random)
{
    const auto number = [&](int low, int high, bool decimals) {
        std::string text = std::to_string(std::uniform_int_distribution<int>(low, high)(random));
        if (decimals)
            text += "," + std::to_string(std::uniform_int_distribution<int>(0, 9)(random));
        return text;
    };
    const int layers = std::uniform_int_distribution<int>(2, 4)(random);
    Design d;
    d.texts[0] = std::to_string(layers);
    d.texts[1] = core::kStartDepthText;
    d.texts[2] = number(10, 200, true);
    d.texts[3] = number(10, 200, true);
    d.texts[4] = number(2, 40, false);
    d.texts[5] = number(2, 40, false);
    for (int i = 0; i < 4; ++i)
        d.texts[6 + i] = i < layers ? number(10, 3000, true) : "";
    for (int i = 0; i < 3; ++i)
        d.texts[10 + i] = i < layers - 1 ? number(1, 20, true) : "";
    d.texts[13] =
        core::kDoses[std::uniform_int_distribution<std::size_t>(0, core::kDoses.size() - 1)(random)].code;
    return d;
}

class Texts : public core::DesignTexts {
public:
    explicit Texts(const Design& d) : d_(d) {}
    std::string Text(core::DesignField field) const override
    {
        switch (field) {
            case core::DesignField::NEstratos: return d_.texts[0];
            case core::DesignField::Profundidad: return d_.texts[1];
            case core::DesignField::Largo: return d_.texts[2];
            case core::DesignField::Ancho: return d_.texts[3];
            case core::DesignField::NConductorAncho: return d_.texts[4];
            case core::DesignField::NConductorLargo: return d_.texts[5];
            case core::DesignField::Espesor1: return d_.texts[10];
            case core::DesignField::Espesor2: return d_.texts[11];
            case core::DesignField::Espesor3: return d_.texts[12];
            case core::DesignField::Dosis: return d_.texts[13];
            default: return {};
        }
    }
    void SetText(core::DesignField, const std::string& text) override { written += text.size(); }
    std::size_t written = 0;

private:
    const Design& d_;
};

// The core alone: what leaving the resistivity fields stores, then the
// calculation, for every design.
double coreSeconds(const std::vector<Design>& designs, std::size_t& checksum)
{
    const Clock::time_point start = Clock::now();
    for (const Design& d : designs) {
        core::DesignState state;
        const int layers = d.texts[0][0] - '0';
        for (int i = 1; i <= layers; ++i)
            core::StoreResistivity(state, i, d.texts[5 + i], kComma);
        Texts texts(d);
        try {
            core::CalcularMalla(state, texts, kComma);
        } catch (const std::exception&) {
            ++checksum;
        }
        checksum += texts.written;
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void writeFile(const std::string& path, const std::vector<Design>& designs, std::size_t rows)
{
    std::ofstream out(path, std::ios::binary);
    out << kHeader << '\n';
    for (std::size_t i = 0; i < rows; ++i) {
        const Design& d = designs[i];
        for (std::size_t c = 0; c < d.texts.size(); ++c)
            out << (c ? ";" : "") << d.texts[c];
        out << '\n';
    }
}

struct ProgramRun {
    double seconds = 0;
    long peakKb = 0;
    int status = -1;
};

// A child forked from this (large) process starts with its resident size,
// which its peak would then report. So the program is started by a small
// launcher forked before anything is allocated; it takes the input file's
// name through a pipe and answers with the measurements.
class Launcher {
public:
    explicit Launcher(const char* program)
    {
        int toLauncher[2];
        int fromLauncher[2];
        if (pipe(toLauncher) != 0 || pipe(fromLauncher) != 0)
            std::exit(2);
        pid_ = fork();
        if (pid_ == 0) {
            close(toLauncher[1]);
            close(fromLauncher[0]);
            serve(program, toLauncher[0], fromLauncher[1]);
            _exit(0);
        }
        close(toLauncher[0]);
        close(fromLauncher[1]);
        to_ = toLauncher[1];
        from_ = fromLauncher[0];
    }
    ~Launcher()
    {
        close(to_);
        waitpid(pid_, nullptr, 0);
    }

    ProgramRun Run(const std::string& input, const std::string& output)
    {
        const std::string request = input + '\n' + output + '\n';
        if (write(to_, request.data(), request.size()) != static_cast<ssize_t>(request.size()))
            return {};
        ProgramRun run;
        if (read(from_, &run, sizeof run) != static_cast<ssize_t>(sizeof run))
            return {};
        return run;
    }

private:
    static void serve(const char* program, int in, int out)
    {
        std::string pending;
        char buffer[4096];
        for (;;) {
            const ssize_t n = read(in, buffer, sizeof buffer);
            if (n <= 0)
                return;
            pending.append(buffer, static_cast<std::size_t>(n));
            std::size_t first;
            std::size_t second;
            while ((first = pending.find('\n')) != std::string::npos &&
                   (second = pending.find('\n', first + 1)) != std::string::npos) {
                const std::string input = pending.substr(0, first);
                const std::string output = pending.substr(first + 1, second - first - 1);
                pending.erase(0, second + 1);
                const ProgramRun run = launch(program, input, output);
                if (write(out, &run, sizeof run) != static_cast<ssize_t>(sizeof run))
                    return;
            }
        }
    }

    static ProgramRun launch(const char* program, const std::string& input, const std::string& output)
    {
        const Clock::time_point start = Clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            execl(program, program, "--decimal", ",", input.c_str(), "-o", output.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        ProgramRun run;
        run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        run.peakKb = usage.ru_maxrss;
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    pid_t pid_ = -1;
    int to_ = -1;
    int from_ = -1;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PATH_TO_ZENDRILO_CALC [ROWS]\n", argv[0]);
        return 2;
    }
    Launcher launcher(argv[1]);
    const std::size_t rows = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1000000;
    const std::size_t fewRows = 10000;

    std::mt19937 random(20261216);
    std::vector<Design> designs;
    designs.reserve(rows);
    for (std::size_t i = 0; i < rows; ++i)
        designs.push_back(randomDesign(random));

    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zendrilo-calc-bench";
    std::filesystem::create_directories(dir);
    const std::string many = (dir / "many.csv").string();
    const std::string few = (dir / "few.csv").string();
    const std::string out = (dir / "out.csv").string();
    writeFile(many, designs, rows);
    writeFile(few, designs, std::min(rows, fewRows));

    // Alternating runs, the best of each: the machine's other work only
    // ever adds time.
    std::size_t checksum = 0;
    double core = 1e9;
    double endToEnd = 1e9;
    long peakMany = 0;
    int status = 0;
    for (int round = 0; round < 3; ++round) {
        core = std::min(core, coreSeconds(designs, checksum));
        const ProgramRun run = launcher.Run(many, out);
        endToEnd = std::min(endToEnd, run.seconds);
        peakMany = std::max(peakMany, run.peakKb);
        status |= run.status;
    }
    const ProgramRun small = launcher.Run(few, out);
    std::filesystem::remove_all(dir);
    if (status != 0 || small.status != 0) {
        std::fprintf(stderr, "zendrilo-calc failed\n");
        return 1;
    }

    std::printf("%zu designs (checksum %zu), best of 3 runs each\n", rows, checksum);
    std::printf("time: end to end %.3f s on %d threads, core alone %.3f s on one, ratio %.2f (goal 1.3)\n", endToEnd,
                core::WorkerCount(0), core, endToEnd / core);
    std::printf("peak memory: %zu rows %ld kB, %zu rows %ld kB, ratio %.2f (goal 1.1)\n", rows, peakMany,
                std::min(rows, fewRows), small.peakKb, double(peakMany) / double(small.peakKb));
    return 0;
}
