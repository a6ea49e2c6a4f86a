// Input scripts: host input played from a text file (NVR_INPUT_SCRIPT) or
// from a test, one command a line, as synthesized SDL events that take the
// same road as real ones.
#include "host_tools.h"
#include "platform_internal.h"

#include <pthread.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <sstream>
#include <string_view>
#include <thread>

namespace platform {
namespace {

// Every input step is followed by this pause, and key presses and clicks
// are held this long: a user's pace, so that the GUI sees each step. While
// a key's release is due it counts as input on its way: the toolkit repeats
// a key held for 300 ms (and a held button's auto-repeat), and a script's
// thread that a loaded machine wakes late from the pause must not make a
// typed key or a click a held one. A script may set its own pace ("pace
// MS"): 0 pushes its input as fast as the host window takes it (the
// hand-over has each press read before its release), for a caller that
// waits on the state the input leads to instead of on time.
constexpr int kPaceMs = 30;
constexpr int kMaxPaceMs = 1000;
// How often a conditional wait looks at its condition.
constexpr int kPollMs = 10;
// A script is commands typed by hand or made by a tool: one larger than
// this, or with a longer line, is refused rather than read into memory.
constexpr size_t kMaxScriptBytes = 16u << 20;
constexpr size_t kMaxLineBytes = 4096;
// How long the end of a window waits for a script step to finish (a step
// stopped early ends at once; one blocked in the system is left behind).
constexpr int kStopWaitMs = 2000;
// A picture waits until the screen has settled: the GUI threads wait for
// messages, nothing was drawn for kShotQuietMs (a page that fills in steps,
// or a slow build's next paint, comes within it) and the host window's
// picture (a smaller window shows the screen scaled, a frame or so after it
// is drawn) shows all that was; kSettleMs at most (a screen that never
// stops drawing is taken as it is). The GUI's timers are held meanwhile:
// what one would take away (a hint that closes itself) stays for the
// picture, however long the settling takes.
constexpr int kSettleMs = 5000;
constexpr int kShotQuietMs = 250;
// The program's exit code when NVR_INPUT_SCRIPT cannot be played.
constexpr UINT kScriptRefusedExit = 2;
// The recorder's screen, which script positions address, until the toolkit
// names its own (HostSetScriptScreen).
constexpr int kRecorderScreenWidth = 1920, kRecorderScreenHeight = 1080;

enum class Op { Wait, Move, Down, Up, Click, Wheel, Key, KeyDown, KeyUp, Shot, Pace, Quit };
enum class Until { Nothing, Window, NoWindow, Pixel };

struct Command {
    Op op = Op::Quit;
    int a = 0, b = 0;
    SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
    SDL_Keycode key = SDLK_UNKNOWN;
    uint8_t mods = 0;  // key: the Mod... keys held around it
    std::string text;
    // wait MS until ...: the condition that ends the wait early; forShot:
    // a picture comes next, which is to show what the wait met.
    Until until = Until::Nothing;
    bool forShot = false;
    int x = 0, y = 0;
    uint32_t rgb = 0;
};

struct Player {
    uint32_t serial = 0;
    uint32_t sdlId = 0;
    int width = 0, height = 0;  // the window's client
    std::vector<Command> commands;
    int x = 0, y = 0;       // the pointer, client coordinates
    uint32_t buttons = 0;   // SDL button mask held
    std::mutex mutex;
    std::condition_variable cv;
    bool stop = false;  // guarded by mutex
    std::atomic<bool> finished{false};  // also signalled through cv
    bool timersHeld = false;  // the script's thread alone
    // NVR_INPUT_SCRIPT's file, whose end without quit is told: the program
    // it drove goes on, with nothing to say so on a headless run.
    std::string endTold;
    int pace = kPaceMs;       // the script's thread alone
    std::thread thread;

