// The gallery's pictures and their references.
//
// Every picture a gallery test draws (a page of controls, a dialog, a sheet,
// at one screen) is compared with its reference, tests/reference/NAME.txt:
// the picture's size and a hash of its pixels, one file per picture. A
// picture that differs fails its test, which names it and writes what it
// drew to BUILD/reference_mismatch/NAME.png. A change of look is made on
// purpose: run tools/update_references.sh (or a test with
// NVR_UPDATE_REFERENCES=1), look at the pictures, and commit the new
// references with the change, saying why they changed.
//
// With NVR_GALLERY_DIR set the pictures are also written there as NAME.png
// (tools/gallery.sh). Pictures are drawn with the clock held still
// (HoldGalleryClock) so that no picture depends on when it is drawn.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "rect.h"

struct GalleryPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // rows of R, G, B bytes

    GalleryPicture() = default;
    GalleryPicture(const GalleryPicture&) = default;
    GalleryPicture(GalleryPicture&&) = default;
    GalleryPicture& operator=(const GalleryPicture&) = default;
    GalleryPicture& operator=(GalleryPicture&&) = default;
    ~GalleryPicture();  // its bytes are kept for a later picture (TakePictureBytes)
};

// The area of the current output's screen (screen coordinates) as the user
// sees it: the key pixel, where the video layer shows, is black.
GalleryPicture ScreenPicture(const Rect& area);

// The picture's name at the current output's screen: the name itself on the
// 1920x1080 screen, NAME.720x576 on the small one.
std::string PictureNameAtScreen(const std::string& name);

// The size and pixel hash a reference file holds: "WxH HASH", or "0x0 none"
// for an empty picture.
std::string PictureDigest(const GalleryPicture& picture);

// Compares the picture with tests/reference/NAME.txt (writes it instead
// under NVR_UPDATE_REFERENCES=1) and writes it to the gallery when
// NVR_GALLERY_DIR is set.
::testing::AssertionResult MatchesReference(const std::string& name, const GalleryPicture& picture);

// Makes output the current one while it lives: g_MainOutput the 1920x1080
// screen, g_AuxOutput the 720x576 one, with that screen's configuration
// (1920x1080.cfg, 720x576.cfg) as the resource database's: its sections,
// and with the output its bitmaps and fonts. Made and ended with no window
// open that holds a look-up of the database.
class OnScreenOf {
public:
    explicit OnScreenOf(int output);
    ~OnScreenOf();
    OnScreenOf(const OnScreenOf&) = delete;
    OnScreenOf& operator=(const OnScreenOf&) = delete;

private:
    int savedOutput_;
    std::string savedPath_;
};

// The same as a step: makes output current with its configuration, for
// good (OnScreenOf ends by calling it with what it found). Whether the
// configuration's sections loaded.
bool UseConfigurationOf(int output);

// The device's language codes.
constexpr int kLanguageEnglish = 1, kLanguageChinese = 2;

// Makes the device speak a language: the captions the toolkit takes from
// the resources (a box's title and buttons) in it, the fonts of its
// character set at the size of the screen in use. Whether the fonts and
// the resources loaded.
bool SpeakLanguage(int code);

// Holds the wall clock at the gallery's instant (a Wednesday morning in
// May, so that calendars show a whole month around it) while it lives.
class HoldGalleryClock {
public:
    HoldGalleryClock();
    ~HoldGalleryClock();
    HoldGalleryClock(const HoldGalleryClock&) = delete;
    HoldGalleryClock& operator=(const HoldGalleryClock&) = delete;
};
