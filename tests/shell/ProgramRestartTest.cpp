#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "shell/config/ProgramRestart.h"
#include "support/ScratchFolder.h"

namespace {

using shelltest::ScratchFolder;

// Waits for a file that another process writes: a busy machine may take long to start it, so
// the bound is minutes.
std::string WaitForFile(const std::string& path) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    for (;;) {
        const std::vector<uint8_t> bytes = shelltest::ReadBytes(path);
        if (!bytes.empty() && bytes.back() == '\n') return {bytes.begin(), bytes.end()};
        if (std::chrono::steady_clock::now() > giveUp) return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

TEST(ProgramRestartTest, StartsTheProgramInTheFolderWithoutArguments) {
    ScratchFolder scratch;
    const std::string program = scratch / "program";
    // The stand-in writes its folder and its arguments.
    shelltest::WriteBytes(program,
                          shelltest::Bytes("#!/bin/sh\necho \"$(pwd) $#\" > marker.txt\n"));
    chmod(program.c_str(), 0700);
    const std::string folder = scratch / "work";
    mkdir(folder.c_str(), 0700);
    ASSERT_TRUE(StartProgramAgain(folder, program));
    EXPECT_EQ(WaitForFile(folder + "/marker.txt"), folder + " 0\n");

    EXPECT_FALSE(StartProgramAgain(folder, scratch / "missing"));
    EXPECT_FALSE(StartProgramAgain(scratch / "no-folder", program));
}

}  // namespace
