// Shared by the text functions: glyph drawing, the measuring and drawing
// cores and the coordinate helpers. Callers of DrawGlyph and the drawing
// cores hold TextOutMutex (the glyph work buffer is one for the program).
#pragma once

#include <pthread.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "dc.h"
#include "font.h"

extern pthread_mutex_t TextOutMutex;
extern pthread_mutex_t TextExtentMutex;
extern pthread_mutex_t GlyphMutex;

// Holds a text mutex for a scope.
class MutexLock {
public:
    explicit MutexLock(pthread_mutex_t* mutex) : mutex_(mutex) { pthread_mutex_lock(mutex_); }
    ~MutexLock() { pthread_mutex_unlock(mutex_); }
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

private:
    pthread_mutex_t* mutex_;
};

// The output of a run of glyphs: the screen buffer and cursor locks that
// BeginDCOutput takes are taken at the run's first drawn glyph and held to
// its end, not taken again for each glyph, and the area the glyphs drew is
// noted once. End it before anything else draws on the DC.
class GlyphRunOutput {
public:
    explicit GlyphRunOutput(DeviceContext* dc) : dc_(dc) {}
    ~GlyphRunOutput() { End(); }
    GlyphRunOutput(const GlyphRunOutput&) = delete;
    GlyphRunOutput& operator=(const GlyphRunOutput&) = delete;
    // The part of area the run may draw on (the output held from here on);
    // false when that is nothing.
    bool Reach(const Rect& area, Rect* reach);
    void Drew(const Rect& area);  // a glyph drew within area
    void End();
    bool Held() const { return held_; }

private:
    DeviceContext* dc_;
    bool held_ = false;
    Rect bound_{};  // the DC's output when the run began, cut to its region
    Rect drawn_{};
};

// Draws one character at the pen (pen y on the baseline) and advances the
// pen, within the run's output (null: an output of its own).
void DrawGlyph(int* pen_x, DevFont* devfont, DeviceContext* dc, LogFont* logfont, int* pen_y,
               int font_height, int ascent, const unsigned char* mchar, int len, GlyphRunOutput* run = nullptr);
// Underline and strike-out of a run from (x1, y1) to (x2, y2), both on the baseline.
void DrawTextDecorations(DeviceContext* dc, LogFont* logfont, int x1, int y1, int x2, int y2);
// Frees the glyph work buffers and the rendered-glyph cache (TermGDIFonts).
void FreeGlyphWorkBuffer(void);

// The device font of the character at text and its length (0: none).
DevFont* CharDevFont(LogFont* font, const unsigned char* text, int len, int* char_len);
void StartFontsOutput(LogFont* font);
int FontsAscent(LogFont* font);   // the larger ascent of the two device fonts
int FontsDescent(LogFont* font);  // the larger descent (0 for a missing multibyte font)
void GetCharAdvance(int* pen_x, DevFont* devfont, LogFont* logfont, const unsigned char* mchar, int len);

void GetLogFontTextExtent(LogFont* font, DeviceContext* dc, const char* text, int len, int* cx, int* cy);
// The same for text about to be drawn (TextOutMutex held): the glyphs that
// are measured are rendered into the glyph cache on the way.
void GetLogFontTextExtentForDrawing(LogFont* font, DeviceContext* dc, const char* text, int len, int* cx, int* cy);
void GetTabbedLogFontTextExtent(DeviceContext* dc, LogFont* font, int tab_width, const char* text,
                                int len, int* cx, int* cy, Point* last_pos);
// The cores draw in device coordinates inside dc->rcOutput; pen width returned.
int TextOutCore(DeviceContext* dc, int x, int y, const char* text, int len);
int TabbedTextOutCore(DeviceContext* dc, int x, int y, const char* text, int len);
void DCDeviceToLogical(const DeviceContext* dc, int* x, int* y);
// The DC's tab width in pixels.
int DCTabWidth(DeviceContext* dc, LogFont* font, int tab_stop);

// ---- the rendered-glyph cache (glyph_cache.cpp) ---------------------------
struct CachedGlyph {
    int dx, dy, w, h;        // the glyph box relative to the pen
    int adv_x, adv_y;        // the pen's movement by the advance operation
    unsigned short scale;
    int pitch;               // of the bits: grey one byte a pixel, else 1-bit rows
    bool grey;               // the bits are a grey pixmap
    std::shared_ptr<const std::vector<uint8_t>> bits;  // null: the font gave none
};
// True with *out filled when the character was rendered before.
bool FindCachedGlyph(const LogFont* logfont, const DevFont* devfont, const unsigned char* mchar, int len,
                     bool grey, CachedGlyph* out);
// Only the advance of a rendered character: measuring needs no bits.
bool FindCachedAdvance(const LogFont* logfont, const DevFont* devfont, const unsigned char* mchar, int len, bool grey,
                       int* adv_x);
// Keeps a rendered glyph; false when the font is not cached.
bool StoreCachedGlyph(const LogFont* logfont, const DevFont* devfont, const unsigned char* mchar, int len, bool grey,
                      CachedGlyph&& glyph);
void ForgetCachedGlyphs(const LogFont* logfont);  // DestroyLogFont
// Whether glyphs of the font (and of a character of len bytes) are cached.
bool CanCacheGlyph(const LogFont* logfont, int len);
// The pen's x movement of the character as drawing moves it, from the glyph
// cache; with render the glyph is rendered and cached first when missing
// (the caller holds TextOutMutex). False when the font's glyphs are not
// cached or, without render, the glyph is not there yet.
bool GlyphAdvanceOf(DevFont* devfont, LogFont* logfont, const unsigned char* mchar, int len, bool render, int* adv);
void ClearGlyphCache(void);
void EnableGlyphCache(bool on);  // tests compare output with and without it
// Plain grey glyphs of 32-bit DCs drawn straight into the buffer (on) or
// through the work bitmap and its blit; tests compare the two.
void EnableDirectGreyGlyphs(bool on);

// The per-language fonts (after the system fonts); 1 or 0.
int LoadLanguageFonts(void);
// Destroys the system fonts (in use and retired), the per-language fonts
// and the glyph work buffer (TermGDIFonts).
void TermSystemFonts(void);
