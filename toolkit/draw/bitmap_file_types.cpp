// The bitmap file-type registry and loading and saving through it.

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "image_file_internal.h"
#include "image_header.h"
#include "mybitmap.h"
#include "platform/host_tools.h"

namespace {

// Maps a file extension to a row of reader and writer functions and runs loads, checks and saves
// through that row. A load finds the row, lets its init read the header into the MyBitmap, checks
// size and pitch, allocates the pixels, then calls load and cleanup. Whole-image loads do this in
// one call; the scanline path spreads it over init, load and cleanup calls that share a context.
// The table is shared state without a lock, and open contexts refer to it by row index, so rows
// must stay unchanged while a load is in progress.
constexpr int kFileTypeCount = 9;

#define BUILT_IN_FILE_TYPES                                                              \
    {"bmp", InitBmpFile, LoadBmpFile, CleanupBmpFile, SaveBmpFile, CheckBmpFile},           \
        {"gif", InitGifFile, LoadGifFile, CleanupGifFile, nullptr, CheckGifFile},           \
        {"jpg", InitJpegFile, LoadJpegFile, CleanupJpegFile, nullptr, CheckJpegFile},       \
        {"jpeg", InitJpegFile, LoadJpegFile, CleanupJpegFile, nullptr, CheckJpegFile},      \
        {"png", InitPngFile, LoadPngFile, CleanupPngFile, nullptr, CheckPngFile}

const BitmapFileType kBuiltInTypes[] = {BUILT_IN_FILE_TYPES};

// Constant-initialised, so usable before any constructor runs. Types are
// registered at start-up, before any thread loads images: no lock.
BitmapFileType g_FileTypes[kFileTypeCount] = {BUILT_IN_FILE_TYPES};

bool SameExtension(const char* a, const char* b) {
    // The casts matter because toupper is undefined for negative char values.
    for (; *a && *b; a++, b++)
        if (toupper((unsigned char)*a) != toupper((unsigned char)*b))
            return false;
    // The loop stops at the first terminator, so this holds only when both strings end together:
    // "jp" against "jpg" compares a zero with 'g' and fails.
    return *a == *b;
}

const char* ExtensionOf(const char* path) {
    // Only the last dot counts: "a.tar.gz" gives "gz". A name ending in a dot gives an empty
    // string, not null, and that matches no row.
    const char* dot = path ? strrchr(path, '.') : nullptr;
    return dot ? dot + 1 : nullptr;
}

// Resets a MyBitmap for a reader and gives it the screen's depth and palette.
void PrepareMyBitmap(MyBitmap* my_bmp, GalColor* pal, DWORD flags) {
    my_bmp->flags = flags;
    my_bmp->frames = 1;
    // Cleared before init runs, so that a caller may unload the MyBitmap after a failed init
    // without freeing a stale pointer.
    my_bmp->bits = nullptr;
    my_bmp->depth = (BYTE)GetScreenDepthHint(pal);
}

// The pitch a reader set must hold a row of its pixels.
bool PitchCoversWidth(const MyBitmap* my_bmp) {
    // Depth 15 is stored in two bytes, hence 16 here. Ten pixels at depth 24 need (240 + 7) / 8 =
    // 30 bytes. The 64-bit product cannot wrap for a 32-bit width, and a depth of 0 is refused.
    const uint64_t bits_per_pixel = my_bmp->depth == 15 ? 16 : my_bmp->depth;
    return bits_per_pixel > 0 && my_bmp->pitch >= ((uint64_t)my_bmp->w * bits_per_pixel + 7) / 8;
}

}  // namespace

struct MyBitmapSLContext {
    // Index into g_FileTypes, looked up again at each call, so load and cleanup come from the same
    // row as init.
    int type;
    // Belongs to the reader that made it and is released only through its row's cleanup.
    void* init_info;
};

void ResetBitmapFileTypes(void) {
    // A row with an empty ext counts as free, so zeroing drops the registered types before the
    // built-in ones return.
    memset(g_FileTypes, 0, sizeof g_FileTypes);
    for (size_t i = 0; i < sizeof kBuiltInTypes / sizeof kBuiltInTypes[0]; i++)
        g_FileTypes[i] = kBuiltInTypes[i];
}

