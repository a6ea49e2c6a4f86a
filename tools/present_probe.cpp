// Loaded by tools/idle_cpu.sh with LD_PRELOAD into the program and into its
// bare SDL peer alike: notes, in the file NVR_PRESENT_LOG names, every
// present (SDL_RenderPresent, or SDL_UpdateWindowSurface(Rects) for a
// program that shows its window surface) and every press and release that
// reaches SDL's queue (a mouse button or a key, pushed by the program's
// input script or by the peer), one a line:
//
//   KIND WALL_NS CPU_NS
//
// KIND is P (present), D (press) or U (release); WALL_NS the wall clock,
// CPU_NS the process's CPU time so far. The script reads from them when
// each first showed a settled picture, how long each click took to settle
// and what it cost. The calls themselves go on to SDL unchanged.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using PresentFn = void (*)(SDL_Renderer*);
using UpdateFn = int (*)(SDL_Window*);
using UpdateRectsFn = int (*)(SDL_Window*, const SDL_Rect*, int);
using PushFn = int (*)(SDL_Event*);

constexpr int kMaxNoted = 100000;  // a run notes far fewer; the log stays small
std::atomic<int> g_noted{0};

long long Ns(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

void Note(char kind) {
    if (g_noted.fetch_add(1) >= kMaxNoted) return;
    static int fd = [] {
        const char* path = std::getenv("NVR_PRESENT_LOG");
        return path && *path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }();
    if (fd < 0) return;
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%c %lld %lld\n", kind, Ns(CLOCK_REALTIME),
                                Ns(CLOCK_PROCESS_CPUTIME_ID));
    // One write a line: O_APPEND keeps lines from two threads whole.
    if (n > 0 && write(fd, line, size_t(n)) != n) return;
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto real = reinterpret_cast<PresentFn>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (real) real(renderer);
    Note('P');
}

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
    static const auto real = reinterpret_cast<UpdateFn>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface"));
    const int result = real ? real(window) : -1;
    Note('P');
    return result;
}

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static const auto real =
        reinterpret_cast<UpdateRectsFn>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects"));
    const int result = real ? real(window, rects, count) : -1;
    Note('P');
    return result;
}

extern "C" int SDL_PushEvent(SDL_Event* event) {
    static const auto real = reinterpret_cast<PushFn>(dlsym(RTLD_NEXT, "SDL_PushEvent"));
    if (event) {
        // Noted before the push: the program may answer before it returns.
        if (event->type == SDL_MOUSEBUTTONDOWN || event->type == SDL_KEYDOWN) Note('D');
        if (event->type == SDL_MOUSEBUTTONUP || event->type == SDL_KEYUP) Note('U');
    }
    return real ? real(event) : -1;
}
