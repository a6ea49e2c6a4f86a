// Every text colour the configuration and the controls draw with, on every
// background it is drawn on, reaches a contrast ratio of 4.5:1 (the WCAG
// formula) in both screen configurations. Backgrounds are configured colours,
// colours the drawing code fixes, or pixels of the generated bitmaps that
// text lies on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// Channels run from 0 to 255. The member order is red, green, blue, while the configuration values
// and the bitmap bytes come in other orders, so both readers reorder them.
struct Rgb {
    int r, g, b;
};

// Without the environment variable the path is relative to the working directory, so the test then
// has to run from a folder directly below the source root.
std::string SourceDir() {
    const char* repo = std::getenv("NVR_SOURCE_DIR");
    return repo ? repo : "..";
}

// The "key=0xBBGGRR" colours of the two colour sections of a configuration.
std::map<std::string, Rgb> ReadColours(const std::string& path) {
    // A file that can't be opened gives an empty map, which the test reports together with the
    // path.
    std::map<std::string, Rgb> out;
    std::ifstream in(path, std::ios::binary);
    std::string line, section;
    while (std::getline(in, line)) {
        // Binary mode leaves the carriage return of a CRLF line in place, so it is cut off here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            // For "[extracolors]" the bracket is at index 12, so 11 characters are taken from
            // index 1. Without a closing bracket the rest of the line becomes the name.
            section = line.substr(1, line.find(']') - 1);
            continue;
        }
        // Both sections fill the same map, so a key that stands in both keeps the value read last.
        if (section != "windowelementcolors" && section != "extracolors") continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        // Base 16 accepts the 0x prefix and stops at the first character that is no hex digit. A
        // value with no digits becomes 0, which is black.
        const unsigned long v = std::strtoul(line.c_str() + eq + 1, nullptr, 16);
        // Red is the low byte: 0xE93682 gives 0x82, 0x36, 0xE9, that is RGB(130,54,233). The key
        // is the text before '=' exactly as written, spaces included, and must equal the name used
        // in kPairs.
        out[line.substr(0, eq)] = Rgb{int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)};
    }
    return out;
}

// Pixel (x, y) of a generated 24-bit bitmap (rows stored bottom up).
bool BitmapPixel(const std::string& name, int x, int y, Rgb* out) {
    std::ifstream in(SourceDir() + "/guiRes/40Res/bmp/" + name + ".bmp", std::ios::binary);
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The two headers of a bitmap take 54 bytes, and byte 28 holds the bits per pixel. A missing
    // file reads as empty and is refused here too, before any header field is used.
    if (d.size() < 54 || d[28] != 24) return false;
    auto le32 = [&](size_t at) { return int(d[at] | d[at + 1] << 8 | d[at + 2] << 16 | d[at + 3] << 24); };
    // The header gives the start of the pixels at byte 10, the width at 18 and the height at 22,
    // all little-endian.
    const int offset = le32(10), w = le32(18), h = le32(22);
    // A negative height, which marks a bitmap stored top down, also fails here because y >= h then
    // holds.
    if (x < 0 || y < 0 || x >= w || y >= h) return false;
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes (15 + 3)
    // & ~3 = 16.
    const size_t pitch = (size_t(w) * 3 + 3) & ~size_t(3);
    // y counts from the top, so y = 0 picks the last stored row, h - 1. Each pixel is stored blue,
    // green, red.
    const size_t at = size_t(offset) + size_t(h - 1 - y) * pitch + size_t(x) * 3;
    // A truncated file can have a good header and still end before this pixel.
    if (at + 3 > d.size()) return false;
    *out = Rgb{d[at + 2], d[at + 1], d[at]};
    return true;
}