int FindBitmapFileType(const char* ext) {
    if (!ext)
        return ERR_BMP_UNKNOWN_TYPE;
    // Free rows are passed over, so an empty extension matches nothing. Callers test the result
    // for being below zero, which the error code must therefore be.
    for (int i = 0; i < kFileTypeCount; i++)
        if (g_FileTypes[i].ext[0] && SameExtension(g_FileTypes[i].ext, ext))
            return i;
    return ERR_BMP_UNKNOWN_TYPE;
}

BOOL RegisterBitmapFileType(const char* ext, BitmapInitFn init, BitmapLoadFn load,
                            BitmapCleanupFn cleanup, BitmapSaveFn save, BitmapCheckFn check) {
    if (!ext || !ext[0])
        return FALSE;
    char name[8] = {};
    // At most seven characters are copied, which leaves the last zero byte as terminator.
    strncpy(name, ext, sizeof name - 1);
    // Takes the first row that is free or has the same extension. Rows fill from the front and are
    // never freed singly, so an existing entry is met before a free row and is replaced in place.
    // When all rows hold other types the result is FALSE. init and load are later called without a
    // null test; cleanup, save and check may be null.
    for (auto& row : g_FileTypes) {
        if (row.ext[0] && !SameExtension(row.ext, name))
            continue;
        memcpy(row.ext, name, sizeof name);
        row.init = init;
        row.load = load;
        row.cleanup = cleanup;
        row.save = save;
        row.check = check;
        return TRUE;
    }
    return FALSE;
}

const char* CheckBitmapType(DaveRW* fp) {
    if (!fp)
        return nullptr;
    // Each check reads from the stream, so it is put back to this position after every one; the
    // caller also gets it back there.
    const long start = fp->seek(fp, 0, DAVE_RW_SEEK_CUR);
    for (const auto& row : g_FileTypes) {
        if (!row.ext[0] || !row.check)
            continue;
        const int ok = row.check(fp);
        fp->seek(fp, start, DAVE_RW_SEEK_SET);
        // The first match in row order wins: "jpg" and "jpeg" share one check, so JPEG data is
        // reported as "jpg". The pointer leads into the table itself.
        if (ok)
            return row.ext;
    }
    return nullptr;
}

// Gives the row size rounded up to four bytes, or 0 if it does not fit 32 bits. Width 5 at depth
// 24 is 15 bytes, so 16; width 33 at depth 1 is 5 bytes, so 8. Packed depths report one byte per
// pixel.
DWORD CalcMyBitmapPitch(int depth, uint64_t width, int* bytes_per_pixel) {
    uint64_t pitch;
    int bpp;
    if (depth == 1) {
        pitch = (width + 7) / 8;
        bpp = 1;
    } else if (depth <= 4) {
        pitch = (width + 1) / 2;
        bpp = 1;
    } else if (depth <= 8) {
        pitch = width;
        bpp = 1;
    } else if (depth <= 16) {
        pitch = width * 2;
        bpp = 2;
    } else if (depth <= 24) {
        pitch = width * 3;
        bpp = 3;
    } else {
        pitch = width * 4;
        bpp = 4;
    }
    if (bytes_per_pixel)
        *bytes_per_pixel = bpp;
    // Tested before the result is used, as the 64-bit products above may have wrapped for such a
    // width.
    if (width > UINT32_MAX)
        return 0;
    pitch = (pitch + 3) & ~(uint64_t)3;
    return pitch > UINT32_MAX ? 0 : (DWORD)pitch;
}

MyBitmapSLContext* InitMyBitmapSL(DaveRW* fp, const char* ext, MyBitmap* my_bmp,
                                  GalColor* pal) {
    if (!fp || !my_bmp)
        return nullptr;
    const int type = FindBitmapFileType(ext);
    if (type < 0)
        return nullptr;
    auto* ctx = static_cast<MyBitmapSLContext*>(calloc(1, sizeof(MyBitmapSLContext)));
    if (!ctx)
        return nullptr;
    ctx->type = type;
    // The one-row flag must be set before init and load see the MyBitmap: it makes the BMP reader
    // put every row at the same address.
    PrepareMyBitmap(my_bmp, pal, MYBMP_LOAD_ALLOCATE_ONE);
    ctx->init_info = g_FileTypes[type].init(fp, my_bmp, pal);
    if (!ctx->init_info) {
        free(ctx);
        return nullptr;
    }
    // The expansion that follows holds the whole picture, so the size cap
    // applies here too.
    if (MyBitmapSizeOk(my_bmp->w, my_bmp->h) && PitchCoversWidth(my_bmp))
        my_bmp->bits = static_cast<BYTE*>(calloc(1, my_bmp->pitch));
    // Reached both when the size or pitch is refused and when calloc fails; the reader's state is
    // released before the context that points to it.
    if (!my_bmp->bits) {
        if (g_FileTypes[type].cleanup)
            g_FileTypes[type].cleanup(ctx->init_info);
        free(ctx);
        return nullptr;
    }
    return ctx;
}

