// Icons: loading icon files and freeing icons.
//
// Least form until the icon functions are built: an icon file passes the
// checks of its header, directory entry and image header, and the icon
// keeps only its size; nothing can draw it yet.
#include "icon.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

struct IconRecord {
    int width, height;
};

uint32_t Le(const uint8_t* p, int n)
{
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

}  // namespace

HICON LoadIconFromFile(HDC, const char* file_name, int index)
{
    FILE* fp = file_name ? std::fopen(file_name, "rb") : nullptr;
    if (!fp)
        return 0;
    uint8_t head[6], entry[16], image[16];
    HICON result = 0;
    if (std::fread(head, 1, 6, fp) == 6 && Le(head + 2, 2) == 1 && Le(head + 4, 2) > 0) {
        const int count = static_cast<int>(Le(head + 4, 2));
        index = index < 0 ? 0 : index >= count ? count - 1 : index;
        if (std::fseek(fp, 6 + 16L * index, SEEK_SET) == 0 && std::fread(entry, 1, 16, fp) == 16 &&
            entry[0] % 16 == 0 && entry[1] % 16 == 0 && Le(entry + 6, 2) <= 8 &&
            std::fseek(fp, static_cast<long>(Le(entry + 12, 4)), SEEK_SET) == 0 &&
            std::fread(image, 1, 16, fp) == 16 && Le(image + 12, 2) == 1 && Le(image + 14, 2) <= 8) {
            auto* icon = static_cast<IconRecord*>(std::malloc(sizeof(IconRecord)));
            if (icon) {
                icon->width = entry[0] ? entry[0] : 256;
                icon->height = entry[1] ? entry[1] : 256;
                result = reinterpret_cast<HICON>(icon);
            }
        }
    }
    std::fclose(fp);
    return result;
}

BOOL mg_DestroyIcon(HICON icon)
{
    if (!icon)
        return FALSE;
    std::free(reinterpret_cast<IconRecord*>(icon));
    return TRUE;
}
