// The registered picture receiver.
#include "app/kit/picture_receiver.h"

#include <cstring>

// Registration resets the one shared picture item, gives it the wanted size and sets the callback
// last.
PicRecvItem g_pic_recv_ctx;
PicRecvCallback g_pic_recv_callback;

void gui_set_picture_callback(int width, int height, PicRecvCallback callback) {
    // Also zeroes channel, since a stale non-zero one would override number.
    std::memset(static_cast<void*>(&g_pic_recv_ctx), 0, sizeof g_pic_recv_ctx);
    g_pic_recv_ctx.width = width;
    g_pic_recv_ctx.height = height;
    g_pic_recv_callback = callback;
}