int LoadMyBitmapSL(DaveRW* fp, MyBitmapSLContext* load_info, MyBitmap* my_bmp,
                   CB_ONE_SCANLINE cb, void* context) {
    if (!load_info || !fp || !my_bmp)
        return ERR_BMP_IMAGE_TYPE;
    // Frees nothing, whatever the result: CleanupMyBitmapSL must still follow.
    return g_FileTypes[load_info->type].load(fp, load_info->init_info, my_bmp, cb, context);
}

int CleanupMyBitmapSL(MyBitmap* my_bmp, MyBitmapSLContext* load_info) {
    if (!load_info)
        return ERR_BMP_IMAGE_TYPE;
    // The row buffer hangs on the MyBitmap, not on the context, so it is freed only if my_bmp is
    // passed.
    if (my_bmp) {
        free(my_bmp->bits);
        my_bmp->bits = nullptr;
    }
    if (g_FileTypes[load_info->type].cleanup)
        g_FileTypes[load_info->type].cleanup(load_info->init_info);
    free(load_info);
    return ERR_BMP_OK;
}

int LoadMyBitmapEx(MyBitmap* my_bmp, GalColor* pal, DaveRW* fp, const char* ext) {
    if (!my_bmp || !fp)
        return ERR_BMP_ERROR_SOURCE;
    const int type = FindBitmapFileType(ext);
    if (type < 0)
        return ERR_BMP_UNKNOWN_TYPE;
    const BitmapFileType& ops = g_FileTypes[type];
    // Flags of 0 ask for the whole image, not a single row.
    PrepareMyBitmap(my_bmp, pal, 0);
    void* init_info = ops.init(fp, my_bmp, pal);
    if (!init_info)
        return ERR_BMP_CANT_READ;
    // Zeroed, so that rows a truncated file leaves out are defined.
    if (MyBitmapSizeOk(my_bmp->w, my_bmp->h) && PitchCoversWidth(my_bmp))
        my_bmp->bits = static_cast<BYTE*>(calloc(my_bmp->h, my_bmp->pitch));
    if (!my_bmp->bits) {
        if (ops.cleanup)
            ops.cleanup(init_info);
        return ERR_BMP_MEM;
    }
    // A failed load keeps my_bmp->bits, so the caller unloads the MyBitmap after failure as well
    // as success.
    const int ret = ops.load(fp, init_info, my_bmp, nullptr, nullptr);
    if (ops.cleanup)
        ops.cleanup(init_info);
    return ret;
}

int LoadMyBitmapFromFile(MyBitmap* my_bmp, GalColor* pal, const char* file_name) {
    // Looked up before opening, so a name without an extension never touches the file.
    const char* ext = ExtensionOf(file_name);
    if (!ext)
        return ERR_BMP_UNKNOWN_TYPE;
    DaveRW* fp = DAVE_RWFromFile(file_name, "rb");
    if (!fp)
        return ERR_BMP_FILEIO;
    const int ret = LoadMyBitmapEx(my_bmp, pal, fp, ext);
    fp->close(fp);
    return ret;
}

int LoadMyBitmapFromMem(MyBitmap* my_bmp, GalColor* pal, const void* mem, size_t size,
                        const char* ext) {
    // The stream is only read.
    DaveRW* fp = DAVE_RWFromMem(const_cast<void*>(mem), size);
    if (!fp)
        return ERR_BMP_MEM;
    const int ret = LoadMyBitmapEx(my_bmp, pal, fp, ext);
    fp->close(fp);
    return ret;
}

