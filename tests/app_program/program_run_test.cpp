// Runs the real program headless with an input script: it starts through
// InitGUI into its full-screen window with the top bar, switches pages from
// the top bar, and ends with 0 when the script closes the host window.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "graphics/png_read_helper.h"

namespace {

constexpr uint32_t kTopBar = 0x2C2D36;    // the top bar's background
constexpr uint32_t kSelected = 0x5E9AFD;  // the bar under the selected page button
constexpr uint32_t kPanel = 0xECECF1;     // the pages' background

// The scripts give the program fixed times, which a ThreadSanitizer build
// does not keep.
#if defined(__SANITIZE_THREAD__)
#define SKIP_WHEN_SLOW() GTEST_SKIP() << "too slow under ThreadSanitizer for timed scripts"
#else
#define SKIP_WHEN_SLOW() (void)0
#endif

// A directory of this test process's own: other builds' runs on the same
// machine share the temporary directory.
class RunDir {
public:
    RunDir() {
        std::string pattern = ::testing::TempDir() + "nvrsim_app_XXXXXX";
        if (mkdtemp(&pattern[0])) path_ = pattern + "/";
    }
    ~RunDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    bool ok() const { return !path_.empty(); }
    std::string File(const char* name) const { return path_ + name; }

private:
    std::string path_;
};

struct ProgramResult {
    int code = -1;  // -1: killed after the time or ended by a signal
    std::string out;
};

// Runs ./nvrsim (the tests run in the build directory).
ProgramResult RunProgram(const RunDir& dir, const std::string& script, int seconds,
               const char* hostSize = nullptr) {
    const std::string scriptPath = dir.File("run.script"), outPath = dir.File("stdout.txt");
    std::ofstream(scriptPath) << script;
    pid_t pid = fork();
    if (pid == 0) {
        if (hostSize) setenv("NVR_HOST_SIZE", hostSize, 1);
        setenv("NVR_SCREENSHOT", dir.File("shot.png").c_str(), 1);
        setenv("NVR_INPUT_SCRIPT", scriptPath.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        int fd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) dup2(fd, 1);
        execl("./nvrsim", "nvrsim", static_cast<char*>(nullptr));
        _exit(127);
    }
    ProgramResult run;
    if (pid < 0) return run;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (status != -1 && WIFEXITED(status)) run.code = WEXITSTATUS(status);
    std::stringstream text;
    text << std::ifstream(outPath).rdbuf();
    run.out = text.str();
    return run;
}

TEST(ProgramRun, StartsToTheMainWindowAndQuitsOnTheScript) {
    SKIP_WHEN_SLOW();
    RunDir dir;
    ASSERT_TRUE(dir.ok()) << "cannot make a temporary directory";
    // Generous: under a loaded machine or the sanitizers the start can take a while.
    ProgramResult run = RunProgram(dir, "wait 10000\nquit\n", 90);
    ASSERT_EQ(run.code, 0) << run.out;
    const size_t start = run.out.find("~~~~~~~~~~~~InitGUI Start!\n");
    const size_t end = run.out.find("~~~~~~~~~~~~InitGUI End!\n");
    ASSERT_NE(start, std::string::npos) << run.out;
    ASSERT_NE(end, std::string::npos) << run.out;
    EXPECT_LT(start, end);
    EXPECT_EQ(run.out.find("Create Preview Window Failure!"), std::string::npos);
    EXPECT_EQ(run.out.find("abilit error"), std::string::npos);

    // The first screen: the top bar across the top, and under it the live
    // view, all key pixel, so the empty video layer (black) shows through.
    PngPicture picture;
    ASSERT_TRUE(ReadPng(dir.File("shot.png"), &picture));
    ASSERT_EQ(picture.width, 1920);
    ASSERT_EQ(picture.height, 1080);
    for (int x : {2, 960, 1917}) EXPECT_EQ(picture.At(x, 2), kTopBar) << x;
    for (int y : {540, 1077})
        for (int x : {2, 960, 1917}) EXPECT_EQ(picture.At(x, y), 0u) << x << "," << y;
}

// The user's road through the top bar: each of the eight page buttons
// shows its page and shows itself selected (the blue bar under its
// picture) while the others do not; the live view is the video layer, the
// other pages are panels.
TEST(ProgramRun, TopBarButtonsSwitchTheEightPages) {
    SKIP_WHEN_SLOW();
    RunDir dir;
    ASSERT_TRUE(dir.ok()) << "cannot make a temporary directory";
    constexpr int kFirstButton = 480, kButtonWidth = 120, kSelectionRow = 87;
    auto buttonX = [&](int slot) { return kFirstButton + slot * kButtonWidth + kButtonWidth / 2; };
    // Generous pauses: a loaded machine or the sanitizers slow the start
    // and each page switch.
    std::string script = "wait 12000\n";
    for (int slot : {1, 2, 3, 4, 5, 6, 7, 0}) {
        script += "click " + std::to_string(buttonX(slot)) + " 45\nwait 1500\n";
        script += "shot " + dir.File(("page" + std::to_string(slot) + ".png").c_str()) + "\n";
    }
    script += "quit\n";
    ProgramResult run = RunProgram(dir, script, 150);
    ASSERT_EQ(run.code, 0) << run.out;
    if (const char* gallery = std::getenv("NVR_GALLERY_DIR"))
        for (int slot = 0; slot < 8; slot++)
            std::filesystem::copy_file(dir.File(("page" + std::to_string(slot) + ".png").c_str()),
                                       std::string(gallery) + "/program_page" + std::to_string(slot) + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
    for (int slot = 0; slot < 8; slot++) {
        SCOPED_TRACE("page " + std::to_string(slot));
        PngPicture picture;
        ASSERT_TRUE(ReadPng(dir.File(("page" + std::to_string(slot) + ".png").c_str()), &picture));
        for (int other = 0; other < 8; other++) {
            const uint32_t under = picture.At(buttonX(other), kSelectionRow);
            if (other == slot)
                EXPECT_EQ(under, kSelected);
            else
                EXPECT_NE(under, kSelected) << "button " << other;
        }
        EXPECT_EQ(picture.At(960, 600), slot == 0 ? 0u : kPanel);
    }
}

TEST(ProgramRun, OddHostSizeStillStartsAndQuits) {
    SKIP_WHEN_SLOW();
    RunDir dir;
    ASSERT_TRUE(dir.ok()) << "cannot make a temporary directory";
    ProgramResult run = RunProgram(dir, "wait 3000\nquit\n", 60, "1914x1069");
    ASSERT_EQ(run.code, 0) << run.out;
    PngPicture picture;
    ASSERT_TRUE(ReadPng(dir.File("shot.png"), &picture));
    EXPECT_EQ(picture.width, 1914);
    EXPECT_EQ(picture.height, 1069);
}

}  // namespace