    bool Stopped() {
        std::lock_guard<std::mutex> lock(mutex);
        return stop;
    }
};

// Stops a player and joins its thread; a step blocked beyond kStopWaitMs
// (a file that does not answer) is not waited for: its thread is left to
// end by itself, keeping the player it shares.
void Retire(std::shared_ptr<Player>& p) {
    if (!p) return;
    bool done;
    {
        std::unique_lock<std::mutex> lock(p->mutex);
        p->stop = true;
        p->cv.notify_all();
        done = p->cv.wait_for(lock, std::chrono::milliseconds(kStopWaitMs), [&] { return p->finished.load(); });
    }
    if (p->thread.joinable()) {
        if (done) {
            p->thread.join();
        } else {
            std::fprintf(stderr, "Input script: a step is still running; not waiting for it\n");
            p->thread.detach();
        }
    }
    p.reset();
}

struct Script {
    std::string text, name;
};

// The toolkit's main windows on the screen by caption, as it announces
// them, for "wait MS until window CAPTION" and "until no window CAPTION".
std::mutex g_captionMutex;
std::map<uintptr_t, std::string> g_captions;  // guarded by g_captionMutex

bool WindowWithCaptionExists(const std::string& caption) {
    std::lock_guard<std::mutex> lock(g_captionMutex);
    for (const auto& entry : g_captions)
        if (entry.second == caption) return true;
    return false;
}

// The captions on the screen, quoted, for a wait that was not met: which
// window came instead tells what went wrong before it.
std::string CaptionsShown() {
    std::lock_guard<std::mutex> lock(g_captionMutex);
    std::string shown;
    for (const auto& entry : g_captions) shown += (shown.empty() ? "\"" : ", \"") + entry.second + "\"";
    return shown.empty() ? "none" : shown;
}

// The toolkit's screen that scripts address (HostSetScriptScreen). The
// mutex is also held while its pixel is looked up, so that the screen
// cannot go away under a look-up.
std::mutex g_screenMutex;
int g_screenWidth = 0, g_screenHeight = 0;  // guarded by g_screenMutex
HostScreenPixel g_screenPixel = nullptr;    // guarded by g_screenMutex
HostScreenSettled g_screenSettled = nullptr;  // guarded by g_screenMutex
HostTimerHold g_timerHold = nullptr;          // guarded by g_screenMutex

// v on a screen of `screen` pixels as a position in a client of `client`
// pixels, rounded toward minus infinity as the inverse scaling of a pointer
// position rounds down: positions off the screen stay off the client.
int Scaled(int v, int screen, int client) {
    const int64_t n = int64_t(v) * client;
    return int(n >= 0 ? n / screen : -((-n + screen - 1) / screen));
}

// A script position as a client position of p's window.
void ToClient(const Player& p, int x, int y, int& cx, int& cy) {
    std::lock_guard<std::mutex> lock(g_screenMutex);
    cx = x;
    cy = y;
    if (!g_screenPixel || g_screenWidth <= 0 || g_screenHeight <= 0 || p.width <= 0 || p.height <= 0) return;
    cx = Scaled(x, g_screenWidth, p.width);
    cy = Scaled(y, g_screenHeight, p.height);
}

std::mutex g_scriptMutex;
std::shared_ptr<Player> g_player;    // guarded by g_scriptMutex
std::unique_ptr<std::vector<Command>> g_pending;  // parsed, waiting for a window; guarded by g_scriptMutex
std::string g_pendingEndTold;        // the pending script's Player::endTold; guarded by g_scriptMutex
bool g_environmentRead = false;      // guarded by g_scriptMutex

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool ParseInt(const std::string& s, long lo, long hi, int& out) {
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end || errno || v < lo || v > hi) return false;
    out = int(v);
    return true;
}

// Whether s is written as a whole number, however large: what is not is
// "not a number", what is but falls outside a range is "out of range".
bool WrittenAsNumber(const std::string& s) {
    const size_t digits = s[0] == '-' || s[0] == '+' ? 1 : 0;
    return s.size() > digits && s.find_first_not_of("0123456789", digits) == std::string::npos;
}

// Script text shown on stderr: control bytes as \xNN, cut to a line's worth.
std::string Shown(const std::string& s) { return EscapedText(s); }

bool ParseButton(const std::string& s, int& button) {
    if (s == "left") button = SDL_BUTTON_LEFT;
    else if (s == "right") button = SDL_BUTTON_RIGHT;
    else if (s == "middle") button = SDL_BUTTON_MIDDLE;
    else return false;
    return true;
}

// The keys a chord holds around its key, pressed in this order.
struct ModKey {
    const char* name;  // as written before the "+", any case
    uint8_t bit;
    SDL_Scancode scancode;
};
constexpr ModKey kModKeys[] = {{"ctrl", 1, SDL_SCANCODE_LCTRL},
                               {"shift", 2, SDL_SCANCODE_LSHIFT},
                               {"alt", 4, SDL_SCANCODE_LALT}};
constexpr uint8_t kShiftBit = 2;

// The characters a US keyboard types with Shift, and the key that types them.
constexpr struct {
    char shifted;
    SDL_Scancode scancode;
} kShiftedChars[] = {
    {'!', SDL_SCANCODE_1},         {'@', SDL_SCANCODE_2},          {'#', SDL_SCANCODE_3},
    {'$', SDL_SCANCODE_4},         {'%', SDL_SCANCODE_5},          {'^', SDL_SCANCODE_6},
    {'&', SDL_SCANCODE_7},         {'*', SDL_SCANCODE_8},          {'(', SDL_SCANCODE_9},
    {')', SDL_SCANCODE_0},         {'_', SDL_SCANCODE_MINUS},      {'+', SDL_SCANCODE_EQUALS},
    {'{', SDL_SCANCODE_LEFTBRACKET}, {'}', SDL_SCANCODE_RIGHTBRACKET}, {'|', SDL_SCANCODE_BACKSLASH},
    {':', SDL_SCANCODE_SEMICOLON}, {'"', SDL_SCANCODE_APOSTROPHE}, {'<', SDL_SCANCODE_COMMA},
    {'>', SDL_SCANCODE_PERIOD},    {'?', SDL_SCANCODE_SLASH},      {'~', SDL_SCANCODE_GRAVE},
};

bool SameWord(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

// One key by its SDL name, or a character that a US keyboard types with
// Shift ("@": Shift and 2).
bool ParseOneKey(const std::string& name, Command& c) {
    c.key = SDL_GetKeyFromName(name.c_str());
    c.scancode = SDL_GetScancodeFromName(name.c_str());
    if (c.scancode == SDL_SCANCODE_UNKNOWN && c.key != SDLK_UNKNOWN) c.scancode = SDL_GetScancodeFromKey(c.key);
    if (c.scancode == SDL_SCANCODE_UNKNOWN && name.size() == 1) {
        for (const auto& s : kShiftedChars)
            if (s.shifted == name[0]) c.scancode = s.scancode, c.mods |= kShiftBit;
        if (c.mods & kShiftBit) c.key = SDL_GetKeyFromScancode(c.scancode);
    }
    if (c.scancode == SDL_SCANCODE_UNKNOWN || !KeyForScancode(c.scancode).vk) return false;
    if (c.key == SDLK_UNKNOWN) c.key = SDL_GetKeyFromScancode(c.scancode);
    return true;
}

// A key name, or a chord: "Ctrl+a", "Ctrl+Shift+End" (the keys before the
// last "+" held around it). A name of SDL's own that holds a "+" ("Keypad
// +", "+") is taken whole first.
bool ParseKey(const std::string& name, Command& c) {
    c.mods = 0;
    if (ParseOneKey(name, c)) return true;
    std::string rest = name;
    uint8_t mods = 0;
    for (size_t plus; (plus = rest.find('+', 1)) != std::string::npos && plus + 1 < rest.size();) {
        const std::string mod = Trim(rest.substr(0, plus));
        const ModKey* found = nullptr;
        for (const ModKey& m : kModKeys)
            if (SameWord(mod, m.name)) found = &m;
        if (!found) return false;
        mods |= found->bit;
        rest = Trim(rest.substr(plus + 1));
    }
    if (!mods || !ParseOneKey(rest, c)) return false;
    c.mods |= mods;
    return true;
}

// One command from its word and the rest of its line; an error text when
// the line is bad.
std::string ParseCommand(const std::string& word, const std::string& rest, Command& c) {
    std::vector<std::string> args = Words(rest);
    auto ints = [&](Op op, size_t n, long lo, long hi) -> std::string {
        c.op = op;
        if (args.size() != n) return "expected " + std::to_string(n) + " number(s)";
        for (size_t i = 0; i < n; ++i) {
            if (!WrittenAsNumber(args[i])) return "'" + Shown(args[i]) + "' is not a number";
            if (!ParseInt(args[i], lo, hi, i == 0 ? c.a : c.b))
                return "number out of range " + std::to_string(lo) + ".." + std::to_string(hi);
        }
        return "";
    };
    if (word == "wait") {
        // wait MS, or wait MS until window CAPTION / until no window CAPTION /
        // until pixel X Y RRGGBB
        size_t until = rest.find(" until ");
        if (until == std::string::npos) return ints(Op::Wait, 1, 0, 3600000);
        std::string condition = rest.substr(until + 7);
        args = Words(rest.substr(0, until));
        if (std::string error = ints(Op::Wait, 1, 0, 3600000); !error.empty()) return error;
        size_t split = condition.find_first_of(" \t");
        std::string kind = condition.substr(0, split);
        std::string what = split == std::string::npos ? "" : Trim(condition.substr(split));
        if (kind == "window") {
            c.until = Until::Window;
            c.text = what;
            return what.empty() ? "expected a window caption" : "";
        }
        if (kind == "no" && what.compare(0, 6, "window") == 0 && (what.size() == 6 || what[6] == ' ' || what[6] == '\t')) {
            c.until = Until::NoWindow;
            c.text = Trim(what.substr(6));
            return c.text.empty() ? "expected a window caption" : "";
        }
        if (kind == "pixel") {
            c.until = Until::Pixel;
            std::vector<std::string> p = Words(what);
            if (p.size() != 3 || !ParseInt(p[0], 0, 32767, c.x) || !ParseInt(p[1], 0, 32767, c.y) ||
                p[2].size() != 6 || p[2].find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                return "expected pixel X Y RRGGBB";
            c.rgb = uint32_t(std::strtoul(p[2].c_str(), nullptr, 16));
            // A pixel off the screen never has a colour: the wait could only
            // time out.
            int width = kRecorderScreenWidth, height = kRecorderScreenHeight;
            {
                std::lock_guard<std::mutex> lock(g_screenMutex);
                if (g_screenWidth > 0 && g_screenHeight > 0) width = g_screenWidth, height = g_screenHeight;
            }
            if (c.x >= width || c.y >= height)
                return "pixel " + std::to_string(c.x) + "," + std::to_string(c.y) + " is outside the " +
                       std::to_string(width) + "x" + std::to_string(height) + " screen";
            return "";
        }
        return "expected until window CAPTION, until no window CAPTION or until pixel X Y RRGGBB";
    }
    if (word == "move") return ints(Op::Move, 2, -32768, 32767);
    if (word == "click") return ints(Op::Click, 2, -32768, 32767);
    if (word == "wheel") {
        std::string error = ints(Op::Wheel, 1, -100, 100);
        return error.empty() && c.a == 0 ? "a wheel turn of 0 notches" : error;
    }
    if (word == "down" || word == "up") {
        c.op = word == "down" ? Op::Down : Op::Up;
        if (args.size() != 1 || !ParseButton(args[0], c.a)) return "expected left, right or middle";
        return "";
    }
    if (word == "key" || word == "keydown" || word == "keyup") {
        c.op = word == "key" ? Op::Key : word == "keydown" ? Op::KeyDown : Op::KeyUp;
        if (rest.empty()) return "expected a key name";
        return ParseKey(rest, c) ? "" : "unknown key '" + Shown(rest) + "'";
    }
    if (word == "pace") return ints(Op::Pace, 1, 0, kMaxPaceMs);
    if (word == "shot") {
        c.op = Op::Shot;
        c.text = rest;
        return rest.empty() ? "expected a file name" : "";
    }
    if (word == "quit") {
        c.op = Op::Quit;
        return args.empty() ? "" : "quit takes nothing";
    }
    return "unknown command '" + Shown(word) + "'";
}

// The byte that makes a line unplayable, or -1: control bytes other than
// tabs (a NUL would cut the words short unseen, an escape reach the terminal).
int ControlByteIn(std::string_view line, size_t* at) {
    for (size_t i = 0; i < line.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if ((c < 0x20 && c != '\t') || c == 0x7F) {
            *at = i;
            return c;
        }
    }
    return -1;
}

// The script's commands; false, with a line saying why and where, when the
// whole script is refused (a line over kMaxLineBytes, or no line that can be
// played among bad ones). Other bad lines are reported and skipped.
bool Parse(const Script& script, std::vector<Command>& out) {
    std::string_view text(script.text);
    // An editor's UTF-8 byte-order mark is the start of the file, no part of
    // its first command.
    text.remove_prefix(ByteOrderMarkLength(text));
    const std::string name = Shown(script.name);
    int number = 0, bad = 0;
    for (size_t pos = 0; pos < text.size();) {
        ++number;
        size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view raw = text.substr(pos, eol - pos);
        pos = eol + 1;
        if (raw.size() > kMaxLineBytes) {
            std::fprintf(stderr, "%s:%d: a line of %zu bytes, over the limit of %zu: script refused\n", name.c_str(),
                         number, raw.size(), kMaxLineBytes);
            return false;
        }
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);  // written on Windows
        std::string line(raw);
        size_t at = 0;
        if (const int c = ControlByteIn(line, &at); c >= 0) {
            std::fprintf(stderr, "%s:%d: control byte \\x%02X at column %zu, line skipped: %s\n", name.c_str(), number, c,
                         at + 1, Shown(line).c_str());
            ++bad;
            continue;
        }
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        size_t split = line.find_first_of(" \t");
        std::string word = line.substr(0, split);
        std::string rest = split == std::string::npos ? "" : Trim(line.substr(split));
        Command c;
        c.op = Op::Quit;
        std::string error = ParseCommand(word, rest, c);
        if (error.empty() && c.op == Op::Shot && !out.empty() && out.back().until != Until::Nothing)
            out.back().forShot = true;
        if (error.empty())
            out.push_back(c);
        else {
            std::fprintf(stderr, "%s:%d: %s, line skipped: %s\n", name.c_str(), number, error.c_str(),
                         Shown(line).c_str());
            ++bad;
        }
    }
    if (out.empty() && bad > 0) {
        // Played as nothing, it would leave the program running unattended
        // on a script that was meant to drive it.
        std::fprintf(stderr, "%s: none of its %d command line%s can be played: script refused\n", name.c_str(), bad,
                     bad == 1 ? "" : "s");
        return false;
    }
    return true;
}

// ---- playing -----------------------------------------------------------
// Sleeps, or ends early when the script is stopped; false when stopped.
bool Pause(Player& p, int ms) {
    std::unique_lock<std::mutex> lock(p.mutex);
    return !p.cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return p.stop; });
}

