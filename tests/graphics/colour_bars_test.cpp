// Runs the real program headless with an input script and checks the
// picture it leaves: the colour bars drawn through the engine.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "graphics/png_read_helper.h"

namespace {

// The scripts give the program fixed times to show its picture, which a
// ThreadSanitizer build does not keep.
#if defined(__SANITIZE_THREAD__)
#define SKIP_WHEN_SLOW() GTEST_SKIP() << "too slow under ThreadSanitizer for timed scripts"
#else
#define SKIP_WHEN_SLOW() (void)0
#endif

// A directory of this test process's own for the script and the picture:
// other builds' test runs on the same machine use the same temporary
// directory, and a shared file name let one run remove or rewrite the
// script another program was about to read, which then never quit.
class RunDir {
public:
    RunDir() {
        std::string pattern = ::testing::TempDir() + "nvrsim_run_XXXXXX";
        if (mkdtemp(&pattern[0])) path_ = pattern + "/";
    }
    ~RunDir() {
        if (path_.empty()) return;
        remove((path_ + "bars.png").c_str());
        remove((path_ + "bars.script").c_str());
        rmdir(path_.c_str());
    }
    bool ok() const { return !path_.empty(); }
    std::string File(const char* name) const { return path_ + name; }

private:
    std::string path_;
};

// Runs ./nvrsim (the tests run in the build directory) with the given
// environment; -1 when it did not end within the time.
int RunProgram(const std::string& shot, const std::string& script, int seconds,
               const char* hostSize = nullptr) {
    pid_t pid = fork();
    if (pid == 0) {
        if (hostSize) setenv("NVR_HOST_SIZE", hostSize, 1);
        setenv("NVR_SCREENSHOT", shot.c_str(), 1);
        setenv("NVR_INPUT_SCRIPT", script.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        execl("./nvrsim", "nvrsim", static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0) return -1;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ColourBars, ProgramShowsBarsAndQuitsOnTheScript) {
    SKIP_WHEN_SLOW();
    RunDir dir;
    ASSERT_TRUE(dir.ok()) << "cannot make a temporary directory";
    std::string shot = dir.File("bars.png"), script = dir.File("bars.script");
    // Generous: under a loaded machine or the sanitizers the first frame can take a while.
    std::ofstream(script) << "wait 3000\nquit\n";
    ASSERT_EQ(RunProgram(shot, script, 30), 0);
    PngPicture picture;
    ASSERT_TRUE(ReadPng(shot, &picture));
    ASSERT_GT(picture.width, 800);
    ASSERT_GT(picture.height, 400);
    // 75% bars: white, yellow, cyan, green, magenta, red, blue, black.
    const uint32_t bars[8] = {0xBFBFBF, 0xBFBF00, 0x00BFBF, 0x00BF00,
                              0xBF00BF, 0xBF0000, 0x0000BF, 0x000000};
    for (int i = 0; i < 8; ++i) {
        int x = picture.width * (2 * i + 1) / 16;
        for (int y : {2, picture.height / 2, picture.height - 3})
            EXPECT_EQ(picture.At(x, y), bars[i]) << "bar " << i << " at " << x << "," << y;
    }
}

TEST(ColourBars, OddClientSizeRoundsTheFrameBufferDown) {
    SKIP_WHEN_SLOW();
    RunDir dir;
    ASSERT_TRUE(dir.ok()) << "cannot make a temporary directory";
    std::string shot = dir.File("bars.png"), script = dir.File("bars.script");
    std::ofstream(script) << "wait 3000\nquit\n";
    ASSERT_EQ(RunProgram(shot, script, 30, "1914x1069"), 0);
    PngPicture picture;
    ASSERT_TRUE(ReadPng(shot, &picture));
    ASSERT_EQ(picture.width, 1914);
    ASSERT_EQ(picture.height, 1069);
    // The frame buffer is 1912 x 1068: the white bar ends there, and what
    // lies beyond it was never copied.
    EXPECT_EQ(picture.At(5, 1067), 0xBFBFBFu);
    EXPECT_EQ(picture.At(5, 1068), 0u);
    EXPECT_EQ(picture.At(1911, 5), 0u);  // black bar
    EXPECT_EQ(picture.At(1906, 1067), 0u);
    EXPECT_EQ(picture.At(1912, 1068), 0u);
}

}  // namespace
