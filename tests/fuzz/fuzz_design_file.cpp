// A design file read from any bytes never crashes or half reads: it is
// either refused with a message, or a design that writes back to a file
// which reads back to the same design, under either decimal symbol.
#include "DesignFile.h"
#include "FuzzSymbols.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const core::NumberFormat& format = ChooseSymbols(data[0]);
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    core::DesignDocument design;
    try {
        design = core::ReadDesignFile(input, format);
    } catch (const core::DesignFileError& error) {
        if (std::string(error.what()).empty())
            FuzzFailure("a refusal without a reason", input);
        return 0;
    }
    std::string written;
    try {
        written = core::WriteDesignFile(design, format);
    } catch (const core::DesignFileError& error) {
        FuzzFailure((std::string("a design read that cannot be written: ") + error.what()).c_str(), input);
    }
    try {
        if (!(core::ReadDesignFile(written, format) == design))
            FuzzFailure("a design that reads back otherwise", input);
    } catch (const core::DesignFileError& error) {
        FuzzFailure((std::string("a written design that cannot be read: ") + error.what()).c_str(), input);
    }
    return 0;
}