void Push(SDL_Event& e) {
    e.common.timestamp = SDL_GetTicks();
    if (PushSdlEvent(e) < 0) std::fprintf(stderr, "Input script: %s\n", SDL_GetError());
}

void PushMove(Player& p, int x, int y) {
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = p.sdlId;
    e.motion.state = p.buttons;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = x - p.x;
    e.motion.yrel = y - p.y;
    p.x = x;
    p.y = y;
    Push(e);
}

void PushButton(Player& p, int button, bool down) {
    SDL_Event e;
    SDL_zero(e);
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = p.sdlId;
    e.button.button = uint8_t(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = p.x;
    e.button.y = p.y;
    if (down)
        p.buttons |= SDL_BUTTON(button);
    else
        p.buttons &= ~SDL_BUTTON(button);
    Push(e);
}

void PushWheel(Player& p, int notches) {
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = p.sdlId;
    e.wheel.y = notches;
    e.wheel.preciseY = float(notches);
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Push(e);
}

void PushKey(Player& p, const Command& c, bool down) {
    SDL_Event e;
    SDL_zero(e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = p.sdlId;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = c.scancode;
    e.key.keysym.sym = c.key;
    Push(e);
}

void PushMods(Player& p, uint8_t mods, bool down) {
    for (size_t i = 0; i < std::size(kModKeys); ++i) {
        const ModKey& m = kModKeys[down ? i : std::size(kModKeys) - 1 - i];
        if (!(mods & m.bit)) continue;
        Command held;
        held.scancode = m.scancode;
        held.key = SDL_GetKeyFromScancode(m.scancode);
        PushKey(p, held, down);
    }
}

// A key with the keys its chord holds: those pressed first, released last.
void PushChord(Player& p, const Command& c, bool down) {
    if (down) PushMods(p, c.mods, true);
    PushKey(p, c, down);
    if (!down) PushMods(p, c.mods, false);
}

void PushClose(Player& p) {
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = p.sdlId;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    Push(e);
}

// Does the screen show rgb at (x, y)? Without a screen, the host window's
// picture.
bool PixelIs(const Player& p, int x, int y, uint32_t rgb) {
    {
        std::lock_guard<std::mutex> lock(g_screenMutex);
        if (g_screenPixel && g_screenWidth > 0 && g_screenHeight > 0) {
            uint32_t shown = 0;
            return x < g_screenWidth && y < g_screenHeight && g_screenPixel(x, y, &shown) &&
                   (shown & 0xFFFFFF) == rgb;
        }
    }
    auto w = FindHostWindowBySerial(p.serial);
    if (!w) return false;
    PictureLocks lock(w.get());
    if (!w->alive || !w->picture || x >= w->width || y >= w->height) return false;
    return (w->picture[size_t(y) * size_t(w->width) + size_t(x)] & 0xFFFFFF) == rgb;
}

// Holds the GUI's timers for a picture, or lets them go.
void HoldTimers(Player& p, bool hold) {
    if (p.timersHeld == hold) return;
    p.timersHeld = hold;
    std::lock_guard<std::mutex> lock(g_screenMutex);
    if (g_timerHold) g_timerHold(hold);
}

// Waits until the toolkit says the screen has settled for a picture
// (HostScreenSettled), kSettleMs at most; false when stopped.
bool WaitSettled(Player& p) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSettleMs);
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(g_screenMutex);
            if (!g_screenSettled || g_screenSettled(kShotQuietMs)) return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) return true;
        if (!Pause(p, kPollMs)) return false;
    }
}

