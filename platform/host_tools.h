// Tooling of the host window for tests and reviewers: pictures of the host
// window and scripted host input (see README, "Driving it without a display").
#pragma once

#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

// Writes the host window's picture (its client area, as last drawn) to a PNG
// file, whole or not at all (written beside it and renamed). False, with a
// line on stderr saying why, when there is no host window, the name does
// not end in .png or the file cannot be written; the program then ends with
// code 4 where it would have ended with 0 (HostEndCode, ExitProcess).
bool HostWriteScreenshot(const char* path);

// Waits until every change to the host window's picture so far has been
// shown by the host thread. False after timeoutMs, or with no host window.
bool HostWaitShown(unsigned timeoutMs);

// Plays an input script against the host window, from a file or from text
// (name labels its error lines). Starts at once when the host window exists,
// else when it is created. Bad lines are reported on stderr with their line
// numbers and skipped. False when the file cannot be read or another script
// is still playing or waiting.
bool HostPlayInputScript(const char* path);
bool HostPlayInputScriptText(const char* text, const char* name);

// The screen a script addresses, when the toolkit draws one (width x
// height, whatever the host window's size): "move", "click" and the pixel of
// "wait ... until pixel" are positions on it, scaled to the host window's
// client as a user's pointer over the scaled picture would be, and a pixel
// wait asks `pixel` for the screen's colour (0x00RRGGBB) instead of reading
// the scaled picture, whose edges are averages. Without a screen (sizes 0 or
// no `pixel`) scripts address the client itself. Setting it waits for a
// pixel look-up in progress to end, so `pixel` may go once this returns.
using HostScreenPixel = bool (*)(int x, int y, uint32_t* rgb);
void HostSetScriptScreen(int width, int height, HostScreenPixel pixel);
// Whether the host window's picture shows all that was drawn on the screen
// (a window smaller than the screen shows it scaled, some time after it is
// drawn) and, with quietMs > 0, the screen has settled too: every GUI
// thread waits for its next message and nothing was drawn for quietMs. A
// picture waits for both, so that it does not catch a page half drawn, and
// so does a wait right before a picture once its condition is met. Without
// it (null) a picture is taken at once.
using HostScreenSettled = bool (*)(int quietMs);
void HostSetScriptSettled(HostScreenSettled settled);

// Holds the GUI's window timers (true) or lets them go (false): while held,
// a window's expired timer waits in its queue. A picture is taken with them
// held, so that what a timer takes away (a hint that closes itself) is still
// there when the screen has settled, however long that took. Set by the
// toolkit while its timers run (null: nothing to hold).
using HostTimerHold = void (*)(bool hold);
void HostSetScriptTimerHold(HostTimerHold hold);

// True while host input (a key, a button, the wheel, a move) has come from
// the system but a window procedure has not yet handled it (the host thread
// is behind, or stopped between two of its steps), or a script's typed key
// waits for its release. Any thread may ask.
bool HostInputPending();

// True while a script plays or waits for its window.
bool HostInputScriptPlaying();

// Stops the playing script, if any, joins its thread and drops a script
// still waiting for a window. Destroying the host window does the same.
void HostStopInputScript();

// The toolkit announces its main windows by caption once they are created,
// and withdraws them when they are destroyed (id 0: all of them), so that a
// script can "wait MS until window CAPTION".
void HostNoteWindow(uintptr_t id, const char* caption);
void HostForgetWindow(uintptr_t id);

