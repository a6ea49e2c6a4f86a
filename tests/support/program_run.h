// Runs the program as an operator would, headless: the built nvrsim in a
// working directory of the test's choosing (a GuiConfigTree's RunDir, whose
// "../guiRes" is that tree), on SDL's offscreen driver, with an input script
// and further environment, killed if it outlives its time.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A run test waits on the states it checks (a window, a pixel, a window
// gone), never for a fixed time: RunProgram fails a test whose script has a
// fixed wait that other steps follow, and one whose waits were not all met.
// A fixed wait may end a script (a run left to wait for a signal), or keep
// two steps apart where time itself is what matters (two clicks that must
// not make a double click), said in a comment line right above it.
struct ProgramOptions {
    std::string workDir;
    std::string script;  // NVR_INPUT_SCRIPT's text; no script when empty
    std::vector<std::pair<std::string, std::string>> env;  // NVR_HOST_SIZE, NVR_SCREENSHOT, ...
    int seconds = 120;   // a deadline for a hung program, not a pace: runs end when the program does
    std::string scriptPath = "";  // NVR_INPUT_SCRIPT names this file (a FIFO, a directory) instead of script
    // A signal sent to the program once the file signalWhen exists, or
    // signalAfterMs after its start when signalWhen is empty.
    int signal = 0;
    std::string signalWhen = "";
    int signalAfterMs = 0;
    // The largest file the program may write, in bytes (ulimit -f); 0: no
    // limit of its own. Its standard output and error are files too.
    long fileSizeLimit = 0;
    // The binary to run instead of the build's nvrsim (a copy elsewhere).
    std::string program = "";
};

struct ProgramRun {
    int code = -1;        // the exit code; -1 when killed at the deadline or ended by a signal
    bool hung = false;    // killed at the deadline
    std::string stacks;   // then: its threads' stacks, when the machine has a debugger
    std::string out, err;  // what it wrote on standard output and standard error
};

ProgramRun RunProgram(const ProgramOptions& options);

// The lines of an input script that take the shipped program through its
// start-up to its first screen, the live view in full screen: the activation
// sheet gets a password typed twice (the simulated back end stores none, so
// activation fails, says so, and the program goes on). For a host window of
// the full 1920 x 1080.
std::string PastStartupScript();
// Types text into the field at x, y of the 1920 x 1080 screen, then closes
// the soft keyboard that opened under it.
std::string TypeIntoScript(int x, int y, const std::string& text);

// A point of the screen and the script words that name it.
struct Place {
    int x, y;
};
// "X Y".
std::string At(Place p);
// A colour as the script writes it, "RRGGBB".
std::string Hex(uint32_t colour);
// A line that waits up to 30 s for the pixel at p to have colour.
std::string WaitPixel(Place p, uint32_t colour);
// Lines that wait up to 60 s for a window of that caption to be shown, or to
// be gone.
std::string WaitWindow(const std::string& caption);
std::string WaitNoWindow(const std::string& caption);
// "click X Y", "move X Y", "key NAME" lines.
std::string Click(Place p);
std::string Move(Place p);
std::string Key(const std::string& name);
// The hint box a page shows over its middle (a refusal's, a failed save's):
// a line that waits for it, and one that waits until it has closed by
// itself and the page's colour `under` is back. A picture taken right after
// the first shows the hint: the hint's timer is held for the picture.
std::string WaitPageHint();
std::string WaitPageHintGone(uint32_t under);
// The lines of a script that wait a fixed time with steps after them and
// no comment line right above them, as "LINE: TEXT", one a line; empty when
// there are none.
std::string FixedWaitsIn(const std::string& script);

struct PngPicture;
// Whether a shot of the 1920 x 1080 screen shows the hint box at its middle
// (dark text pixels along the box's middle line).
bool HintBoxShown(const PngPicture& shot);

// The screenshots an input script takes into a directory, by name. Publish
// copies each to NVR_GALLERY_DIR, when that is set, as "program_NAME.png".
class ScriptShots {
public:
    explicit ScriptShots(std::string dir) : dir_(std::move(dir)) {}
    // The script line that takes the shot; the name is remembered.
    std::string Line(const std::string& name);
    std::string Path(const std::string& name) const { return dir_ + "/" + name + ".png"; }
    void Publish() const;

private:
    std::string dir_;
    std::vector<std::string> names_;
};

