// The program run with input that would hang or flood it: files that are
// not files (a FIFO nobody serves, a directory), scripts too large, lines
// too long or with control bytes, commands after quit, and the end signals.
// Each run ends by itself well before its deadline, with its message and
// its exit code.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/gui_config_tree.h"
#include "support/program_run.h"

namespace {

struct HostileCase {
    const char* name;
    // Fills the run's options; dir is a scratch directory of the case.
    std::function<void(const std::string& dir, ProgramOptions& options)> set;
    int code;             // the exit code
    const char* message;  // a part of standard error
    // Further checks on the scratch directory after the run.
    std::function<void(const std::string& dir)> check = nullptr;
};

// Waits for the first sheet, then runs the rest.
constexpr char kStarted[] = "wait 60000 until window Activate the Device\n";

std::string Fifo(const std::string& dir, const char* name = "fifo") {
    const std::string path = dir + "/" + name;
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
    return path;
}

const HostileCase kCases[] = {
    {"ScriptIsMissing", [](const std::string& dir, ProgramOptions& o) { o.scriptPath = dir + "/no-such-script.txt"; },
     2, "NVR_INPUT_SCRIPT: no script to play, the program ends"},
    {"ScriptIsAFifo", [](const std::string& dir, ProgramOptions& o) { o.scriptPath = Fifo(dir); }, 2,
     "a FIFO, not a regular file"},
    {"ScriptIsADirectory", [](const std::string& dir, ProgramOptions& o) { o.scriptPath = dir; }, 2,
     "a directory, not a regular file"},
    {"ScriptOverTheSizeLimit",
     [](const std::string& dir, ProgramOptions& o) {
         o.scriptPath = dir + "/big.script";
         std::ofstream(o.scriptPath) << std::string((16u << 20) + 1, '#');
     },
     2, "larger than the limit of 16 MB for a script"},
    {"LineOverTheLineLimit",
     [](const std::string&, ProgramOptions& o) {
         o.script = std::string("key Escape\nquit ") + std::string(5u << 20, ' ') + "\n";
     },
     2, ":2: a line of 5242885 bytes, over the limit of 4096: script refused"},
    {"NulBytesInALineAreReported",
     [](const std::string&, ProgramOptions& o) {
         o.script = std::string(kStarted) + std::string("key Escape\0rest\n", 16) + "quit\n";
     },
     0, ":2: control byte \\x00 at column 11, line skipped: key Escape\\x00rest"},
    {"EscapeBytesInALineAreShownEscaped",
     [](const std::string&, ProgramOptions& o) { o.script = std::string(kStarted) + "shot \x1b[31mred\nquit\n"; },
     0, ":2: control byte \\x1B at column 6, line skipped: shot \\x1B[31mred"},
    // A picture asked for and not written ends the run with 4, said why,
    // leaving no file where it was to be.
    {"ScreenshotToAFifo",
     [](const std::string& dir, ProgramOptions& o) {
         o.script = kStarted + std::string("quit\n");
         o.env = {{"NVR_SCREENSHOT", Fifo(dir, "fifo.png")}};
     },
     4, "/fifo.png: cannot write the picture (a FIFO, not a regular file)"},
    {"ScreenshotPathIsEscaped",
     [](const std::string& dir, ProgramOptions& o) {
         o.script = kStarted + std::string("quit\n");
         o.env = {{"NVR_SCREENSHOT", dir + "/no such dir/\x1b]0;title\x07.png"}};
     },
     4, "/no such dir/\\x1B]0;title\\x07.png: cannot write the picture (No such file or directory)"},
    {"ScreenshotNamedNotPng",
     [](const std::string& dir, ProgramOptions& o) {
         o.script = kStarted + std::string("quit\n");
         o.env = {{"NVR_SCREENSHOT", dir + "/shot.jpg"}};
     },
     4, "/shot.jpg: a picture is written as PNG, and this name does not end in .png: no picture will be written",
     [](const std::string& dir) { EXPECT_FALSE(std::filesystem::exists(dir + "/shot.jpg")); }},
    {"ShotToAFifo",
     [](const std::string& dir, ProgramOptions& o) {
         o.script = kStarted + ("shot " + Fifo(dir, "fifo.png") + "\n") + "quit\n";
     },
     4, "/fifo.png: cannot write the picture (a FIFO, not a regular file)"},
    // Over the file-size limit (ulimit -f) a picture fails as on a full
    // disk: said why, the run goes on to its end and ends with 4, and no
    // part of the picture is left.
    {"ShotOverTheFileSizeLimit",
     [](const std::string& dir, ProgramOptions& o) {
         o.script = kStarted + ("shot " + dir + "/big.png\n") + "quit\n";
         o.fileSizeLimit = 8192;  // the sheet's picture is some 15 KB; the run's output far less
     },
     4, "/big.png: cannot write the picture (File too large)",
     [](const std::string& dir) { EXPECT_TRUE(std::filesystem::is_empty(dir)) << "a picture or its temporary left"; }},
    // A script of nothing but bad lines would play as nothing and leave the
    // program running unattended; a pixel wait off the screen could only
    // time out. Both are refused with their line.
    {"ScriptWhoseLinesAreAllBad",
     [](const std::string&, ProgramOptions& o) { o.script = "# only mistakes\nwiat 100\nclick a b\n"; }, 2,
     ": none of its 2 command lines can be played: script refused"},
    {"PixelWaitRightOfTheScreen",
     [](const std::string&, ProgramOptions& o) {
         o.script = kStarted + std::string("wait 60000 until pixel 1920 540 000000\nquit\n");
     },
     0, ":2: pixel 1920,540 is outside the 1920x1080 screen, line skipped: wait 60000 until pixel 1920 540 000000"},
    {"PixelWaitBelowTheScreen",
     [](const std::string&, ProgramOptions& o) {
         o.script = kStarted + std::string("wait 60000 until pixel 0 1080 000000\nquit\n");
     },
     0, ":2: pixel 0,1080 is outside the 1920x1080 screen, line skipped"},
    // A script that ends without quit says so: the headless program goes
    // on, here until the signal sent once the script's last step is done.
    {"ScriptEndsWithoutQuit",
     [](const std::string& dir, ProgramOptions& o) {
         o.script = kStarted + ("shot " + dir + "/up.png\n");
         o.signal = SIGTERM;
         o.signalWhen = dir + "/up.png";
     },
     128 + SIGTERM, ": the script ended without quit; the program goes on"},
    {"ShotsAfterQuitAreNotTaken",
     [](const std::string& dir, ProgramOptions& o) {
         o.script = kStarted + std::string("quit\n");
         for (int i = 0; i < 200; i++) o.script += "shot " + dir + "/after" + std::to_string(i) + ".png\n";
         o.env = {{"NVR_SCREENSHOT", dir + "/exit.png"}};
     },
     0, "",
     [](const std::string& dir) {
         EXPECT_TRUE(std::filesystem::exists(dir + "/exit.png"));
         EXPECT_FALSE(std::filesystem::exists(dir + "/after0.png"));
     }},
    {"SigtermClosesTheWindowAndWritesThePicture",
     [](const std::string& dir, ProgramOptions& o) {
         o.script = kStarted + ("shot " + dir + "/up.png\n") + "wait 3600000\n";
         o.env = {{"NVR_SCREENSHOT", dir + "/exit.png"}};
         o.signal = SIGTERM;
         o.signalWhen = dir + "/up.png";
     },
     128 + SIGTERM, "Ending on signal 15",
     [](const std::string& dir) { EXPECT_TRUE(std::filesystem::exists(dir + "/exit.png")); }},
    {"SigintWhileStarting",
     [](const std::string& dir, ProgramOptions& o) {
         // Sent once the host window exists (the script's first shot), which
         // its handling precedes: a fixed delay met a start slowed by load
         // and the sanitizers before the handling was in.
         o.script = "shot " + dir + "/up.png\nwait 3600000\n";
         o.signal = SIGINT;
         o.signalWhen = dir + "/up.png";
     },
     128 + SIGINT, ""},
};

class HostileInput : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, EndsWithItsMessageAndCode) {
    const HostileCase& c = GetParam();
    GuiConfigTree tree;
    const std::string dir = tree.Root() + "/case";
    std::filesystem::create_directories(dir);
    ProgramOptions options;
    options.workDir = tree.RunDir();
    options.seconds = 90;  // a hung run's deadline; the runs end within seconds
    c.set(dir, options);
    const ProgramRun run = RunProgram(options);
    EXPECT_FALSE(run.hung) << run.err;
    EXPECT_EQ(run.code, c.code) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    if (c.check) c.check(dir);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileInput, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

}  // namespace
