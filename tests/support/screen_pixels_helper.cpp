// The pixel loops of the pictures: see screen_pixels.h.
#include "support/screen_pixels.h"

#include <cstring>
#include <mutex>

#include "gal.h"
#include "outputs.h"

namespace {

constexpr size_t kSmallest = size_t{1} << 16;  // smaller ones cost no fault worth keeping
constexpr size_t kKept = 8;

struct KeptBytes {
    std::mutex lock;
    std::vector<std::vector<uint8_t>> spare;
};

// Never destroyed: pictures held by statics go after every destructor.
KeptBytes& Kept() {
    static KeptBytes* kept = new KeptBytes;
    return *kept;
}

}  // namespace

std::vector<uint8_t> TakePictureBytes(size_t bytes) {
    std::vector<uint8_t> taken;
    if (bytes >= kSmallest) {
        KeptBytes& kept = Kept();
        std::lock_guard<std::mutex> hold(kept.lock);
        // The smallest that holds them.
        auto best = kept.spare.end();
        for (auto it = kept.spare.begin(); it != kept.spare.end(); ++it)
            if (it->capacity() >= bytes && (best == kept.spare.end() || it->capacity() < best->capacity())) best = it;
        if (best != kept.spare.end()) {
            taken.swap(*best);
            kept.spare.erase(best);
        }
    }
    taken.resize(bytes);
    return taken;
}

void KeepPictureBytes(std::vector<uint8_t>&& bytes) {
    if (bytes.capacity() < kSmallest) return;
    std::vector<uint8_t> held(std::move(bytes));
    KeptBytes& kept = Kept();
    std::lock_guard<std::mutex> hold(kept.lock);
    if (kept.spare.size() >= kKept) {
        // The smallest goes: large pictures are the dear ones.
        auto smallest = kept.spare.begin();
        for (auto it = kept.spare.begin(); it != kept.spare.end(); ++it)
            if (it->capacity() < smallest->capacity()) smallest = it;
        if (smallest->capacity() >= held.capacity()) return;
        kept.spare.erase(smallest);
    }
    held.clear();
    kept.spare.push_back(std::move(held));
}

std::vector<uint8_t> ScreenRgb(const Rect& area) {
    const GalSurface* s = g_ScreenSurface;
    const bool main = g_CurOutput == g_MainOutput;
    const uint8_t* buffer = main ? s->pixels : s->aux_pixels;
    const size_t pitch = main ? s->pitch : s->aux_pitch;
    const size_t bytes = s->format->BytesPerPixel;
    const uint32_t key = SysPixelIndex[0];
    const size_t width = static_cast<size_t>(area.right - area.left);
    // Written in place: a copy through a line buffer goes through the
    // sanitizers' own byte-by-byte memmove in their build.
    std::vector<uint8_t> rgb = TakePictureBytes(width * static_cast<size_t>(area.bottom - area.top) * 3);
    uint8_t* out = rgb.data();
    // Runs of one colour are the rule: a pixel like the one before takes
    // its colour without converting it again.
    uint32_t last = key;
    uint8_t colour[3] = {0, 0, 0};
    for (int y = area.top; y < area.bottom; y++) {
        const uint8_t* in = buffer + static_cast<size_t>(y) * pitch + static_cast<size_t>(area.left) * bytes;
        for (size_t x = 0; x < width; x++, in += bytes, out += 3) {
            uint32_t pixel = 0;
            std::memcpy(&pixel, in, bytes);
            if (pixel != last) {
                last = pixel;
                if (pixel == key)
                    colour[0] = colour[1] = colour[2] = 0;
                else
                    GalPixel2RGB(s->format, pixel, &colour[0], &colour[1], &colour[2]);
            }
            out[0] = colour[0];
            out[1] = colour[1];
            out[2] = colour[2];
        }
    }
    return rgb;
}

uint64_t Fnv1a(uint64_t h, const uint8_t* bytes, size_t count) {
    for (const uint8_t* end = bytes + count; bytes != end; bytes++) {
        h ^= *bytes;
        h *= 0x100000001b3ull;
    }
    return h;
}