// wait MS until ...: looks at the condition every few milliseconds; a
// condition not met in time is reported and the script goes on. Before a
// picture, a condition met holds the GUI's timers and is looked at again
// once the screen has settled: still met, the timers stay held for the
// picture, so that it shows what was waited for (a timer that had fired
// already, a hint's, may have taken it away meanwhile: then the wait goes
// on).
bool WaitUntil(Player& p, const Command& c) {
    auto met = [&] {
        switch (c.until) {
        case Until::Window: return WindowWithCaptionExists(c.text);
        case Until::NoWindow: return !WindowWithCaptionExists(c.text);
        default: return PixelIs(p, c.x, c.y, c.rgb);
        }
    };
    const auto heldMet = [&] {
        if (!met()) return false;
        HoldTimers(p, true);
        if (!WaitSettled(p) || met()) return true;  // a stop is seen below
        HoldTimers(p, false);
        return false;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(c.a);
    while (c.forShot ? !heldMet() : !met()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            if (c.until == Until::Window)
                std::fprintf(stderr, "Input script: no window \"%s\" within %d ms (on the screen: %s)\n",
                             Shown(c.text).c_str(), c.a, EscapedText(CaptionsShown(), 400).c_str());
            else if (c.until == Until::NoWindow)
                std::fprintf(stderr, "Input script: window \"%s\" still there after %d ms\n", Shown(c.text).c_str(),
                             c.a);
            else
                std::fprintf(stderr, "Input script: pixel %d,%d not %06X within %d ms\n", c.x, c.y, c.rgb, c.a);
            return true;
        }
        if (!Pause(p, kPollMs)) return false;
    }
    return !p.Stopped();
}

