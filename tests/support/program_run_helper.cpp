#include "support/program_run.h"

#include "support/png_picture.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "support/png_picture.h"
#include "support/source_tree.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// The stacks of every thread of process pid, by the debugger when the
// machine has one ("" otherwise); the debugger is given 60 s.
std::string ThreadStacks(pid_t pid) {
    if (std::system("command -v gdb >/dev/null 2>&1") != 0) return "";
    char dir[] = "/tmp/nvrsim_stacks_XXXXXX";
    if (!mkdtemp(dir)) return "";
    const std::string file = std::string(dir) + "/stacks.txt";
    const std::string command = "timeout 60 gdb -p " + std::to_string(pid) +
                                " -batch -ex 'thread apply all bt' >" + file + " 2>&1";
    (void)std::system(command.c_str());
    std::string stacks = ReadAll(file);
    std::filesystem::remove_all(dir);
    return stacks;
}

constexpr const char* kSoftKeyboardUp = "wait 30000 until window Soft Key Window\n";
constexpr const char* kSoftKeyboardGone = "wait 30000 until no window Soft Key Window\n";

}  // namespace

ProgramRun RunProgram(const ProgramOptions& options) {
    ProgramRun run;
    const std::string fixed = FixedWaitsIn(options.script);
    EXPECT_EQ(fixed, "") << "the script waits a fixed time, not for the state that follows:\n" << fixed;
    // The script and the captured output live in a directory of this run.
    std::string files = ::testing::TempDir() + "nvrsim_run_XXXXXX";
    if (!mkdtemp(&files[0])) return run;
    const std::string script = files + "/run.script", out = files + "/stdout.txt", err = files + "/stderr.txt";
    if (!options.script.empty()) std::ofstream(script) << options.script;
    const std::string program = options.program.empty() ? BinaryDir() + "/nvrsim" : options.program;
    const rlimit fileSize{rlim_t(options.fileSizeLimit), rlim_t(options.fileSizeLimit)};

    // Everything the child needs is built before fork: between fork and exec
    // only async-signal-safe calls are made (another thread of this test may
    // hold the allocator's lock at the fork).
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = name == "NVR_HOST_SIZE" || name == "NVR_SCREENSHOT" || name == "NVR_INPUT_SCRIPT" ||
                        name == "SDL_VIDEODRIVER";
        for (const auto& given : options.env) replaced = replaced || given.first == name;
        if (!replaced) env.push_back(entry);
    }
    env.push_back("SDL_VIDEODRIVER=offscreen");
    if (!options.scriptPath.empty())
        env.push_back("NVR_INPUT_SCRIPT=" + options.scriptPath);
    else if (!options.script.empty())
        env.push_back("NVR_INPUT_SCRIPT=" + script);
    for (const auto& [name, value] : options.env) env.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(&entry[0]);
    envp.push_back(nullptr);
    char arg0[] = "nvrsim";
    char* argv[] = {arg0, nullptr};

    pid_t pid = fork();
    if (pid == 0) {
        int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0 || chdir(options.workDir.c_str()) != 0) _exit(126);
        if (options.fileSizeLimit > 0 && setrlimit(RLIMIT_FSIZE, &fileSize) != 0) _exit(126);
        execve(program.c_str(), argv, envp.data());
        _exit(127);
    }
    if (pid > 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.seconds);
        int status = 0;
        pid_t ended;
        bool signalled = options.signal == 0;
        const auto signalAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.signalAfterMs);
        while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
            const bool due = options.signalWhen.empty() ? std::chrono::steady_clock::now() >= signalAt
                                                        : std::filesystem::exists(options.signalWhen);
            if (!signalled && due) {
                kill(pid, options.signal);
                signalled = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (ended == 0) {
            run.hung = true;
            // What each thread was doing, for the failure's report: a
            // program that waits on itself shows where.
            run.stacks = ThreadStacks(pid);
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        } else if (ended == pid && WIFEXITED(status)) {
            run.code = WEXITSTATUS(status);
        }
        run.out = ReadAll(out);
        run.err = ReadAll(err);
        EXPECT_EQ(run.err.find("Input script: "), std::string::npos) << "a wait of the script was not met:\n"
                                                                     << run.err;
        if (run.hung) ADD_FAILURE() << "the program was still running at its deadline; its threads:\n" << run.stacks;
    }
    std::error_code ec;
    std::filesystem::remove_all(files, ec);
    return run;
}

