// The small player. Not built yet: it ends at once.
#include "app/playback/small_player.h"

int gui_play_small_open(HWND owner, int kind, intptr_t word, int item) {
    (void)owner;
    (void)kind;
    (void)word;
    (void)item;
    return 0;
}