// Runs one command; false when the script was stopped meanwhile.
bool Run(Player& p, const Command& c) {
    switch (c.op) {
    case Op::Wait: return c.until == Until::Nothing ? Pause(p, c.a) : WaitUntil(p, c);
    case Op::Move: {
        int x = 0, y = 0;
        ToClient(p, c.a, c.b, x, y);
        PushMove(p, x, y);
        return Pause(p, p.pace);
    }
    case Op::Down:
    case Op::Up: PushButton(p, c.a, c.op == Op::Down); return Pause(p, p.pace);
    case Op::Click: {
        int x = 0, y = 0;
        ToClient(p, c.a, c.b, x, y);
        PushMove(p, x, y);
        if (!Pause(p, p.pace)) return false;
        // As a key's: a press whose release is due is never a held one.
        g_tapReleasesDue.fetch_add(1);
        PushButton(p, SDL_BUTTON_LEFT, true);
        const bool going = Pause(p, p.pace);
        PushButton(p, SDL_BUTTON_LEFT, false);
        g_tapReleasesDue.fetch_sub(1);
        return going && Pause(p, p.pace);
    }
    case Op::Wheel:
        for (int i = 0; i < (c.a < 0 ? -c.a : c.a); ++i) {
            PushWheel(p, c.a < 0 ? -1 : 1);
            if (!Pause(p, p.pace)) return false;
        }
        return true;
    case Op::Key: {
        g_tapReleasesDue.fetch_add(1);
        PushChord(p, c, true);
        const bool going = Pause(p, p.pace);
        PushChord(p, c, false);  // also when stopped: nothing stays held for the window
        g_tapReleasesDue.fetch_sub(1);
        return going && Pause(p, p.pace);
    }
    case Op::KeyDown:
    case Op::KeyUp: PushChord(p, c, c.op == Op::KeyDown); return Pause(p, p.pace);
    case Op::Shot: {
        HoldTimers(p, true);
        if (!WaitSettled(p)) return false;
        auto w = FindHostWindowBySerial(p.serial);
        if (!w)
            PictureNotWritten(c.text.c_str(), "the host window is gone");
        else
            WritePicturePng(*w, c.text.c_str());
        HoldTimers(p, false);
        return true;
    }
    case Op::Pace: p.pace = c.a; return true;
    case Op::Quit: PushClose(p); return true;
    }
    return true;
}

