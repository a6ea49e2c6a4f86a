// The depth hint handed to the image readers before they read a header.
//
// Until the screen surface is wired in, readers are told of a 32-bit screen:
// they then decode to their true-colour or palette output, which every
// expansion accepts. With a screen surface this reads its bits per pixel
// under the current output's screen-buffer lock (15 for a 5-5-5 format) and
// copies the screen palette for screens of 8 bits or fewer.

#include "image_file_internal.h"

int GetScreenDepthHint(GalColor* pal) {
    (void)pal;
    return 32;
}
