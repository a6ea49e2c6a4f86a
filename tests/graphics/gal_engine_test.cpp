// The engine core against a fake video device: depth choice, driver choice
// and screen updates.
#include <gtest/gtest.h>

#include <vector>

#include "gal.h"

namespace {

// A device that stays current for as long as the object lives. It holds pointers into itself
// (hidden, list16) and the engine's global points at it, so it must not be copied or moved, and
// only one may exist at a time.
struct FakeDevice {
    GalVideoDevice device{};
    GalSurface* screen = nullptr;
    std::vector<GalRect> updates;
    GalRect mode1024{0, 0, 1024, 768};
    // Mode lists are arrays of pointers closed by a null one.
    GalRect* list16[2] = {&mode1024, nullptr};
    bool anyMode = false;

    // Works because the constructor stores this in hidden; the callbacks are static and have no
    // other way to the object.
    static FakeDevice* Of(GalVideoDevice* d) { return static_cast<FakeDevice*>(d->hidden); }
    static GalRect** ListModes(GalVideoDevice* d, GalPixelFormat* f, uint32_t) {
        FakeDevice* self = Of(d);
        // Three kinds of answer: any size will do, a list of sizes for this depth, or null for a
        // depth with no modes.
        if (self->anyMode) return GAL_ANY_MODE;
        return f->BitsPerPixel == 16 ? self->list16 : nullptr;
    }
    static void UpdateRects(GalVideoDevice* d, int count, GalRect* rects) {
        // Stored by value, so the record stays good after the caller's array is gone.
        for (int i = 0; i < count; ++i) Of(d)->updates.push_back(rects[i]);
    }