// Plays until the end, a quit or a stop; a quit ends the script at once,
// whatever follows it.
void Play(std::shared_ptr<Player> p) {
    pthread_setname_np(pthread_self(), "InputScript");
    bool ranOut = true;  // every command played, none a quit
    for (const Command& c : p->commands)
        if (p->Stopped() || !Run(*p, c) || c.op == Op::Quit) {
            ranOut = false;
            break;
        }
    HoldTimers(*p, false);  // a stop between a wait and its picture
    if (ranOut && !p->endTold.empty())
        std::fprintf(stderr,
                     "NVR_INPUT_SCRIPT=%s: the script ended without quit; the program goes on (close its window, "
                     "or end it with Ctrl+C or kill)\n",
                     Shown(p->endTold).c_str());
    SDL_TLSCleanup();
    {
        std::lock_guard<std::mutex> lock(p->mutex);
        p->finished = true;
    }
    p->cv.notify_all();
}

// Starts commands against a window (caller holds g_scriptMutex and has
// made sure no script plays).
void StartLocked(std::vector<Command> commands, const HostWindow& window, std::string endTold = "") {
    auto p = std::make_shared<Player>();
    p->endTold = std::move(endTold);
    p->serial = window.serial;
    p->sdlId = window.sdlId;
    p->width = window.width;
    p->height = window.height;
    p->commands = std::move(commands);
    p->thread = std::thread(Play, p);
    g_player = std::move(p);
}

