// The peer of tools/idle_cpu.sh: a bare SDL program with the recorder's
// 1920x1080 window that shows one picture and then waits on events. With
// "--move-after MS --move-for MS" a thread of its own pushes pointer moves
// every 30 ms for that long, as the program's input script does, and each
// move is answered the way a bare program would: nothing to redraw.
// Started like the program (tools/idle_cpu.sh times both to their first
// settled picture and reads their peak memory).
#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

std::atomic<bool> g_stop{false};

void PushMoves(int afterMs, int forMs, Uint32 windowId) {
    SDL_Delay(static_cast<Uint32>(afterMs));
    int x = 0;
    for (int t = 0; t < forMs && !g_stop.load(); t += 30) {
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = windowId;
        e.motion.x = 100 + (x = (x + 7) % 1700);
        e.motion.y = 300 + x / 4;
        e.common.timestamp = SDL_GetTicks();
        SDL_PushEvent(&e);
        SDL_Delay(30);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int moveAfter = -1, moveFor = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!strcmp(argv[i], "--move-after")) moveAfter = atoi(argv[i + 1]);
        if (!strcmp(argv[i], "--move-for")) moveFor = atoi(argv[i + 1]);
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
    SDL_Window* window = SDL_CreateWindow("peer", 0, 0, 1920, 1080, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                                        SDL_TEXTUREACCESS_STREAMING, 1920, 1080)
                                    : nullptr;
    if (!texture) {
        fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
        memset(pixels, 0x40, static_cast<size_t>(pitch) * 1080);
        SDL_UnlockTexture(texture);
    }
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    printf("first picture\n");
    fflush(stdout);
    std::thread mover;
    if (moveAfter >= 0) mover = std::thread(PushMoves, moveAfter, moveFor, SDL_GetWindowID(window));
    SDL_Event e;
    while (SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT) break;
    }
    g_stop = true;
    if (mover.joinable()) mover.join();
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