// Opens a file that whoever started the program named, for reading or for
// writing (created, and emptied once it is known to be a regular file),
// without blocking: a FIFO, a device, a directory or a socket is refused.
// The descriptor (size: the file's size) or -1, the FILE or null; why then
// says why in words.
int OpenRegularFileFd(const char* path, bool write, off_t* size, const char** why);
FILE* OpenRegularFile(const char* path, bool write, const char** why);
// The UTF-8 byte-order mark an editor may put at the start of a text file,
// which is no part of its first line: its length when text starts with it,
// else 0.
inline size_t ByteOrderMarkLength(std::string_view text) { return text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0; }
// A file written whole or not at all: written beside the file that path
// names (where a link there leads) and put in its place once closed, so that
// a writing that fails (a full disk) leaves whatever was there and no part
// of a file. Opening refuses, with why in words, a path that names what is
// no regular file (a FIFO, a directory) and a folder that cannot take the
// file (missing, read-only); closing gives why when a write, the close or
// the renaming failed, and then removes what was written.
class ReplacingFile {
public:
    ReplacingFile() = default;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile() { Abandon(); }
    bool Open(const char* path, const char** why);
    FILE* File() const { return file_; }
    // A write failure the writer saw itself (its errno), kept for Close.
    void Failed(int error) {
        if (!error_) error_ = error ? error : EIO;
    }
    bool Close(const char** why);
    void Abandon();

private:
    FILE* file_ = nullptr;
    std::string target_, temporary_;
    int error_ = 0;
};

// The first `limit` bytes of a regular file (all of it when it is no
// longer), refused as OpenRegularFileFd refuses, with one open, one look at
// the file and, for a file within the limit, one read: pictures are read
// this way by the hundred as a window of many pages is built.
struct FileBytes {
    std::unique_ptr<unsigned char[]> data;
    size_t size = 0;    // bytes read
    off_t fileSize = 0;  // the whole file's
    bool Whole() const { return static_cast<off_t>(size) == fileSize; }
};
bool ReadRegularFileStart(const char* path, size_t limit, FileBytes* out, const char** why);
// The same for a file read whole: one longer than `limit` is not read at all
// (nothing read, its size given), for a caller that then streams it.
bool ReadRegularFile(const char* path, size_t limit, FileBytes* out, const char** why);

// Text from outside shown on a terminal or a log: control bytes written as
// \xNN, so that nothing reaches the terminal raw, and cut after max bytes
// with the whole length said.
std::string EscapedText(const std::string& text, size_t max = 120);

// The program's handling of SIGTERM and SIGINT, installed first thing in
// main: the window is closed as by its user (NVR_SCREENSHOT written as on
// any close) and the program ends within a few seconds whatever it was
// doing, at once on a second signal. HostEndCode, last thing in main, stops
// the handling's thread and gives the exit code: 128 + the signal when one
// ended the program, else code, or 4 instead of 0 when a picture asked for
// (NVR_SCREENSHOT, a script's shot) was not written. SIGXFSZ is ignored:
// a file written over the size limit fails as on a full disk.
bool HostHandleEndSignals();
// Sets the allocator up so that memory freed by large blocks goes back to
// the system: called first thing in main, before the first allocation that
// counts.
void HostSettleHeap();
// Makes bytes of the heap's top resident now and keeps them through frees,
// for a burst of allocations known to come (while the program waits for its
// user): the burst then finds its pages there instead of faulting each one
// in. Only after HostSettleHeap, and not under the sanitizers' allocator.
void HostReserveHeap(size_t bytes);
// Makes bytes of writable memory from start resident and ready for their
// first writes now, for the same reason. What the memory holds is kept; no
// other thread may write it meanwhile.
void MakePagesReady(void* start, size_t bytes);
// The trim threshold back to HostSettleHeap's: what the burst left of the
// reserve goes back to the system with the next large free.
void HostReleaseHeapReserve();
int HostEndCode(int code);
// main, before anything reads a resource: when the directory needed (the
// resource tree, "../guiRes/40Res") is not found from the working directory
// but is from the program's own (/proc/self/exe's), the program works there
// and says so; false, said why and which directory to start from, when it
// is found from neither. HostUserPath gives a name its user gave (an
// NVR_* variable's, a script's picture) as seen from the directory the
// program was started in: relative names stay the user's.
bool HostWorkWhereFound(const char* needed);
std::string HostUserPath(const char* path);