    FakeDevice() {
        device.hidden = this;
        device.ListModes = ListModes;
        device.UpdateRects = UpdateRects;
        screen = CreateGalSurface(0, 1920, 1080, 32, 0, 0, 0, 0);
        screen->video = &device;
        device.screen = screen;
        g_CurVideoDevice = &device;
    }
    ~FakeDevice() {
        // Must come first: FreeGalSurface leaves the screen of the current device alone, so the
        // surface would otherwise not be freed.
        g_CurVideoDevice = nullptr;
        FreeGalSurface(screen);
    }
};

TEST(GalEngine, VideoModeDepths) {
    FakeDevice fake;
    // Out of range requests.
    EXPECT_EQ(GalVideoModeOK(7, 1024, 768, 0), 0);
    EXPECT_EQ(GalVideoModeOK(33, 1024, 768, 0), 0);
    EXPECT_EQ(GalVideoModeOK(32, 0, 768, 0), 0);
    EXPECT_EQ(GalVideoModeOK(32, 1024, 0, 0), 0);
    // Only 16-bit modes at 1024x768: a 3-byte request tries 24, 32, then 16.
    EXPECT_EQ(GalVideoModeOK(24, 1024, 768, 0), 16);
    EXPECT_EQ(GalVideoModeOK(24, 800, 600, 0), 0);
    int bpp = 32;
    // The depth is passed in and out: it becomes 16 when a mode is found and keeps the requested
    // 32 when none is.
    EXPECT_EQ(GalGetVideoMode(&bpp, 1024, 768, 0), 1);
    EXPECT_EQ(bpp, 16);
    bpp = 32;
    EXPECT_EQ(GalGetVideoMode(&bpp, 800, 600, 0), 0);
    EXPECT_EQ(bpp, 32);
    // A driver that takes any size answers the requested depth itself.
    fake.anyMode = true;
    EXPECT_EQ(GalVideoModeOK(24, 123, 45, 0), 24);
    EXPECT_EQ(GalVideoModeOK(8, 1, 1, 0), 8);
}

TEST(GalEngine, DriverChoiceByName) {
    // The driver's name has to match only as a prefix of the request, in either case. "win" below
    // is too short to contain it and fails.
    for (const char* name : {"windib", "WINDIB", "windib2", "WinDib-anything"}) {
        GalVideoDevice* d = ChooseGalDriver(name);
        ASSERT_TRUE(d) << name;
        EXPECT_STREQ(d->name, "windib");
        EXPECT_EQ(d->screen, nullptr);
        EXPECT_EQ(d->caps, 0u);
        // The caller owns the device it gets and gives it back through the device's own function.
        d->FreeDevice(d);
    }
    EXPECT_EQ(ChooseGalDriver("win"), nullptr);
    EXPECT_EQ(ChooseGalDriver("fbcon"), nullptr);
    // A null name accepts whichever driver is available.
    GalVideoDevice* any = ChooseGalDriver(nullptr);
    ASSERT_TRUE(any);
    any->FreeDevice(any);
}

TEST(GalEngine, UpdateRectangleIsCheckedAgainstTheMainPicture) {
    FakeDevice fake;
    // Zero width and height stand for the whole picture, 1920 x 1080.
    UpdateGalSurfaceRect(fake.screen, 0, 0, 0, 0);
    ASSERT_EQ(fake.updates.size(), 1u);
    EXPECT_EQ(fake.updates[0].w, 1920);
    EXPECT_EQ(fake.updates[0].h, 1080);
    // The zero width still means the full 1920, not the rest of the row, so 1 + 1920 is too far.
    // The next two calls also miss by one: 1900 + 21 = 1921 and 1000 + 81 = 1081.
    UpdateGalSurfaceRect(fake.screen, 1, 0, 0, 0);  // one past the right edge
    UpdateGalSurfaceRect(fake.screen, 1900, 0, 21, 10);
    UpdateGalSurfaceRect(fake.screen, 0, 1000, 10, 81);
    UpdateGalSurfaceRect(fake.screen, -1, 0, 10, 10);
    // Rectangles that do not fit are dropped whole, not clipped.
    EXPECT_EQ(fake.updates.size(), 1u);
    // Ends exactly on both edges, 1900 + 20 and 1070 + 10, which is still inside.
    UpdateGalSurfaceRect(fake.screen, 1900, 1070, 20, 10);
    ASSERT_EQ(fake.updates.size(), 2u);
    EXPECT_EQ(fake.updates[1].x, 1900);
    // A null surface and a device without UpdateRects are both ignored without a call.
    UpdateGalSurfaceRect(nullptr, 0, 0, 0, 0);
    fake.device.UpdateRects = nullptr;
    UpdateGalSurfaceRect(fake.screen, 0, 0, 0, 0);
    EXPECT_EQ(fake.updates.size(), 2u);
}

TEST(GalEngine, ScreenSurfaceIsNotFreedWhileCurrent) {
    FakeDevice fake;
    FreeGalSurface(fake.screen);
    // The count is untouched, so the destructor can still free the surface once the device is no
    // longer current.
    EXPECT_EQ(fake.screen->refcount, 1);
}

TEST(GalEngine, SurfacePaletteReachesTheDevice) {
    FakeDevice fake;
    // Static so that the lambda can use them without a capture; only a lambda without captures
    // converts to the plain function pointer SetColors needs.
    static int calls = 0;
    static int lastFirst = -1, lastCount = -1;
    fake.device.SetColors = [](GalVideoDevice*, int first, int count, GalColor*) {
        ++calls;
        lastFirst = first;
        lastCount = count;
        return 1;
    };
    GalSurface* s = CreateGalSurface(0, 4, 4, 8, 0, 0, 0, 0);
    std::vector<GalColor> colors(10, GalColor{1, 2, 3, 0});
    uint32_t version = s->format_version;
    // First 250 and count 10 on an 8-bit format: 6 entries fit.
    EXPECT_EQ(SetGalSurfacePalette(s, 1, colors.data(), 250, 10), 0);
    EXPECT_EQ(s->format->palette->colors[255].g, 2);
    EXPECT_EQ(s->format->palette->colors[249].g, 0);
    EXPECT_EQ(s->format_version, version + 1);
    EXPECT_EQ(calls, 0);  // a memory surface has no device
    // A surface of the device without a hardware palette sets both.
    s->video = &fake.device;
    EXPECT_EQ(SetGalSurfacePalette(s, 1, colors.data(), 0, 4), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lastFirst, 0);
    EXPECT_EQ(lastCount, 4);
    // Detached again, so the surface is freed as the memory surface it was created as.
    s->video = nullptr;
    FreeGalSurface(s);
    // The fake starts without a physpal and its destructor frees none, so the one the palette call
    // left on the device is freed here.
    FreeGalPalette(fake.device.physpal);
    fake.device.physpal = nullptr;
}

TEST(GalEngine, SlaveScreenRefusesUnknownAndCurrentDrivers) {
    EXPECT_EQ(InitGalSlaveScreen("fbcon", "640x480-16"), nullptr);
    FakeDevice fake;
    // The fake has no name by default; it needs this one for the request to match the current
    // driver.
    fake.device.name = "windib";  // the host window exists once
    EXPECT_EQ(InitGalSlaveScreen("windib", "640x480-16"), nullptr);
}

}  // namespace
