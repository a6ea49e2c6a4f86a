// Glyph fallback: a multibyte character that the logical font's own face has
// no glyph for is drawn by another configured face of the same charset. A
// UTF-8 Latin face thus shows Chinese through the configured Chinese face
// instead of empty boxes, as a user expects from any desktop.
//
// Fallback instances are made on first need, per logical font (they carry its
// size), and live until the logical font is destroyed. One mutex guards the
// table; the instances themselves are used like any device font.
#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "font.h"
#include "toolkit/draw/font_internal.h"

namespace {

struct Fallback {
    const DevFont* base;  // the face's device font in the multibyte list
    DevFont* instance;    // null: the face could not be made at this size
};

std::mutex g_FallbackLock;
std::unordered_map<const LogFont*, std::vector<Fallback>> g_Fallbacks;

DevFont* MakeInstance(const LogFont& font, DevFont* base) {
    LogFont copy = font;  // the instance reads the size and rotation only
    return base->font_ops->new_instance(&copy, base, FALSE);
}

void DeleteInstance(DevFont* inst) {
    if (inst && inst->font_ops->delete_instance) inst->font_ops->delete_instance(inst);
}

// The instance of base for font, made once, at the size whose ascent and
// descent fit those of the font's own face: lines keep their height and a
// fallback glyph is not cut at the top or the bottom of its line. Lock held.
DevFont* InstanceFor(LogFont* font, DevFont* own, std::vector<Fallback>& list, DevFont* base) {
    for (const Fallback& f : list)
        if (f.base == base) return f.instance;
    DevFont* inst = base->font_ops->new_instance ? MakeInstance(*font, base) : nullptr;
    if (inst) {
        const FontOps* o = own->font_ops;
        const FontOps* b = inst->font_ops;
        const int ownAscent = o->get_font_ascent(font, own), ownDescent = o->get_font_descent(font, own);
        const int ascent = b->get_font_ascent(font, inst), descent = b->get_font_descent(font, inst);
        double scale = 1.0;
        if (ascent > ownAscent && ascent > 0) scale = static_cast<double>(ownAscent) / ascent;
        if (descent > ownDescent && descent > 0) scale = std::min(scale, static_cast<double>(ownDescent) / descent);
        if (scale < 1.0) {
            LogFont smaller = *font;
            smaller.size = std::max(FONT_MIN_SIZE, static_cast<int>(font->size * scale));
            if (DevFont* fitted = MakeInstance(smaller, base)) {
                DeleteInstance(inst);
                inst = fitted;
            }
        }
    }
    list.push_back({base, inst});
    return inst;
}

}  // namespace

DevFont* MbcDevFontForChar(LogFont* font, const unsigned char* mchar, int len) {
    DevFont* own = font->mbc_devfont;
    if (!IsTrueTypeDevFont(own) || TrueTypeHasGlyph(own, mchar, len)) return own;
    std::lock_guard<std::mutex> lock(g_FallbackLock);
    std::vector<Fallback>& list = g_Fallbacks[font];
    for (DevFont* base = FirstMbcDevFont(); base; base = base->mbc_next) {
        if (base->charset_ops != own->charset_ops || !IsTrueTypeDevFont(base)) continue;
        if (!TrueTypeHasGlyph(base, mchar, len)) continue;
        if (DevFont* inst = InstanceFor(font, own, list, base)) return inst;
    }
    return own;
}

void ForgetFallbackDevFonts(const LogFont* font) {
    std::vector<Fallback> list;
    {
        std::lock_guard<std::mutex> lock(g_FallbackLock);
        auto it = g_Fallbacks.find(font);
        if (it == g_Fallbacks.end()) return;
        list = std::move(it->second);
        g_Fallbacks.erase(it);
    }
    for (const Fallback& f : list) DeleteInstance(f.instance);
}