// Plays a script at once when the host window exists, else when it is
// created (caller holds g_scriptMutex); false when another one plays or
// waits, or the script is refused.
bool PlayLocked(const Script& script) {
    if (g_pending || (g_player && !g_player->finished)) {
        std::fprintf(stderr, "%s: another input script is still playing\n", Shown(script.name).c_str());
        return false;
    }
    std::vector<Command> commands;
    if (!Parse(script, commands)) return false;
    Retire(g_player);
    if (auto w = PrimaryHostWindow())
        StartLocked(std::move(commands), *w);
    else {
        g_pending.reset(new std::vector<Command>(std::move(commands)));
        g_pendingEndTold.clear();
    }
    return true;
}

// The whole of a script file; false with why when it is not a regular file
// (a FIFO swapped in would block the start, a directory read as empty) or
// larger than kMaxScriptBytes. The file checked is the file read.
bool ReadFile(const char* path, std::string& text, std::string& why) {
    off_t size = 0;
    const char* reason = nullptr;
    const int fd = OpenRegularFileFd(HostUserPath(path).c_str(), false, &size, &reason);
    if (fd < 0) {
        why = reason;
        return false;
    }
    auto tooLarge = [&] {
        why = "larger than the limit of " + std::to_string(kMaxScriptBytes >> 20) + " MB for a script";
        close(fd);
        return false;
    };
    if (size < 0 || uint64_t(size) > kMaxScriptBytes) return tooLarge();
    text.clear();
    text.reserve(size_t(size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            close(fd);
            return false;
        }
        if (n == 0) break;
        if (text.size() + size_t(n) > kMaxScriptBytes) return tooLarge();  // it grew meanwhile
        text.append(buffer, size_t(n));
    }
    close(fd);
    return true;
}

}  // namespace

