// Loaded by tools/idle_cpu.sh with LD_PRELOAD into the program and into its
// bare SDL peer alike: notes the wall-clock time (ns) of every
// SDL_RenderPresent in the file NVR_PRESENT_LOG names, one a line, so the
// script can tell when each first showed a settled picture. The present
// itself goes on to SDL unchanged.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using PresentFn = void (*)(SDL_Renderer*);

constexpr int kMaxNoted = 10000;  // a run presents far fewer; the log stays small
int g_noted;

void Note() {
    if (g_noted >= kMaxNoted) return;
    static int fd = [] {
        const char* path = std::getenv("NVR_PRESENT_LOG");
        return path && *path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }();
    if (fd < 0) return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    char line[32];
    const int n = std::snprintf(line, sizeof line, "%lld\n", now.tv_sec * 1000000000LL + now.tv_nsec);
    if (n > 0 && write(fd, line, size_t(n)) == n) g_noted++;
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto real = reinterpret_cast<PresentFn>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (real) real(renderer);
    Note();
}
