// The one receiver of the pictures the back end decodes: result-list
// thumbnails, detected objects, preset tiles, the picture viewer. Each
// registration replaces the previous receiver and clears its picture.
#pragma once

#include <cstdint>

#include "bitmap.h"

// The picture handed to the receiver.
struct PicRecvItem {
    uint8_t unused0[8];
    int32_t width;   // wanted by the receiver, given at registration
    int32_t height;
    Bitmap picture;  // receivers copy it (CopyBitmap)
    int32_t number;  // 1-based: the place in the batch, the channel or the preset
    uint8_t unused1[4];
    int32_t channel;  // object detection: used instead of number when not 0
    uint16_t time[8]; // year, month, day of week, day, hour, minute, second, millisecond
};

typedef void (*PicRecvCallback)(PicRecvItem* item);

// The picture being prepared and the receiver it goes to (none at start).
extern PicRecvItem g_pic_recv_ctx;
extern PicRecvCallback g_pic_recv_callback;

// Registers callback for pictures of width x height.
void gui_set_picture_callback(int width, int height, PicRecvCallback callback);