// Relative luminance, from 0 for black to 1 for white: each channel is made linear first, and the
// three weights add up to 1.
double Luminance(Rgb c) {
    auto lin = [](int v) {
        const double s = v / 255.0;
        // The straight part covers channel values up to 10 (10 / 255 = 0.0392); from 11 on the
        // power curve applies.
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

// The lighter colour always goes on top, so the order of the arguments doesn't matter and the
// result is between 1 and 21. The 0.05 also keeps the divisor above zero for black.
double Contrast(Rgb a, Rgb b) {
    double la = Luminance(a), lb = Luminance(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

// A colour source: a configuration key, a fixed colour, or a bitmap pixel.
struct Colour {
    // Exactly one of key, fixed and bitmap is meant to be set. The test and Describe both look at
    // key first, then bitmap, and take fixed when both are null.
    const char* key = nullptr;  // configuration key
    Rgb fixed{-1, -1, -1};
    const char* bitmap = nullptr;
    int x = 0, y = 0;
};
// These three helpers fill one source each and leave the others at their unset values. The name
// pointers are kept, not copied, so they must outlive the table; string literals do.
Colour Key(const char* k) { return Colour{k, {-1, -1, -1}, nullptr, 0, 0}; }
Colour Fixed(int r, int g, int b) { return Colour{nullptr, {r, g, b}, nullptr, 0, 0}; }
Colour Pixel(const char* name, int x, int y) { return Colour{nullptr, {-1, -1, -1}, name, x, y}; }

// The text in where appears only in failure messages; it tells apart rows that use the same
// colours or bitmap.
struct Pair {
    Colour text, back;
    const char* where;
};

// Each row is checked against both configurations, so a key named here has to exist in both files.
// A new combination of text and background in the drawing code needs its own row, since nothing
// here finds it by itself. Pixel positions count from the top left corner of the bitmap.
const Pair kPairs[] = {
    // Labels, edits and lists.
    {Key("fc_control_normal"), Key("bkc_control_normal"), "control text"},
    {Key("fc_control_normal"), Key("bkc_win_normal"), "labels on a page"},
    {Key("fc_control_normal"), Key("bkc_dlg_normal"), "labels on a dialog"},
    {Key("fc_control_normal"), Key("bkc_static"), "framed statics"},
    {Key("fc_control_normal"), Key("bkc_hint"), "hint boxes"},
    {Key("fc_control_normal"), Key("bkc_tip_normal"), "bubble tips"},
    {Key("fc_control_disabled"), Key("bkc_control_normal"), "disabled control text"},
    {Key("fc_control_disabled"), Key("bkc_win_normal"), "disabled labels on a page"},
    {Key("fc_control_disabled"), Key("bkc_caption_disabled"), "disabled framed controls"},
    {Key("fc_control_disabled"), Pixel("edit_bk_dis", 4, 16), "disabled edits"},
    {Key("fc_control_normal"), Pixel("edit_bk", 4, 16), "edits"},
    {Key("fc_control_hilite"), Key("bkc_control_normal"), "list box rows"},
    {Key("fc_control_hilite"), Key("bkc_control_hilite"), "highlighted grid cells, progress text"},
    {Key("fc_control_selected"), Key("bkc_defcontrol_selected"), "selected list rows and edit selections"},
    // The edit fills a selection with bkc_defcontrol_selected, disabled or not.
    {Key("fc_control_seldisable"), Key("bkc_defcontrol_selected"), "selection of a disabled edit"},
    {Key("fc_control_selected"), Key("bkc_control_selected"), "tree view selection"},
    {Key("fc_lbif_style2"), Key("listbox_matrix_fill1_start"), "list grid, second fill"},
    {Key("fc_lbif_style3"), Key("bkc_control_normal"), "list grid, third style"},
    // Buttons: the push button faces and the frame button.
    {Key("fc_control_normal"), Pixel("pushbutton", 12, 18), "push button"},
    {Key("fc_control_disabled"), Pixel("pushbutton", 12, 18), "disabled push button"},
    {Key("fc_control_hilite"), Pixel("pushbutton_hilite", 12, 18), "focused push button"},
    {Key("fc_control_hilite"), Pixel("pushbutton", 12, 18), "focused image push button"},
    {Key("fc_control_hilite"), Pixel("framebutton", 16, 16), "focused frame button"},
    {Key("fc_control_normal"), Fixed(245, 245, 245), "frame button"},
    {Key("fc_control_selected"), Pixel("framebutton_disable", 16, 16), "disabled frame button"},
    {Key("fc_control_normal"), Key("bkc_pushbutton_start_normal"), "plain-face button, top"},
    {Key("fc_control_normal"), Key("bkc_pushbutton_end_normal"), "plain-face button, bottom"},
    {Key("fc_control_hilite"), Key("bkc_pushbutton_end_normal"), "focused plain-face button"},
    {Key("fc_control_normal"), Key("bkc_pushbutton_end_pushed"), "pressed plain-face button"},
    // Captions, menus and property sheets.
    {Key("fc_caption_normal"), Key("bkc_caption_normal"), "caption"},
    {Key("fc_caption_hilite"), Key("bkc_caption_hilite"), "active caption"},
    {Key("fc_caption_disabled"), Key("bkc_caption_disabled"), "inactive caption"},
    {Key("fc_caption_selected"), Key("bkc_caption_selected"), "selected caption"},
    {Key("fc_caption_normal"), Pixel("caption", 4, 20), "caption bar bitmap"},
    {Key("fc_menuitem_normal"), Key("bkc_menuitem_normal"), "menu item"},
    {Key("fc_menuitem_hilite"), Key("bkc_menuitem_hilite"), "highlighted menu item"},
    {Key("fc_menuitem_disabled"), Key("bkc_menuitem_normal"), "disabled menu item"},
    {Key("fc_menuitem_disabled"), Key("bkc_menuitem_disabled"), "disabled menu item, own background"},
    {Key("fc_menuitem_selected"), Key("bkc_menuitem_selected"), "selected menu item"},
    {Key("fc_prop_normal"), Key("bkc_prop_normal"), "property sheet tab"},
    {Key("fc_prop_hilite"), Key("bkc_prop_hilite"), "active tab"},
    {Key("fc_prop_disabled"), Key("bkc_prop_disabled"), "hidden tab"},
    {Key("fc_prop_selected"), Key("bkc_prop_selected"), "selected tab"},
    {Key("fc_prop_normal"), Pixel("propsheet_h_dark", 4, 20), "tab bitmap"},
    {Key("fc_prop_hilite"), Pixel("propsheet_h_light", 4, 20), "active tab bitmap"},
    // Month calendar.
    {Key("fc_mcclr_df_day"), Key("bkc_mcclr_df_day"), "calendar days"},
    {Key("fc_mcclr_df_day"), Pixel("calendar_bk_year", 4, 18), "calendar title"},
    {Key("fc_mcclr_df_day"), Pixel("calendar_year", 30, 15), "calendar title, plain bitmaps"},
    {Key("bkc_mcclr_df_arrow"), Pixel("calendar_bk_year", 4, 18), "calendar title arrows"},
    {Key("fc_mcclr_df_day"), Pixel("calendar_bk_day", 20, 16), "calendar day cell"},
    {Key("fc_mcclr_df_day"), Pixel("calendar_day", 20, 16), "calendar day cell, plain bitmaps"},
    {Key("fc_mcclr_df_day"), Pixel("calendar_focus", 20, 16), "chosen day"},
    {Key("fc_mcclr_df_trailing"), Key("bkc_mcclr_df_day"), "days of other months"},
    {Key("fc_mcclr_df_dayhi"), Key("bkc_mcclr_df_dayhi"), "highlighted day"},
    {Key("fc_mcclr_df_weekcapt"), Key("bkc_mcclr_df_weekcapt"), "week-day captions"},
    {Key("fc_mcclr_df_weekcapt"), Pixel("calendar_bk_week", 4, 14), "week-day caption bitmap"},
    {Key("fc_mcclr_df_title"), Pixel("calendar_alarm", 6, 6), "alarm day"},
    {Key("fc_mcclr_df_title"), Pixel("calendar_plan", 6, 6), "plan day"},
    {Key("fc_mcclr_df_title"), Pixel("calendar_record", 6, 6), "record day"},
    // Time bars and list views.
    {Key("fgc_timetagtrack_normal"), Key("bkc_timetagtrack_normal"), "time bar labels"},
    {Key("fgc_timetagtrack_normal"), Pixel("timebar_bk", 4, 20), "day time bar labels"},
    {Fixed(255, 255, 255), Pixel("timebar_bk", 4, 20), "time bar cursor text"},
    {Fixed(255, 255, 255), Pixel("listv_head", 4, 18), "list view header"},
    {Key("fc_control_selected"), Key("bkc_control_selected_lv"), "list view selection"},
    {Key("fc_control_selected"), Key("bkc_control_hilight_lv"), "list view selection with the focus"},
    {Fixed(58, 59, 67), Key("bkc_control_fill0_lv"), "striped list view"},
    {Fixed(58, 59, 67), Key("bkc_control_fill1_lv"), "striped list view, second stripe"},
    // Tree view rows (colours the drawing fixes).
    {Fixed(62, 62, 63), Key("bkc_control_normal"), "tree view rows"},
    {Fixed(247, 251, 254), Fixed(0, 93, 163), "tree view parent rows"},
    // Progress bar, flat style.
    {Key("fc_control_selected"), Fixed(130, 54, 233), "flat progress bar"},
};

std::string Describe(const Colour& c) {
    if (c.key) return c.key;
    if (c.bitmap) return std::string(c.bitmap) + " pixel";
    char text[32];
    // The longest valid text, "RGB(255,255,255)", has 16 characters and fits the buffer with its
    // terminator.
    std::snprintf(text, sizeof text, "RGB(%d,%d,%d)", c.fixed.r, c.fixed.g, c.fixed.b);
    return text;
}

// The parameter is the file name of the configuration, without its folder.
class TextContrast : public ::testing::TestWithParam<const char*> {};

// Reads one configuration, turns both sides of each row into RGB values and compares their
// contrast with the limit.
TEST_P(TextContrast, EveryTextColourReadsOnItsBackground) {
    const std::string path = SourceDir() + "/guiRes/40Res/conf/" + GetParam();
    const std::map<std::string, Rgb> colours = ReadColours(path);
    ASSERT_FALSE(colours.empty()) << path;
    auto resolve = [&](const Colour& c, Rgb* out) {
        if (c.key) {
            auto it = colours.find(c.key);
            // A missing key is an error of its own and must not pass as black, which could give a
            // good ratio by chance.
            if (it == colours.end()) return false;
            *out = it->second;
            return true;
        }
        // The bitmap is read from disk again for every pixel, and both configurations use the same
        // bitmap folder.
        if (c.bitmap) return BitmapPixel(c.bitmap, c.x, c.y, out);
        *out = c.fixed;
        return true;
    };
    for (const Pair& p : kPairs) {
        Rgb text{}, back{};
        // A colour that can't be found ends the test for this configuration, because there is
        // nothing to compare.
        ASSERT_TRUE(resolve(p.text, &text)) << GetParam() << ": " << Describe(p.text);
        ASSERT_TRUE(resolve(p.back, &back)) << GetParam() << ": " << Describe(p.back);
        // A low ratio doesn't stop the loop, so one run lists all the failing pairs.
        EXPECT_GE(Contrast(text, back), 4.5) << GetParam() << ", " << p.where << ": " << Describe(p.text) << " on "
                                            << Describe(p.back);
    }
}

INSTANTIATE_TEST_SUITE_P(BothScreens, TextContrast, ::testing::Values("1920x1080.cfg", "720x576.cfg"));

TEST(TextContrastFormula, KnownRatios) {
    // White has luminance 1 and black 0, so the ratio is 1.05 / 0.05 = 21, the upper end of the
    // scale.
    EXPECT_NEAR(Contrast({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    // Equal colours give 1, the lower end.
    EXPECT_NEAR(Contrast({255, 255, 255}, {255, 255, 255}), 1.0, 1e-9);
    // Grey 118 has a luminance of about 0.181, and 1.05 / 0.231 is about 4.54. This value depends
    // on the power curve, which pure black and white don't test.
    EXPECT_NEAR(Contrast({118, 118, 118}, {255, 255, 255}), 4.54, 0.01);  // the usual 4.5:1 grey
}

}  // namespace