BOOL CheckMyBitmapFile(const char* file_name, const char** why) {
    // Larger than any picture the program shows comes from a file.
    constexpr size_t kMaxPictureFile = 64u << 20;
    const char* ignored = nullptr;
    // Lets the code below write a reason without testing for null each time.
    if (!why)
        why = &ignored;
    const char* ext = ExtensionOf(file_name);
    const int type = ext ? FindBitmapFileType(ext) : -1;
    if (type < 0) {
        *why = "its name gives no picture type";
        return FALSE;
    }
    FileBytes bytes;
    if (!ReadRegularFile(file_name, kMaxPictureFile, &bytes, why))
        return FALSE;
    if (!bytes.Whole()) {
        *why = "larger than 64 MB, more than a picture file holds";
        return FALSE;
    }
    const BitmapFileType& ops = g_FileTypes[type];
    // Rows are recognised by their init function, so another extension registered with the same
    // reader gets the same check.
    if (ops.init == InitPngFile)
        return PngFileWhole(bytes.data.get(), bytes.size, why) ? TRUE : FALSE;
    // Needed because LoadBmpFile returns success for a file whose rows end early.
    if (ops.init == InitBmpFile && !BmpRowsWhole(bytes.data.get(), bytes.size)) {
        *why = "cut short: its rows are not all in the file";
        return FALSE;
    }
    // Zeroed, since a load that fails before preparing the MyBitmap leaves bits as it found it,
    // and the unload below frees it.
    MyBitmap bmp = {};
    uint8_t pal[256 * 4];  // 4-byte palette entries
    const int code =
        LoadMyBitmapFromMem(&bmp, reinterpret_cast<GalColor*>(pal), bytes.data.get(), bytes.size, ext);
    UnloadMyBitmap(&bmp);
    if (code != ERR_BMP_OK) {
        *why = "not a picture its reader can decode";
        return FALSE;
    }
    return TRUE;
}

const char* BitmapErrorText(int code) {
    switch (code) {
        // One text for two causes, as LoadMyBitmapEx returns this code for a refused size and for
        // a failed allocation.
        case ERR_BMP_MEM: return "out of memory, or larger than a picture may be";
        case ERR_BMP_FILEIO: return "the file cannot be opened";
        case ERR_BMP_UNKNOWN_TYPE: return "its name gives no picture type";
        case ERR_BMP_NOT_SUPPORTED: return "a colour depth that is not supported";
        default: return "its image data cannot be decoded";
    }
}

void UnloadMyBitmap(MyBitmap* my_bmp) {
    if (!my_bmp)
        return;
    free(my_bmp->bits);
    my_bmp->bits = nullptr;
}

int SaveMyBitmapToFile(MyBitmap* my_bmp, GalColor* pal, const char* spFileName) {
    const char* ext = ExtensionOf(spFileName);
    if (!ext)
        return ERR_BMP_UNKNOWN_TYPE;
    const int type = FindBitmapFileType(ext);
    if (type < 0)
        return ERR_BMP_UNKNOWN_TYPE;
    // Everything that can be refused is refused before the open, because "wb+" empties an existing
    // file.
    if (!g_FileTypes[type].save)
        return ERR_BMP_CANT_SAVE;
    if (!my_bmp || !my_bmp->bits)
        return ERR_BMP_ERROR_SOURCE;
    DaveRW* fp = DAVE_RWFromFile(spFileName, "wb+");
    if (!fp)
        return ERR_BMP_FILEIO;
    int ret = g_FileTypes[type].save(fp, my_bmp, pal);
    // A write that the buffer held back fails only here.
    if (fflush(fp->hidden.stdio.fp) != 0 && ret == ERR_BMP_OK)
        ret = ERR_BMP_FILEIO;
    fp->close(fp);
    return ret;
}

bool ReadLE16(DaveRW* fp, uint16_t* v) {
    uint8_t b[2];
    // On a short read *v keeps its old value. Bytes 0x34 0x12 give 0x1234 on any host byte order.
    if (fp->read(fp, b, 1, 2) != 2)
        return false;
    *v = (uint16_t)(b[0] | b[1] << 8);
    return true;
}

bool ReadLE32(DaveRW* fp, uint32_t* v) {
    uint8_t b[4];
    if (fp->read(fp, b, 1, 4) != 4)
        return false;
    *v = (uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24;
    return true;
}

bool ImageHeaderSize(const unsigned char* bytes, size_t size, const char* ext, uint32_t* width, uint32_t* height) {
    const int type = FindBitmapFileType(ext);
    // Only the PNG reader is served; for other types the result is false and the sizes are not
    // written.
    if (type < 0 || g_FileTypes[type].init != InitPngFile) return false;
    return PngHeaderSize(bytes, size, width, height);
}
