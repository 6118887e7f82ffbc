#include "BatchInputs.h"

#include "DesignFile.h"
#include "DesignFileRows.h"
#include "ReplacedFile.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <unistd.h>

namespace calc {

std::optional<std::string> SameFileProblem(std::FILE* input, const std::string& outputPath)
{
    const std::optional<core::FileIdentity> inputIdentity = core::IdentityOfDescriptor(fileno(input));
    const std::optional<core::FileIdentity> outputIdentity =
        outputPath == "-" ? core::IdentityOfDescriptor(STDOUT_FILENO) : core::IdentityOfPath(outputPath);
    if (!inputIdentity || !outputIdentity || !(*inputIdentity == *outputIdentity) ||
        (outputPath == "-" && !inputIdentity->regular))
        return std::nullopt;
    return outputPath == "-" ? "la entrada y la salida estándar son el mismo archivo"
                             : outputPath + ": es el mismo archivo que la entrada";
}

std::optional<std::string> ReadWhole(const std::string& path, std::size_t limit, std::string& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return path + ": no se pudo abrir: " + std::strerror(errno);
    bytes.assign(limit + 1, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file.bad())
        return path + ": no se pudo leer";
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return std::nullopt;
}

std::optional<std::string> OpenBatchInput(const std::string& path, const core::NumberFormat& format,
                                          OpenInput& input)
{
    input.name = path == "-" ? "entrada estándar" : path;
    if (path == "-") {
        input.stream = stdin;
        return std::nullopt;
    }
    if (!IsDesignFileName(path)) {
        input.file.reset(std::fopen(path.c_str(), "rb"));
        if (!input.file)
            return path + ": no se pudo abrir: " + std::strerror(errno);
        input.stream = input.file.get();
        return std::nullopt;
    }
    std::string bytes;
    if (std::optional<std::string> problem = ReadWhole(path, core::kDesignFileMaxBytes, bytes))
        return problem;
    try {
        const core::DesignDocument design = core::ReadDesignFile(bytes, format);
        input.records = DesignFileRecords(design);
        if (!design.soil.Empty())
            input.soil = design.soil;
        input.layout = design.layout;
    } catch (const core::DesignFileError& error) {
        return path + ": " + error.what();
    }
    input.designName = QFileInfo(QString::fromLocal8Bit(path.c_str())).completeBaseName();
    return std::nullopt;
}

}  // namespace calc
