// Image files as the file holds them: the MyBitmap, the registry of bitmap
// file types (BMP, GIF, JPEG, PNG and up to four more) and the loading and
// saving functions over data streams. Expanding a MyBitmap into a drawing
// Bitmap in a screen format is done by the bitmap functions.
//
// Every image is untrusted input: a malformed or truncated file gives one of
// the result codes below, never a read outside the data.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dave_rw.h"
#include "mg_types.h"

// A palette entry: red, green, blue and a fourth byte that is not read.
// Palettes passed here are arrays of 256 such entries.
struct GalColor;

// MyBitmap flags.
enum : DWORD {
    MYBMP_TYPE_MASK = 0x0000000F,  // byte order of 24- and 32-bit pixels:
    MYBMP_TYPE_RGB = 3,            //   R, G, B
    MYBMP_TYPE_BGR = 4,            //   B, G, R
    MYBMP_TYPE_RGBA = 5,           //   R, G, B, A
    MYBMP_FLOW_DOWN = 0x10,        // top row first
    MYBMP_FLOW_UP = 0x20,          // bottom row first
    MYBMP_TRANSPARENT = 0x100,     // the transparent field applies
    MYBMP_ALPHA = 0x200,           // the alpha field applies to every pixel
    MYBMP_ALPHACHANNEL = 0x400,    // 32-bit pixels carry alpha in their fourth byte
    MYBMP_RGBSIZE_3 = 0x1000,      // 3 bytes per pixel
    MYBMP_RGBSIZE_4 = 0x2000,      // 4 bytes per pixel
    MYBMP_LOAD_ALLOCATE_ONE = 0x20000,  // scan-line loading: bits hold one row
};

struct MyBitmap {
    DWORD flags;
    int frames;        // frames in the pixel buffer; readers set 1
    BYTE depth;        // bits per decoded pixel; before a reader runs, the screen's depth
    BYTE alpha;        // with MYBMP_ALPHA
    DWORD transparent; // with MYBMP_TRANSPARENT: an index up to 8 bits, else colour bytes
    DWORD w;
    DWORD h;
    DWORD pitch;       // bytes per decoded row
    DWORD size;        // bytes from one frame to the next (frames above 1)
    BYTE* bits;        // h x pitch bytes, or one row in scan-line loading
};

// Images larger than this on either side are refused as too big to hold.
#define MYBMP_MAX_SIDE 16384
// Images of more pixels than this are refused too, whatever their file
// holds: a header of a few bytes may declare any size, and a picture is
// held whole, decoded and expanded, at up to some 16 bytes a pixel. 16 Mi
// pixels (4096 x 4096) hold a 12-megapixel camera's 4000 x 3000 picture,
// many times the screen.
#define MYBMP_MAX_PIXELS (4096u * 4096u)

// Result codes of loading and saving.
enum {
    ERR_BMP_OK = 0,
    ERR_BMP_IMAGE_TYPE = -1,     // no usable type / no context (scan-line loading)
    ERR_BMP_UNKNOWN_TYPE = -2,   // no extension, or none registered for it
    ERR_BMP_CANT_READ = -3,      // the type's reader refused the stream
    ERR_BMP_CANT_SAVE = -4,      // the type cannot be written
    ERR_BMP_NOT_SUPPORTED = -5,  // a depth that cannot be expanded
    ERR_BMP_MEM = -6,            // out of memory, image too big, or no memory stream
    ERR_BMP_LOAD = -7,           // the image data could not be decoded
    ERR_BMP_FILEIO = -8,         // the file could not be opened or written
    ERR_BMP_OTHER = -9,          // drawing could not start; bad run-length data
    ERR_BMP_ERROR_SOURCE = -10,  // bad arguments
};

// Called after each decoded row; my_bmp->bits then points at the row.
typedef void (*CB_ONE_SCANLINE)(void* context, MyBitmap* my_bmp, int y);

typedef void* (*BitmapInitFn)(DaveRW* fp, MyBitmap* my_bmp, GalColor* pal);
typedef int (*BitmapLoadFn)(DaveRW* fp, void* init_info, MyBitmap* my_bmp,
                            CB_ONE_SCANLINE cb, void* context);
typedef void (*BitmapCleanupFn)(void* init_info);
typedef int (*BitmapSaveFn)(DaveRW* fp, MyBitmap* my_bmp, GalColor* pal);
typedef int (*BitmapCheckFn)(DaveRW* fp);

// One row of the file-type registry.
struct BitmapFileType {
    char ext[8];  // up to 7 characters; empty marks a free row
    BitmapInitFn init;
    BitmapLoadFn load;
    BitmapCleanupFn cleanup;
    BitmapSaveFn save;    // null: cannot be written
    BitmapCheckFn check;  // null: no check
};

// Adds a type, or replaces the operations of a known extension (any case):
// 1, or 0 when the registry is full.
BOOL RegisterBitmapFileType(const char* ext, BitmapInitFn init, BitmapLoadFn load,
                            BitmapCleanupFn cleanup, BitmapSaveFn save, BitmapCheckFn check);
// The extension of the first type whose check accepts the stream, or null;
// the stream is left where it was.
const char* CheckBitmapType(DaveRW* fp);

// Scan-line loading: init reads the header and allocates a one-row buffer,
// load decodes calling cb per row, cleanup frees both.
struct MyBitmapSLContext;
MyBitmapSLContext* InitMyBitmapSL(DaveRW* fp, const char* ext, MyBitmap* my_bmp,
                                  GalColor* pal);
int LoadMyBitmapSL(DaveRW* fp, MyBitmapSLContext* load_info, MyBitmap* my_bmp,
                   CB_ONE_SCANLINE cb, void* context);
int CleanupMyBitmapSL(MyBitmap* my_bmp, MyBitmapSLContext* load_info);

// Whole-image loading. On any load result the pixels (if allocated) stay
// with the MyBitmap until UnloadMyBitmap.
int LoadMyBitmapEx(MyBitmap* my_bmp, GalColor* pal, DaveRW* fp, const char* ext);
int LoadMyBitmapFromFile(MyBitmap* my_bmp, GalColor* pal, const char* file_name);
int LoadMyBitmapFromMem(MyBitmap* my_bmp, GalColor* pal, const void* mem, size_t size,
                        const char* ext);
void UnloadMyBitmap(MyBitmap* my_bmp);

// Whether a picture file holds a whole picture of the type its name gives:
// a PNG every chunk with its checksum (its data not inflated), a BMP every
// row it declares, another type a picture its reader decodes. TRUE, or
// FALSE with why in words (the system's, for a file that cannot be read).
BOOL CheckMyBitmapFile(const char* file_name, const char** why);

// Why a picture could not be read, in words, for a load's result (ERR_BMP_*).
const char* BitmapErrorText(int code);

// Saves through the type named by the path's extension (only "bmp" writes).
int SaveMyBitmapToFile(MyBitmap* my_bmp, GalColor* pal, const char* spFileName);
