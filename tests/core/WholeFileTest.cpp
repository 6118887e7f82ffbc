// A file written whole or not at all, whatever stops the write.
#include "WholeFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WholeFile : public testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("whole-file-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(WholeFile, ReplacesTheFileAndLeavesNothingElse)
{
    const fs::path file = dir_ / "diseño.zendrilo";
    std::ofstream(file) << "old text, longer than the new one";
    EXPECT_EQ(core::WriteWholeFile(file.string(), "new"), "");
    EXPECT_EQ(contents(file), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(WholeFile, AFailureSaysWhyAndKeepsTheOldFile)
{
    EXPECT_EQ(core::WriteWholeFile((dir_ / "no-such-folder" / "x.pdf").string(), "pdf"),
              "no se pudo crear: No such file or directory");
    EXPECT_EQ(core::WriteWholeFile("/dev/full", "bytes"), "no se pudo escribir: No space left on device");

    const fs::path file = dir_ / "kept.zendrilo";
    std::ofstream(file) << "kept";
    fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::remove);
    if (::geteuid() != 0) {  // root writes anywhere
        EXPECT_EQ(core::WriteWholeFile(file.string(), "lost"), "no se pudo crear: Permission denied");
        EXPECT_EQ(contents(file), "kept");
    }
}

}  // namespace
