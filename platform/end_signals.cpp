// SIGTERM and SIGINT: the program closes its window as the user would, so
// that whatever closing writes is written; if that has not ended it within
// a grace period, or a second signal comes, it ends at once through
// ExitProcess (the NVR_SCREENSHOT picture still written). The handler only
// writes the signal's number to a pipe; a thread of its own does the rest.
#include "host_tools.h"
#include "platform_internal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

constexpr int kGraceMs = 3000;

int g_pipe[2] = {-1, -1};
std::thread g_watcher;
std::atomic<int> g_endSignal{0};

void OnSignal(int signo) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signo);
    ssize_t ignored = write(g_pipe[1], &byte, 1);
    (void)ignored;
    errno = saved;
}

// The next byte from the pipe within ms (-1: for ever); -1 on time-out.
int NextByte(int ms) {
    for (;;) {
        pollfd p{g_pipe[0], POLLIN, 0};
        const int n = poll(&p, 1, ms);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return -1;
        unsigned char byte = 0;
        const ssize_t r = read(g_pipe[0], &byte, 1);
        if (r < 0 && errno == EINTR) continue;
        return r == 1 ? byte : -1;
    }
}

void Watch() {
    pthread_setname_np(pthread_self(), "EndSignals");
    const int signo = NextByte(-1);
    if (signo <= 0) return;  // 0: the program ends by itself
    g_endSignal = signo;
    std::fprintf(stderr, "Ending on signal %d (%s)\n", signo, strsignal(signo));
    platform::RequestScriptStop();
    if (platform::PrimaryHostWindow()) {
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_QUIT;
        platform::PushSdlEvent(e);
        const int next = NextByte(kGraceMs);
        if (next == 0) return;  // closed in time
        std::fprintf(stderr, next > 0 ? "Ending at once on a second signal\n"
                                      : "Still running %d ms after the signal: ending at once\n",
                     kGraceMs);
    }
    ExitProcess(128 + static_cast<UINT>(signo));
}

}  // namespace

int platform::EndSignalNumber() { return g_endSignal.load(); }

bool HostHandleEndSignals() {
    if (g_pipe[0] >= 0) return true;
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("end signals: pipe");
        return false;
    }
    // The reader waits in poll; only the writer must never block.
    fcntl(g_pipe[0], F_SETFL, fcntl(g_pipe[0], F_GETFL) & ~O_NONBLOCK);
    // SDL's own handlers would turn them into a quit event that nothing
    // bounds in time.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    g_watcher = std::thread(Watch);
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    // A write over the file-size limit (ulimit -f) fails with EFBIG, told
    // and cleaned up as a full disk is, rather than end the program with a
    // temporary file left behind.
    signal(SIGXFSZ, SIG_IGN);
    return true;
}

int HostEndCode(int code) {
    if (g_pipe[0] < 0) return platform::EndCodeForPictures(code);
    // Stops the watcher: a 0 byte ends its wait, whichever it is in.
    const unsigned char zero = 0;
    ssize_t ignored = write(g_pipe[1], &zero, 1);
    (void)ignored;
    if (g_watcher.joinable()) g_watcher.join();
    const int signo = g_endSignal.load();
    return signo ? 128 + signo : platform::EndCodeForPictures(code);
}