void StartScriptsForNewWindow(const std::shared_ptr<HostWindow>& window) {
    bool refused = false;
    {
        std::lock_guard<std::mutex> lock(g_scriptMutex);
        if (!g_environmentRead) {
            g_environmentRead = true;
            const char* path = std::getenv("NVR_INPUT_SCRIPT");
            std::string text, why;
            if (path && *path) {
                if (!ReadFile(path, text, why)) {
                    std::fprintf(stderr, "NVR_INPUT_SCRIPT=%s: cannot read the file (%s)\n", Shown(path).c_str(),
                                 why.c_str());
                    refused = true;
                } else if (!g_pending) {
                    std::vector<Command> commands;
                    if (Parse(Script{std::move(text), path}, commands)) {
                        g_pending.reset(new std::vector<Command>(std::move(commands)));
                        g_pendingEndTold = path;
                    }
                    else
                        refused = true;
                }
            }
        }
        if (!refused && g_pending && !(g_player && !g_player->finished)) {
            Retire(g_player);
            StartLocked(std::move(*g_pending), *window, std::move(g_pendingEndTold));
            g_pending.reset();
            g_pendingEndTold.clear();
        }
    }
    if (refused) {
        // The run was asked to follow a script it cannot play: it ends
        // here, said why, rather than run on unattended.
        std::fprintf(stderr, "NVR_INPUT_SCRIPT: no script to play, the program ends\n");
        ExitProcess(kScriptRefusedExit);
    }
}

void StopScriptFor(uint32_t serial) {
    std::shared_ptr<Player> p;
    {
        std::lock_guard<std::mutex> lock(g_scriptMutex);
        if (!g_player || g_player->serial != serial) return;
        p = std::move(g_player);
    }
    Retire(p);
}

void RequestScriptStop() {
    std::shared_ptr<Player> p;
    {
        std::lock_guard<std::mutex> lock(g_scriptMutex);
        g_pending.reset();
        p = g_player;
    }
    if (!p) return;
    std::lock_guard<std::mutex> lock(p->mutex);
    p->stop = true;
    p->cv.notify_all();
}

}  // namespace platform

using namespace platform;

bool HostPlayInputScriptText(const char* text, const char* name) {
    if (!text) return false;
    std::lock_guard<std::mutex> lock(g_scriptMutex);
    return PlayLocked(Script{text, name ? name : "input script"});
}

bool HostPlayInputScript(const char* path) {
    std::string text, why;
    if (!path || !ReadFile(path, text, why)) {
        std::fprintf(stderr, "%s: cannot read the input script (%s)\n", path ? Shown(path).c_str() : "",
                     path ? why.c_str() : "no file named");
        return false;
    }
    std::lock_guard<std::mutex> lock(g_scriptMutex);
    return PlayLocked(Script{std::move(text), path});  // NUL bytes and all
}

void HostSetScriptScreen(int width, int height, HostScreenPixel pixel) {
    std::lock_guard<std::mutex> lock(g_screenMutex);
    g_screenWidth = width;
    g_screenHeight = height;
    g_screenPixel = pixel;
}

void HostSetScriptSettled(HostScreenSettled settled) {
    std::lock_guard<std::mutex> lock(g_screenMutex);
    g_screenSettled = settled;
}

void HostSetScriptTimerHold(HostTimerHold hold) {
    std::lock_guard<std::mutex> lock(g_screenMutex);
    g_timerHold = hold;
}

void HostNoteWindow(uintptr_t id, const char* caption) {
    std::lock_guard<std::mutex> lock(g_captionMutex);
    g_captions[id] = caption ? caption : "";
}

void HostForgetWindow(uintptr_t id) {
    std::lock_guard<std::mutex> lock(g_captionMutex);
    if (id == 0)
        g_captions.clear();
    else
        g_captions.erase(id);
}

bool HostInputScriptPlaying() {
    std::lock_guard<std::mutex> lock(g_scriptMutex);
    return g_pending || (g_player && !g_player->finished);
}

void HostStopInputScript() {
    std::shared_ptr<Player> p;
    {
        std::lock_guard<std::mutex> lock(g_scriptMutex);
        g_pending.reset();
        p = std::move(g_player);
    }
    Retire(p);
}
