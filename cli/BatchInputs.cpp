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
        input.layoutSource = design.layoutSource;
    } catch (const core::DesignFileError& error) {
        return path + ": " + error.what();
    }
    input.designName = QFileInfo(QString::fromLocal8Bit(path.c_str())).completeBaseName();
    return std::nullopt;
}

}  // namespace calc