std::string TypeIntoScript(int x, int y, const std::string& text) {
    // The keys wait for the soft keyboard, and the next step for it to go:
    // keys sent before it is up go to the sheet (Esc among them, leaving the
    // keyboard open over the next field), and a click sent before it is gone
    // lands on it.
    std::string script = "click " + std::to_string(x) + " " + std::to_string(y) + "\n" + kSoftKeyboardUp;
    for (char c : text) script += std::string("key ") + c + "\n";
    return script + "key Escape\n" + kSoftKeyboardGone;
}

std::string At(Place p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

std::string Hex(uint32_t colour) {
    char text[8];
    std::snprintf(text, sizeof text, "%06X", colour & 0xFFFFFF);
    return text;
}

std::string WaitPixel(Place p, uint32_t colour) { return "wait 30000 until pixel " + At(p) + " " + Hex(colour) + "\n"; }

std::string WaitWindow(const std::string& caption) { return "wait 60000 until window " + caption + "\n"; }

std::string WaitNoWindow(const std::string& caption) { return "wait 60000 until no window " + caption + "\n"; }

std::string Click(Place p) { return "click " + At(p) + "\n"; }

std::string Move(Place p) { return "move " + At(p) + "\n"; }

std::string Key(const std::string& name) { return "key " + name + "\n"; }

namespace {
// A pixel of the hint box's top margin, above its text whatever the text
// (a one-line hint over a page's middle, 1920 x 1080), and its colour.
constexpr Place kPageHint{1000, 566};
constexpr uint32_t kHintColour = 0x3A3B43;
}  // namespace

std::string WaitPageHint() { return WaitPixel(kPageHint, kHintColour); }

std::string WaitPageHintGone(uint32_t under) { return WaitPixel(kPageHint, under); }

std::string FixedWaitsIn(const std::string& script) {
    std::istringstream in(script);
    std::string found, pending;
    int number = 0;
    bool said = false;  // the line before was a comment
    for (std::string line; std::getline(in, line);) {
        ++number;
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        if (line[start] == '#') {
            said = true;
            continue;
        }
        line = line.substr(start, line.find_last_not_of(" \t\r") - start + 1);
        found += pending;  // a step follows it
        pending.clear();
        if (line.compare(0, 5, "wait ") == 0 && line.find(" until ") == std::string::npos && !said)
            pending = std::to_string(number) + ": " + line + "\n";
        said = false;
    }
    return found;
}

std::string ScriptShots::Line(const std::string& name) {
    names_.push_back(name);
    return "shot " + Path(name) + "\n";
}

void ScriptShots::Publish() const {
    const char* gallery = std::getenv("NVR_GALLERY_DIR");
    if (!gallery) return;
    for (const std::string& name : names_)
        std::filesystem::copy_file(Path(name), std::string(gallery) + "/program_" + name + ".png",
                                   std::filesystem::copy_options::overwrite_existing);
}

std::string PastStartupScript() {
    // Where app/frame/layout.txt puts the activation sheet's fields and its
    // activate button (a picture over its caption).
    constexpr int kNewPassword = 342, kConfirm = 402, kFieldX = 960, kActivateX = 860, kActivateY = 624;
    return WaitWindow("Activate the Device") + TypeIntoScript(kFieldX, kNewPassword, "abc12345") +
           TypeIntoScript(kFieldX, kConfirm, "abc12345") + Click({kActivateX, kActivateY}) +
           // The box that tells activation failed (an information box).
           WaitWindow("Information") + Key("Return") +
           // The set-up wizard: its close button, and Yes to leaving it.
           WaitWindow("Start-up Wizard") + Click({1876, 44}) + WaitWindow("Question") + Key("Return") +
           // The live view in full screen, its window outlines drawn.
           WaitWindow("TAG-All Window") + WaitPixel({1500, 540}, 0x3A3B43);
}


bool HintBoxShown(const PngPicture& shot) {
    int dark = 0;
    for (int x = 960; x < 1280; x++) dark += (shot.At(x, 583) & 0xFF) < 0x80;
    return dark > 100;
}
