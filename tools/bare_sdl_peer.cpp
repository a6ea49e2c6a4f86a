// The peer of tools/idle_cpu.sh: a bare SDL program with the recorder's
// 1920x1080 window that shows one picture and then waits on events. A
// thread of its own plays what the program's input script plays, at the
// same pace:
//   --click-after MS --clicks N --click-every MS
//       N left clicks (press, 30 ms, release), the first MS after start;
//       each release is answered with a new full-screen picture, the least
//       a program can do for a click that changes the page;
//   --idle MS     then nothing for that long;
//   --move-for MS then a pointer move every 30 ms for that long, each
//       answered the way a bare program would: nothing to redraw.
// Started like the program (tools/idle_cpu.sh times both to their first
// settled picture, times each click to its settled picture and reads their
// CPU, wake-ups and peak memory).
#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

constexpr int kW = 1920, kH = 1080;
constexpr int kPaceMs = 30;  // the input script's pace between steps
std::atomic<bool> g_stop{false};

struct Plan {
    int clickAfter = 1000, clicks = 0, clickEvery = 1000, idle = 0, moveFor = 0;
};

// Sleeps in short steps so that the end is not held up; false once stopped.
bool Pause(int ms) {
    for (int left = ms; left > 0 && !g_stop; left -= 50) SDL_Delay(static_cast<Uint32>(left < 50 ? left : 50));
    return !g_stop;
}

void Push(SDL_Event& e) {
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
}

void Play(Plan plan, Uint32 windowId) {
    if (!Pause(plan.clickAfter)) return;
    for (int i = 0; i < plan.clicks; i++) {
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = windowId;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.clicks = 1;
        e.button.x = 600;
        e.button.y = 45;
        Push(e);
        if (!Pause(kPaceMs)) return;
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        Push(e);
        if (!Pause(plan.clickEvery - kPaceMs)) return;
    }
    if (!Pause(plan.idle)) return;
    int x = 0;
    for (int t = 0; t < plan.moveFor && !g_stop; t += kPaceMs) {
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = windowId;
        e.motion.x = 100 + (x = (x + 7) % 1700);
        e.motion.y = 300 + x / 4;
        Push(e);
        SDL_Delay(kPaceMs);
    }
}

// A whole new picture in the streaming texture, shown.
void Draw(SDL_Renderer* renderer, SDL_Texture* texture, int shade) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
        memset(pixels, shade, static_cast<size_t>(pitch) * kH);
        SDL_UnlockTexture(texture);
    }
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

}  // namespace

int main(int argc, char** argv) {
    Plan plan;
    for (int i = 1; i + 1 < argc; i += 2) {
        const int v = atoi(argv[i + 1]);
        if (!strcmp(argv[i], "--click-after")) plan.clickAfter = v;
        else if (!strcmp(argv[i], "--clicks")) plan.clicks = v;
        else if (!strcmp(argv[i], "--click-every")) plan.clickEvery = v;
        else if (!strcmp(argv[i], "--idle")) plan.idle = v;
        else if (!strcmp(argv[i], "--move-for")) plan.moveFor = v;
        else {
            fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    // As the program's host layer does offscreen: the window's surface in
    // plain memory, no GL drivers loaded for it (they would cost the peer
    // half a second of start and tens of MB that the program does not pay).
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && !strcmp(driver, "offscreen")) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("peer", 0, 0, kW, kH, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                                        SDL_TEXTUREACCESS_STREAMING, kW, kH)
                                    : nullptr;
    if (!texture) {
        fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    int shade = 0x40;
    Draw(renderer, texture, shade);
    printf("first picture\n");
    fflush(stdout);
    std::thread player(Play, plan, SDL_GetWindowID(window));
    SDL_Event e;
    while (SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT) break;
        if (e.type == SDL_MOUSEBUTTONUP) Draw(renderer, texture, shade ^= 0x10);
    }
    g_stop = true;
    player.join();
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
