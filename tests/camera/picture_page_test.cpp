// The picture settings page with the test back end: the sections' rows and
// ranges follow the camera's picture ability, the lists and their
// refusals, the accordion, the OSD frames dragged on the picture, and Apply
// storing the edited fields merged into a fresh read of the channel.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/camera/camera_page.h"
#include "app/camera/picture_page.h"
#include "app/camera/picture_sections.h"
#include "app/frame/all_window.h"
#include "app/frame/main_window.h"
#include "app/frame/top_bar.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/preview_page.h"
#include "app/widgets/slider_group.h"
#include "app_support/frame_gui_support.h"
#include "button.h"
#include "combobox.h"
#include "dc.h"
#include "element_colors.h"
#include "memdc.h"
#include "message.h"
#include "message_box.h"
#include "paint.h"
#include "property_sheet.h"
#include "support/backend_fixture.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"

namespace {

const char* const kSection = "cameraset_displayset";

class PicturePageTest : public FrameGuiSuite {
protected:
    void SetUp() override {
        FrameGuiSuite::SetUp();
        gui_mainmenu_pages_init();
        g_allwin_reopen_pending = 0;
        g_preview_first_show = 0;
        g_image_day_night_sets = 0;
    }
    void TearDown() override {
        g_image_day_night_sets = 0;
        FrameGuiSuite::TearDown();
    }
    // Opens the camera page on the picture page with camera channel shown
    // (none for 0), runs check on it.
    static void OnPage(int channel, std::function<void(HWND page)> check) {
        Inside([channel, check] {
            const int id = TOPBAR_PAGE_BUTTON + 4;
            mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, static_cast<WPARAM>(id),
                           static_cast<LPARAM>(mg_GetDlgItem(g_topbar_hwnd, id)));
            Pump();
            const HWND tab = mg_GetDlgItem(g_camerawin_page, CAMERAWIN_TAB);
            mg_SendMessage(tab, PROPSHEET_SETACTIVEINDEX, CAMERAWIN_PAGE_PICTURE, 0);
            Pump();
            const auto page = static_cast<HWND>(mg_SendMessage(tab, PROPSHEET_GETPAGE, CAMERAWIN_PAGE_PICTURE, 0));
            if (channel > 0) {
                gui_displayset_open_channel(page, channel);
                Pump();
            }
            check(page);
            EndSheet(g_allwin_hwnd);
        });
        gui_allwin_open(Owner());
    }
    static HWND Section(int k) { return g_displayset_sections[k]; }
    static HWND Ctrl(HWND w, int id) { return mg_GetDlgItem(w, id); }
    // Shown by its own style: a section's sheet may be closed.
    static bool Shown(HWND w, int id) { return (GetWindowStyle(Ctrl(w, id)) & STYLE_VISIBLE) != 0; }
    static bool Told(const std::vector<std::string>& told, const std::string& text) {
        for (const std::string& t : told)
            if (t == text) return true;
        return false;
    }
    static bool On(HWND w, int id) { return mg_IsWindowEnabled(Ctrl(w, id)); }
    static std::string Text(HWND w, int id) {
        char text[64] = "";
        mg_GetWindowText(Ctrl(w, id), text, sizeof text);
        return text;
    }
    static std::vector<std::string> Items(HWND w, int id) {
        std::vector<std::string> out;
        const int count = static_cast<int>(mg_SendMessage(Ctrl(w, id), COMBOBOX_GETCOUNT, 0, 0));
        for (int i = 0; i < count; i++) {
            char text[64] = "";
            mg_SendMessage(Ctrl(w, id), COMBOBOX_GETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            out.push_back(text);
        }
        return out;
    }
    static int Chosen(HWND w, int id) { return static_cast<int>(mg_SendMessage(Ctrl(w, id), COMBOBOX_GETSELECTED, 0, 0)); }
    static void Choose(HWND w, int id, int value) {
        mg_SendMessage(Ctrl(w, id), COMBOBOX_SETSELECTED, static_cast<WPARAM>(value), 0);
        mg_SendMessage(w, MSG_COMMAND, static_cast<WPARAM>(id | COMBOBOX_N_SELECTED << 16), 0);
        Pump();
    }
    // The slider moved to value and reporting code.
    static void Slide(HWND w, int id, int value, int code) {
        mg_SendMessage(Ctrl(w, id), TRACKBAR_SETPOS, static_cast<WPARAM>(value), 0);
        mg_SendMessage(w, MSG_COMMAND, static_cast<WPARAM>(id | code << 16), 0);
        Pump();
    }
    static int Position(HWND w, int id) { return static_cast<int>(mg_SendMessage(Ctrl(w, id), TRACKBAR_GETPOS, 0, 0)); }
    static Rect Place(HWND w, int id) {
        Rect r{};
        mg_GetWindowRect(Ctrl(w, id), &r);
        return r;
    }
    static int KeyH(const char* key) {
        int h = 0;
        gui_res_rect(kSection, key, nullptr, nullptr, nullptr, &h);
        return h;
    }
    static int KeyY(const char* key) {
        int y = 0;
        gui_res_rect(kSection, key, nullptr, &y, nullptr, nullptr);
        return y;
    }
    static std::string Caption(const char* key) { return gui_res_caption(kSection, key); }
    // The lists' options are named by the shared option captions.
    static std::string Option(const char* key) { return gui_res_caption("typecfg", key); }
    // The refusals' texts every page shares, read from the common section.
    static std::string Common(const char* key) {
        const std::string text = gui_res_caption("commons", key);
        EXPECT_FALSE(text.empty()) << key << " is a common text";
        return text;
    }
    static void Apply(HWND page) {
        mg_SendMessage(page, MSG_COMMAND, DISPLAYSET_APPLY, 0);
        Pump();
    }
    static void Everything(ImageAbility* a) {
        for (ImageAbilityEntry& e : a->param) e = ImageAbilityEntry{1, 100, 0, {}};
        a->rotate_supported = a->mirror_supported = 1;
        a->wdr = ImageAbilityEntry{1, 100, 0, {}};
        a->daynight_supported = a->dnr_supported = 1;
    }
};

// Each colour row is shown only where the camera offers it, with the
// camera's range; the rows below a hidden one close up.
TEST_F(PicturePageTest, ColourRowsFollowThePictureAbility) {
    const int rowsHeight = [] {
        int sum = 0;
        for (const char* k : {"brightness", "contrast", "saturation", "hue", "sharpness", "denoising",
                              "defogging_mode", "defogging", "rotate", "mirror"})
            sum += KeyH(k) + 13;
        return sum;
    }();
    const struct {
        const char* name;
        std::function<void(ImageAbility*)> give;
        bool brightness, contrast, rotate;
        int collapse;
    } cases[] = {
        {"nothing offered", [](ImageAbility*) {}, false, false, false, rowsHeight},
        {"brightness 10..90 only",
         [](ImageAbility* a) { a->param[IMAGE_BRIGHTNESS] = ImageAbilityEntry{1, 90, 10, {}}; }, true, false, false,
         rowsHeight - KeyH("brightness") - 13},
        {"a supported flag other than 1 is not offered",
         [](ImageAbility* a) { a->param[IMAGE_CONTRAST] = ImageAbilityEntry{2, 90, 10, {}}; }, false, false, false,
         rowsHeight},
        {"everything", [](ImageAbility* a) { Everything(a); }, true, true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureBackend backend;
        backend.records().channel = 2;
        c.give(&backend.records().image_ability);
        backend.records().camera[1].color_sets[0].brightness = 5;  // below the camera's minimum
        backend.records().camera[1].color_sets[0].contrast = 77;
        OnPage(2, [&](HWND) {
            const HWND s = Section(SECTION_COLOR);
            EXPECT_EQ(Shown(s, COLOR_BRIGHTNESS), c.brightness);
            EXPECT_EQ(Shown(s, COLOR_BRIGHTNESS + SLIDER_VALUE), c.brightness);
            EXPECT_EQ(Shown(s, COLOR_CONTRAST + SLIDER_CAPTION), c.contrast);
            EXPECT_EQ(Shown(s, COLOR_ROTATE), c.rotate);
            EXPECT_EQ(g_color_collapse, c.collapse);
            EXPECT_TRUE(Shown(s, COLOR_MODE));
            if (c.brightness && !c.contrast) {
                EXPECT_EQ(Text(s, COLOR_BRIGHTNESS + SLIDER_MIN_CAPTION), "10");
                EXPECT_EQ(Text(s, COLOR_BRIGHTNESS + SLIDER_MAX_CAPTION), "90");
                EXPECT_EQ(Position(s, COLOR_BRIGHTNESS), 10) << "kept inside the camera's range";
                EXPECT_EQ(Text(s, COLOR_BRIGHTNESS + SLIDER_VALUE), "10");
            }
            if (!c.contrast) {
                EXPECT_EQ(g_displayset_record.color_sets[0].contrast, 77) << "a hidden row's field is left alone";
            }
            if (c.contrast) {
                // The next rows stand where the layout puts them.
                EXPECT_EQ(Place(s, COLOR_CONTRAST).top, KeyY("contrast"));
            }
        });
    }
}

// A slider shows where it is while it moves and stores on release or step,
// into the set being edited.
TEST_F(PicturePageTest, SlidersStoreIntoTheEditedSet) {
    for (int set : {0, 1}) {
        SCOPED_TRACE(set);
        FixtureBackend backend;
        backend.records().channel = 2;
        Everything(&backend.records().image_ability);
        CameraChannelConfig& cam = backend.records().camera[1];
        // A day that ends as it starts has no day time: whatever the clock, night.
        cam.day_start_hour = 12, cam.day_end_hour = 12;
        g_image_day_night_sets = set;
        OnPage(2, [&](HWND page) {
            EXPECT_EQ(g_image_set, set);
            const HWND s = Section(SECTION_COLOR);
            Slide(s, COLOR_BRIGHTNESS, 37, TRACKBAR_N_DRAGGED);
            EXPECT_EQ(Text(s, COLOR_BRIGHTNESS + SLIDER_VALUE), "37");
            EXPECT_EQ(g_displayset_record.color_sets[set].brightness, 0) << "not stored while dragged";
            EXPECT_FALSE(On(page, DISPLAYSET_APPLY));
            Slide(s, COLOR_BRIGHTNESS, 37, TRACKBAR_N_RELEASED);
            EXPECT_EQ(g_displayset_record.color_sets[set].brightness, 37);
            Slide(s, COLOR_SHARPNESS, 12, TRACKBAR_N_STEPPED);
            EXPECT_EQ(g_displayset_record.enhance_sets[set].sharpness, 12);
            EXPECT_EQ(g_displayset_record.color_sets[1 - set].brightness, 0) << "the other set stays";
            EXPECT_TRUE(On(page, DISPLAYSET_APPLY));
        });
    }
}

// A camera takes its own colour mode only, which starts the set's values
// from 0; the defog level follows the defog mode.
TEST_F(PicturePageTest, ColourModeAndDefog) {
    FixtureBackend backend;
    backend.records().channel = 2;
    Everything(&backend.records().image_ability);
    backend.records().camera[1].color_sets[0] = ImageColorSet{50, 60, 40, 55};
    backend.records().camera[1].enhance_sets[0].sharpness = 30;
    backend.records().camera[1].enhance_sets[0].defog_level = 44;
    OnPage(2, [&](HWND) {
        const HWND s = Section(SECTION_COLOR);
        EXPECT_EQ(Items(s, COLOR_MODE), std::vector<std::string>{Option("custom")});
        EXPECT_FALSE(On(s, COLOR_DEFOG)) << "defog off";
        Choose(s, COLOR_MODE, 255);
        const CameraChannelConfig& r = g_displayset_record;
        EXPECT_EQ(r.enhance_sets[0].color_mode, 255);
        EXPECT_EQ(r.color_sets[0].brightness + r.color_sets[0].contrast + r.color_sets[0].hue +
                      r.color_sets[0].saturation + r.enhance_sets[0].sharpness,
                  0);
        EXPECT_EQ(Position(s, COLOR_BRIGHTNESS), 0);
        EXPECT_EQ(Text(s, COLOR_CONTRAST + SLIDER_VALUE), "0");
        Slide(s, COLOR_DEFOG, 9, TRACKBAR_N_DRAGGED);  // not stored
        Choose(s, COLOR_DEFOG_MODE, 1);
        EXPECT_TRUE(On(s, COLOR_DEFOG));
        EXPECT_TRUE(On(s, COLOR_DEFOG + SLIDER_MIN_CAPTION));
        EXPECT_EQ(Position(s, COLOR_DEFOG), 44) << "the slider and its value from the level";
        EXPECT_EQ(Text(s, COLOR_DEFOG + SLIDER_VALUE), "44");
        Choose(s, COLOR_DEFOG_MODE, 0);
        EXPECT_FALSE(On(s, COLOR_DEFOG + SLIDER_CAPTION));
        EXPECT_EQ(Items(s, COLOR_ROTATE).size(), 4u) << "the camera's rotations";
        Choose(s, COLOR_ROTATE, 4);
        EXPECT_EQ(r.rotate, 4);
    });
}

// A value field that answers a number.
LRESULT SpinAnswers42(HWND w, UINT message, WPARAM wParam, LPARAM lParam);
WNDPROC g_value_proc;
LRESULT SpinAnswers42(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == COMBOBOX_GETSPINVALUE) return 42;
    return g_value_proc(w, message, wParam, lParam);
}

// Each control stores its own field and no other: a brightness below the
// camera's range (the slider held at 10) stays 5 through the mirror's,
// the rotation's and the contrast's stores. The rotation is stored on any
// of its notifications; a number edited in a value field goes onto its
// slider and into the set.
TEST_F(PicturePageTest, EachControlStoresItsOwnField) {
    FixtureBackend backend;
    backend.records().channel = 2;
    Everything(&backend.records().image_ability);
    backend.records().image_ability.param[IMAGE_BRIGHTNESS] = ImageAbilityEntry{1, 90, 10, {}};
    CameraChannelConfig& cam = backend.records().camera[1];
    cam.color_sets[0].brightness = 5;
    cam.rotate = 1, cam.mirror = 1;
    OnPage(2, [&](HWND page) {
        const HWND s = Section(SECTION_COLOR);
        const CameraChannelConfig& r = g_displayset_record;
        ASSERT_EQ(Position(s, COLOR_BRIGHTNESS), 10);
        Choose(s, COLOR_MIRROR, 4);
        EXPECT_EQ(r.mirror, 4);
        Slide(s, COLOR_CONTRAST, 61, TRACKBAR_N_RELEASED);
        EXPECT_EQ(r.color_sets[0].contrast, 61);
        mg_SendMessage(Ctrl(s, COLOR_ROTATE), COMBOBOX_SETSELECTED, 8, 0);
        mg_SendMessage(s, MSG_COMMAND, static_cast<WPARAM>(COLOR_ROTATE | COMBOBOX_N_SETFOCUS << 16), 0);
        Pump();
        EXPECT_EQ(r.rotate, 8) << "any notification of the rotation";
        EXPECT_EQ(r.color_sets[0].brightness, 5) << "no other control's store touched it";
        EXPECT_TRUE(On(page, DISPLAYSET_APPLY));

        const HWND value = Ctrl(s, COLOR_SATURATION + SLIDER_VALUE);
        g_value_proc = SetWindowCallbackProc(value, SpinAnswers42);
        for (int code : {COMBOBOX_N_SETFOCUS, COMBOBOX_N_CHANGED}) {
            mg_SendMessage(s, MSG_COMMAND, static_cast<WPARAM>((COLOR_SATURATION + SLIDER_VALUE) | code << 16), 0);
            Pump();
        }
        SetWindowCallbackProc(value, g_value_proc);
        EXPECT_EQ(Position(s, COLOR_SATURATION), 42);
        EXPECT_EQ(Text(s, COLOR_SATURATION + SLIDER_VALUE), "42");
        EXPECT_EQ(r.color_sets[0].saturation, 42);
        EXPECT_EQ(r.color_sets[0].brightness, 5);
    });
}

// The shutter list shows the stored exposure's row; a long one is refused
// while wide dynamic range is on.
TEST_F(PicturePageTest, ExposureRowsAndTheWdrRefusal) {
    const struct {
        uint32_t stored;
        std::string shown;
    } shown[] = {{40000, "1/25"}, {30000, "1"}, {10, "1/100000"}};
    for (const auto& c : shown) {
        FixtureBackend backend;
        backend.records().channel = 2;
        backend.records().camera[1].exposure_time = c.stored;
        OnPage(2, [&](HWND) {
            const HWND s = Section(SECTION_EXPOSURE);
            EXPECT_EQ(Items(s, EXPOSURE_TIME).size(), 17u);
            EXPECT_EQ(Items(s, EXPOSURE_TIME)[static_cast<size_t>(Chosen(s, EXPOSURE_TIME))], c.shown);
        });
    }
    FixtureBackend backend;
    backend.records().channel = 2;
    backend.records().camera[1].exposure_time = 40000;
    backend.records().camera[1].wdr_mode = 1;
    OnPage(2, [&](HWND page) {
        const HWND s = Section(SECTION_EXPOSURE);
        std::vector<std::string> told;
        Inside([&] { told = AnswerActiveBox(IDOK); });
        Choose(s, EXPOSURE_TIME, 3);  // 1/12
        EXPECT_TRUE(Told(told, Common("exposure_time_err")));
        EXPECT_EQ(Chosen(s, EXPOSURE_TIME), 4) << "back to 1/25";
        EXPECT_EQ(g_displayset_record.exposure_time, 40000u);
        EXPECT_FALSE(On(page, DISPLAYSET_APPLY));
        Choose(s, EXPOSURE_TIME, 5);  // 1/50 is short enough
        EXPECT_EQ(g_displayset_record.exposure_time, 20000u);
        g_displayset_record.wdr_mode = 0;
        Choose(s, EXPOSURE_TIME, 0);
        EXPECT_EQ(g_displayset_record.exposure_time, 1000000u);
    });
}

// The day/night rows each mode shows; the section is hidden where the
// camera has no switch.
TEST_F(PicturePageTest, DayNightRowsFollowTheMode) {
    const struct {
        int mode;
        bool supported, sensitivity, switchTime, schedule, status;
    } cases[] = {
        {0, true, false, false, false, false}, {1, true, false, false, false, false},
        {2, true, true, true, false, false},   {3, true, false, false, true, false},
        {4, true, false, false, false, true},  {2, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.supported ? "" : " unsupported"));
        FixtureBackend backend;
        backend.records().channel = 2;
        backend.records().image_ability.daynight_supported = c.supported ? 1 : 0;
        backend.records().camera[1].daynight_mode = static_cast<uint8_t>(c.mode);
        backend.records().camera[1].switch_time = 30;
        // Every mode offered, as a camera that does not narrow the list.
        backend.SetResult(sc_get_image_option_list, -1);
        OnPage(2, [&](HWND) {
            const HWND s = Section(SECTION_DAYNIGHT);
            EXPECT_EQ(Shown(s, DAYNIGHT_MODE), c.supported);
            EXPECT_EQ(Shown(s, DAYNIGHT_SENSITIVITY), c.sensitivity);
            EXPECT_EQ(Shown(s, DAYNIGHT_SWITCH_TIME), c.switchTime);
            EXPECT_EQ(Shown(s, DAYNIGHT_SWITCH_VALUE), c.switchTime);
            EXPECT_EQ(Shown(s, DAYNIGHT_START), c.schedule);
            EXPECT_EQ(Shown(s, DAYNIGHT_END), c.schedule);
            EXPECT_EQ(Shown(s, DAYNIGHT_STATUS), c.status);
            EXPECT_EQ(Items(s, DAYNIGHT_MODE).size(), 5u);
            EXPECT_EQ(Text(s, DAYNIGHT_SWITCH_TIME + SLIDER_MIN_CAPTION), "5");
            EXPECT_EQ(Text(s, DAYNIGHT_SWITCH_TIME + SLIDER_MAX_CAPTION), "120");
            EXPECT_EQ(Text(s, DAYNIGHT_SWITCH_VALUE), "30");
        });
    }
}

// The camera's option list narrows the modes by position; a change of
// mode shows its rows and is stored.
TEST_F(PicturePageTest, DayNightModeChangeAndSchedule) {
    FixtureBackend backend;
    backend.records().channel = 2;
    backend.records().image_ability.daynight_supported = 1;
    CameraChannelConfig& cam = backend.records().camera[1];
    cam.sched_start_hour = 7, cam.sched_end_hour = 7, cam.sched_end_min = 59, cam.sched_end_sec = 59;
    OnPage(2, [&](HWND page) {
        const HWND s = Section(SECTION_DAYNIGHT);
        EXPECT_EQ(Items(s, DAYNIGHT_MODE).size(), 4u) << "the fixture's list holds four entries";
        Choose(s, DAYNIGHT_MODE, 3);
        EXPECT_EQ(g_displayset_record.daynight_mode, 3);
        EXPECT_TRUE(Shown(s, DAYNIGHT_START));
        EXPECT_FALSE(Shown(s, DAYNIGHT_SENSITIVITY));
        EXPECT_TRUE(On(page, DISPLAYSET_APPLY));

        const auto setStart = [&](int h, int m, int sec) {
            mg_SendMessage(Ctrl(s, DAYNIGHT_START), COMBOBOX_SETFIELD, 1, h);
            mg_SendMessage(Ctrl(s, DAYNIGHT_START), COMBOBOX_SETFIELD, 2, m);
            mg_SendMessage(Ctrl(s, DAYNIGHT_START), COMBOBOX_SETFIELD, 3, sec);
            mg_SendMessage(s, MSG_COMMAND, static_cast<WPARAM>(DAYNIGHT_START | COMBOBOX_N_SELECTED << 16), 0);
            Pump();
        };
        std::vector<std::string> told;
        Inside([&] { told = AnswerActiveBox(IDOK); });
        setStart(8, 0, 0);
        EXPECT_TRUE(Told(told, Common("daynight_schedule_time_err")));
        EXPECT_EQ(mg_SendMessage(Ctrl(s, DAYNIGHT_START), COMBOBOX_GETFIELD, 1, 0), 7) << "the stored start again";
        EXPECT_EQ(g_displayset_record.sched_start_hour, 7);
        EXPECT_EQ(g_displayset_record.sched_start_min, 0);
        setStart(7, 59, 59);  // equal to the end: accepted
        EXPECT_EQ(g_displayset_record.sched_start_min, 59);
        EXPECT_EQ(g_displayset_record.sched_start_sec, 59);
    });
}

// Wide dynamic range is refused with a long shutter; its level row needs a maximum.
TEST_F(PicturePageTest, WideDynamicRange) {
    const struct {
        uint32_t exposure;
        uint8_t max;
        int mode;
        bool refused, level;
    } cases[] = {
        {40000, 100, 1, false, true},
        {80000, 100, 1, true, false},
        {40000, 0, 2, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.exposure << " max " << int(c.max));
        FixtureBackend backend;
        backend.records().channel = 2;
        backend.records().image_ability.wdr = ImageAbilityEntry{1, c.max, 0, {}};
        backend.records().camera[1].exposure_time = c.exposure;
        backend.records().camera[1].wdr_level = 60;
        OnPage(2, [&](HWND) {
            const HWND s = Section(SECTION_WDR);
            EXPECT_TRUE(Shown(s, WDR_MODE));
            EXPECT_FALSE(Shown(s, WDR_LEVEL)) << "off: no level";
            std::vector<std::string> told;
            if (c.refused) Inside([&] { told = AnswerActiveBox(IDOK); });
            Choose(s, WDR_MODE, c.mode);
            EXPECT_EQ(Told(told, Common("exposure_time_err")), c.refused);
            EXPECT_EQ(g_displayset_record.wdr_mode, c.refused ? 0 : c.mode);
            EXPECT_EQ(Chosen(s, WDR_MODE), c.refused ? 0 : c.mode);
            EXPECT_EQ(Shown(s, WDR_LEVEL), c.level);
            EXPECT_EQ(Shown(s, WDR_VALUE), c.level);
        });
    }
    FixtureBackend backend;
    backend.records().channel = 2;
    OnPage(2, [&](HWND) { EXPECT_FALSE(Shown(Section(SECTION_WDR), WDR_MODE)) << "not offered"; });
}

// The noise reduction levels each mode shows, each 0..100.
TEST_F(PicturePageTest, NoiseReductionLevelsFollowTheMode) {
    const struct {
        int mode;
        bool normal, expert;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        FixtureBackend backend;
        backend.records().channel = 2;
        backend.records().image_ability.dnr_supported = 1;
        backend.records().camera[1].dnr_time_level = 70;
        OnPage(2, [&](HWND) {
            const HWND s = Section(SECTION_DNR);
            Choose(s, DNR_MODE, c.mode);
            EXPECT_EQ(g_displayset_record.dnr_mode, c.mode);
            EXPECT_EQ(Shown(s, DNR_NORMAL), c.normal);
            EXPECT_EQ(Shown(s, DNR_NORMAL + SLIDER_CAPTION), c.normal);
            EXPECT_EQ(Shown(s, DNR_TIME), c.expert);
            EXPECT_EQ(Shown(s, DNR_SPACE + SLIDER_VALUE), c.expert);
            EXPECT_EQ(Text(s, DNR_TIME + SLIDER_MAX_CAPTION), "100");
            EXPECT_EQ(Text(s, DNR_TIME + SLIDER_VALUE), "70");
            Slide(s, DNR_TIME, 101, TRACKBAR_N_RELEASED);
            EXPECT_EQ(g_displayset_record.dnr_time_level, 100) << "kept inside 0..100";
        });
    }
}

// The accordion: one section open, the headers stacked round it; the
// sections a camera does not offer do not open.
TEST_F(PicturePageTest, TheAccordionStacksTheHeaders) {
    FixtureBackend backend;
    backend.records().channel = 2;
    backend.records().image_ability.wdr = ImageAbilityEntry{1, 100, 0, {}};
    OnPage(2, [&](HWND page) {
        const auto header = [&](int k) { return Place(page, DISPLAYSET_TITLE_FIRST + k); };
        const auto sheet = [&](int k) { return Place(page, DISPLAYSET_SHEET_FIRST + k); };
        EXPECT_TRUE(gui_displayset_section_open(SECTION_OSD));
        mg_SendMessage(page, MSG_COMMAND, DISPLAYSET_TITLE_FIRST + SECTION_OSD, 0);
        Pump();
        EXPECT_FALSE(gui_displayset_section_open(SECTION_OSD));
        for (int k = 1; k < DISPLAYSET_SECTIONS; k++) EXPECT_EQ(header(k).top, header(k - 1).bottom) << k;

        mg_SendMessage(page, MSG_COMMAND, DISPLAYSET_TITLE_FIRST + SECTION_WDR, 0);
        Pump();
        EXPECT_TRUE(gui_displayset_section_open(SECTION_WDR));
        EXPECT_EQ(header(SECTION_WDR).bottom, sheet(SECTION_WDR).top);
        for (int k = 0; k < SECTION_WDR; k++) EXPECT_EQ(header(k).bottom, header(k + 1).top) << k;
        EXPECT_EQ(header(SECTION_DNR).top, sheet(SECTION_WDR).bottom);

        // Day/night and noise reduction are not offered by this camera.
        for (int k : {SECTION_DAYNIGHT, SECTION_DNR}) {
            mg_SendMessage(page, MSG_COMMAND, static_cast<WPARAM>(DISPLAYSET_TITLE_FIRST + k), 0);
            Pump();
            EXPECT_FALSE(gui_displayset_section_open(k)) << k;
        }
        EXPECT_TRUE(gui_displayset_section_open(SECTION_WDR));
        mg_SendMessage(page, MSG_COMMAND, DISPLAYSET_TITLE_FIRST + SECTION_COLOR, 0);
        Pump();
        EXPECT_TRUE(gui_displayset_section_open(SECTION_COLOR));
        EXPECT_FALSE(gui_displayset_section_open(SECTION_WDR)) << "one section at a time";
        // The open section ends where its shown rows end: the title under
        // it stands there, and no part of the section lies over it.
        EXPECT_GT(g_color_collapse, 0);
        EXPECT_EQ(header(SECTION_EXPOSURE).top, sheet(SECTION_COLOR).bottom);
    });
}

// The small screen's page holds no stack of six captions over an open
// section: its captions are two rows of tabs that stay put, the open
// section's tab the chosen one (white, disabled while it shows) and the
// others the panel grey, every section opens under them inside the page,
// and hidden colour rows close up by that screen's own gap.
TEST_F(PicturePageTest, OnTheSmallScreenTheCaptionsAreTabsOverOneSectionArea) {
    UseScreenOf(g_AuxOutput);
    FixtureBackend backend;
    backend.records().channel = 2;
    Everything(&backend.records().image_ability);
    backend.records().image_ability.param[IMAGE_BRIGHTNESS] = ImageAbilityEntry{};
    OnPage(2, [&](HWND page) {
        const auto header = [&](int k) { return Place(page, DISPLAYSET_TITLE_FIRST + k); };
        Rect room{};
        mg_GetClientRect(page, &room);
        std::vector<Rect> tabs;
        for (int k = 0; k < DISPLAYSET_SECTIONS; k++) tabs.push_back(header(k));
        for (int k = 0; k < DISPLAYSET_SECTIONS; k++) {
            SCOPED_TRACE(k);
            if (!gui_displayset_section_open(k)) {
                mg_SendMessage(page, MSG_COMMAND, static_cast<WPARAM>(DISPLAYSET_TITLE_FIRST + k), 0);
                Pump();
            }
            if (!gui_displayset_section_open(k)) continue;  // not offered by this camera
            const Rect open = Place(page, DISPLAYSET_SHEET_FIRST + k);
            EXPECT_GE(open.top, tabs[3].bottom);
            EXPECT_LE(open.bottom, room.bottom);
            // Clicking the shown tab again keeps it shown.
            mg_SendMessage(page, MSG_COMMAND, static_cast<WPARAM>(DISPLAYSET_TITLE_FIRST + k), 0);
            Pump();
            EXPECT_TRUE(gui_displayset_section_open(k));
            UpdateWindowNow(page);
            for (int i = 0; i < DISPLAYSET_SECTIONS; i++) {
                EXPECT_EQ(header(i).top, tabs[i].top) << i;
                EXPECT_EQ(header(i).left, tabs[i].left) << i;
                const HWND tab = gui_sheet_ctrl(page, DISPLAYSET_TITLE_FIRST + i);
                EXPECT_EQ(mg_IsWindowEnabled(tab), i != k) << i;
                EXPECT_EQ(GetWindowStyle(tab) & ~STYLE_DISABLED, 0x48000A7Au) << i;  // its word on every screen
                const HDC dc = GetClientDC(tab);
                const uint32_t face = mg_GetPixel(dc, 30, 3);
                mg_ReleaseDC(dc);
                EXPECT_EQ(face, gui_look_pixel(i == k ? COLOR_DIALOG : COLOR_PANEL)) << i;
                EXPECT_EQ(GetWindowElementColorEx(tab, WEC_FC_CONTROL_DISABLED), gui_look_pixel(COLOR_TEXT)) << i;
            }
        }
        // Brightness not offered: contrast takes its place exactly.
        EXPECT_FALSE(Shown(Section(SECTION_COLOR), COLOR_BRIGHTNESS));
        EXPECT_EQ(Place(Section(SECTION_COLOR), COLOR_CONTRAST).top, KeyY("brightness"));
    });
    UseScreenOf(g_MainOutput);
}

// The picture is centred in its place, its left edge on 8 pixels and its top even on the screen.
TEST_F(PicturePageTest, ThePictureIsPlacedOnTheScreensGrid) {
    OnPage(0, [&](HWND page) {
        const Rect& p = g_displayset_picture;
        EXPECT_GT(p.right - p.left, 0);
        EXPECT_GT(p.bottom - p.top, 0);
        int x = p.left, y = p.top;
        mg_ClientToScreen(page, &x, &y);
        EXPECT_EQ(x % 8, 0);
        EXPECT_EQ(y % 2, 0);
    });
}

// Another camera is refused and the list goes back to the one being edited.
TEST_F(PicturePageTest, AnotherCameraIsRefused) {
    FixtureBackend backend;
    backend.records().channel = 2;
    OnPage(2, [&](HWND page) {
        std::vector<std::string> told;
        Inside([&] { told = AnswerActiveBox(IDOK); });
        Choose(page, DISPLAYSET_CAMSEL, 5);
        EXPECT_TRUE(Told(told, gui_res_caption("commons", "chan_not_sup")));
        EXPECT_EQ(Chosen(page, DISPLAYSET_CAMSEL), 2);
        EXPECT_EQ(g_displayset_channel, 2);
    });
}

// Apply merges the edited fields into a fresh read of the channel and
// stores that: field by field, the rest as the back end holds it now.
TEST_F(PicturePageTest, ApplyStoresTheEditedFieldsOverAFreshRead) {
    FixtureBackend backend;
    backend.records().channel = 2;
    Everything(&backend.records().image_ability);
    backend.records().image_ability.daynight_supported = 1;
    OnPage(2, [&](HWND page) {
        Slide(Section(SECTION_COLOR), COLOR_HUE, 33, TRACKBAR_N_RELEASED);
        Choose(Section(SECTION_COLOR), COLOR_MIRROR, 2);
        Choose(Section(SECTION_EXPOSURE), EXPOSURE_TIME, 9);  // 1/250
        Choose(Section(SECTION_WDR), WDR_MODE, 2);
        Slide(Section(SECTION_WDR), WDR_LEVEL, 64, TRACKBAR_N_RELEASED);
        Choose(Section(SECTION_DNR), DNR_MODE, 1);
        Slide(Section(SECTION_DNR), DNR_NORMAL, 21, TRACKBAR_N_STEPPED);
        Choose(Section(SECTION_DAYNIGHT), DAYNIGHT_MODE, 2);
        mg_SetWindowText(Ctrl(page, DISPLAYSET_CAMNAME), "Gate");
        // Meanwhile the back end's record changed elsewhere.
        backend.Edit([](FixtureRecords& r) { r.camera[1].motion_sensitivity = 5; });
        Apply(page);
        ASSERT_EQ(backend.Calls(sc_if_set_image_cfg), 1u);
        EXPECT_EQ(backend.LastArg(sc_if_set_image_cfg, 0)->number, 2);
        const auto s = backend.LastInput<CameraChannelConfig>(sc_if_set_image_cfg, 1);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->color_sets[0].hue, 33);
        EXPECT_EQ(s->mirror, 2);
        EXPECT_EQ(s->rotate, 1);
        EXPECT_EQ(s->exposure_time, 4000u);
        EXPECT_EQ(s->wdr_mode, 2);
        EXPECT_EQ(s->wdr_level, 64);
        EXPECT_EQ(s->dnr_mode, 1);
        EXPECT_EQ(s->dnr_normal_level, 21);
        EXPECT_EQ(s->daynight_mode, 2);
        EXPECT_STREQ(s->name, "Gate");
        EXPECT_EQ(s->motion_sensitivity, 5) << "what the page does not edit comes from the fresh read";
        EXPECT_EQ(s->day_start_hour, 6);
        EXPECT_EQ(s->day_end_hour, 18);
        EXPECT_TRUE(On(page, DISPLAYSET_APPLY)) << "Apply stays on";
    });
}

// The store's refusals: a day period that does not end after it starts
// stores nothing; a bad name is the name's hint; others their code.
TEST_F(PicturePageTest, ApplyRefusals) {
    {
        FixtureBackend backend;
        backend.records().channel = 2;
        backend.records().camera[1].day_start_hour = 8, backend.records().camera[1].day_end_hour = 8;
        g_image_day_night_sets = 1;
        OnPage(2, [&](HWND page) {
            std::vector<std::string> told;
            Inside([&] { told = AnswerActiveBox(IDOK); });
            Apply(page);
            EXPECT_TRUE(Told(told, Caption("settimefailed")));
            EXPECT_EQ(backend.Calls(sc_if_set_image_cfg), 0u);
        });
    }
    {
        // A day of 00:00-00:00 is the whole day.
        FixtureBackend backend;
        backend.records().channel = 2;
        backend.records().camera[1].day_start_hour = 0, backend.records().camera[1].day_end_hour = 0;
        g_image_day_night_sets = 1;
        OnPage(2, [&](HWND page) {
            EXPECT_EQ(g_displayset_record.day_end_hour, 24);
            EXPECT_EQ(g_image_set, 0);
            Apply(page);
            ASSERT_EQ(backend.Calls(sc_if_set_image_cfg), 1u);
            EXPECT_EQ(backend.LastInput<CameraChannelConfig>(sc_if_set_image_cfg, 1)->day_end_hour, 24);
        });
    }
    g_image_day_night_sets = 0;
    FixtureBackend backend;
    backend.records().channel = 2;
    OnPage(2, [&](HWND page) {
        std::vector<std::string> told;
        backend.SetResult(sc_if_set_image_cfg, 0x200005);
        Inside([&] { told = AnswerActiveBox(IDOK); });
        Apply(page);
        EXPECT_FALSE(told.empty());
        EXPECT_EQ(GetFocusChild(page), Ctrl(page, DISPLAYSET_CAMNAME));
        backend.SetResult(sc_if_set_image_cfg, 7);
        Inside([&] { told = AnswerActiveBox(IDOK); });
        Apply(page);
        EXPECT_TRUE(Told(told, "Saving failed (error 7).")) << (told.empty() ? "" : told[0]);
    });
}

// Over the simulated back end the page starts without a camera: the list
// offers the device's first sixteen, none chosen, and nothing is read, so
// the name and every OSD list stay empty; another camera is refused; a
// change arms Apply, whose store the device refuses with -1.
TEST_F(PicturePageTest, NoCameraOnTheSimulatedDevice) {
    OnPage(0, [&](HWND page) {
        EXPECT_LE(g_displayset_channel, 0);
        EXPECT_EQ(Items(page, DISPLAYSET_CAMSEL).size(), 16u);
        EXPECT_LT(Chosen(page, DISPLAYSET_CAMSEL), 1) << "no camera chosen";
        EXPECT_EQ(Text(page, DISPLAYSET_CAMNAME), "");
        EXPECT_TRUE(gui_displayset_section_open(SECTION_OSD));
        for (int id : {OSD_DATE_TYPE, OSD_HOUR_TYPE, OSD_ATTRIB, OSD_TIME_POS, OSD_NAME_POS, OSD_FONT_SIZE})
            EXPECT_TRUE(Items(Section(SECTION_OSD), id).empty()) << id;
        EXPECT_EQ(gui_displayset_load(page, 0), -1);
        std::vector<std::string> told;
        Inside([&] { told = AnswerActiveBox(IDOK); });
        Choose(page, DISPLAYSET_CAMSEL, 1);
        EXPECT_TRUE(Told(told, "The channel does not support this."));
        EXPECT_LT(Chosen(page, DISPLAYSET_CAMSEL), 1) << "back to none";
        EXPECT_FALSE(On(page, DISPLAYSET_APPLY)) << "nothing changed yet";
        mg_SendMessage(Ctrl(Section(SECTION_OSD), OSD_NAME_ON), BUTTON_SETCHECK, BST_CHECKED, 0);
        mg_SendMessage(Section(SECTION_OSD), MSG_COMMAND, OSD_NAME_ON, 0);
        Pump();
        ASSERT_TRUE(On(page, DISPLAYSET_APPLY));
        Inside([&] { told = AnswerActiveBox(IDOK); });
        Apply(page);
        EXPECT_TRUE(Told(told, "Saving failed (error -1).")) << (told.empty() ? "no box" : told[0]);
    });
}

// A camera whose OSD offers the name and the time, both dragged on the
// picture inside an area of its 704 x 576 frame, and two date formats.
void FreeOsd(OsdConfig* o) {
    std::memset(o, 0, sizeof *o);
    const uint32_t frame = 704u | 576u << 16;
    o->word[1] = 1, o->word[2] = 2, o->word[3] = frame, o->word[4] = 0, o->word[5] = 600u | 500u << 16;
    o->word[8] = 1, o->word[9] = 1, o->word[10] = 2, o->word[11] = frame, o->word[12] = 64u | 32u << 16;
    o->word[13] = 640u | 544u << 16;
    o->word[20] = 1, o->word[21] = 0x101;
}

LPARAM At(int x, int y) { return static_cast<LPARAM>(static_cast<uint32_t>(y) << 16 | static_cast<uint16_t>(x)); }

// The page shown again with no camera offers nothing of the camera shown
// before it: its OSD lists, which the section keeps between showings, are
// filled again for no camera.
TEST_F(PicturePageTest, ShownAgainWithoutACameraItOffersNothingOfTheOneBefore) {
    {
        FixtureBackend backend;
        backend.records().channel = 2;
        backend.Override(sc_if_get_osd_cfg, [](OsdConfig* o) {
            FreeOsd(o);
            return 0;
        });
        OnPage(2, [&](HWND) { ASSERT_FALSE(Items(Section(SECTION_OSD), OSD_DATE_TYPE).empty()); });
    }
    OnPage(0, [&](HWND) {
        for (int id : {OSD_DATE_TYPE, OSD_HOUR_TYPE, OSD_ATTRIB, OSD_TIME_POS, OSD_NAME_POS, OSD_FONT_SIZE})
            EXPECT_TRUE(Items(Section(SECTION_OSD), id).empty()) << id;
    });
}

// Dragged, the time frame stays inside its area; Apply stores where it
// stands in the camera's frame, on its grid of 16.
TEST_F(PicturePageTest, OsdFramesAreDraggedInsideTheirArea) {
    FixtureBackend backend;
    backend.records().channel = 2;
    backend.Override(sc_if_get_osd_cfg, [](OsdConfig* o) {
        FreeOsd(o);
        return 0;
    });
    backend.records().camera[1].osd_time_x = 128;
    backend.records().camera[1].osd_time_y = 288;
    OnPage(2, [&](HWND page) {
        const Rect p = g_displayset_picture;
        const int W = p.right - p.left, H = p.bottom - p.top;
        ASSERT_GT(W, 0);
        const Rect loaded = gui_displayset_osd_time_frame();
        EXPECT_EQ(loaded.top, p.top + 288 * H / 576) << "the middle of the picture";
        EXPECT_EQ(loaded.left, p.left + 128 * W / 704);
        EXPECT_EQ(loaded.bottom - loaded.top, 32 * H / 576);
        // The time's area on the picture.
        const Rect a{p.left + 64 * W / 704, p.top + 32 * H / 576, p.left + 640 * W / 704, p.top + 544 * H / 576};
        const int h = 32 * (a.bottom - a.top) / 576;  // a dragged frame's height, of its area
        const int kRight = -1, kBottom = -1;          // the corner stops at the area's far edge
        const struct {
            const char* name;
            int x, y;           // where the pointer goes (it grabbed the frame's top-left + 2)
            int left, top;      // where the frame's corner must end, before rounding to even
        } drags[] = {
            {"inside", a.left + 100, a.top + 50, a.left + 98, a.top + 48},
            {"past the right edge", a.right, a.top + 50, kRight, a.top + 48},
            {"past the left edge", a.left, a.top + 50, a.left, a.top + 48},
            {"past the bottom", a.left + 100, a.bottom, a.left + 98, kBottom},
            {"past the top", a.left + 100, a.top, a.left + 98, a.top},
        };
        for (const auto& d : drags) {
            SCOPED_TRACE(d.name);
            const Rect f = gui_displayset_osd_time_frame();
            const int left = d.left == kRight ? a.right - (f.right - f.left) : d.left;
            const int top = d.top == kBottom ? a.bottom - h : d.top;
            mg_SendMessage(page, MSG_LBUTTONDOWN, 0, At(f.left + 2, f.top + 2));
            mg_SendMessage(page, MSG_MOUSEMOVE, 0, At(d.x, d.y));
            mg_SendMessage(page, MSG_LBUTTONUP, 0, At(d.x, d.y));
            Pump();
            const Rect r = gui_displayset_osd_time_frame();
            EXPECT_EQ(r.left, left + (left & 1));
            EXPECT_EQ(r.top, top + (top & 1));
            EXPECT_GE(r.left, a.left);
            EXPECT_LE(r.right, a.right + 1);
            EXPECT_GE(r.top, a.top);
            EXPECT_LE(r.bottom, a.bottom + 1);
        }
        EXPECT_TRUE(On(page, DISPLAYSET_APPLY));
        // A press outside the frame grabs nothing.
        const Rect before = gui_displayset_osd_time_frame();
        mg_SendMessage(page, MSG_LBUTTONDOWN, 0, At(p.right - 1, p.top + 1));
        mg_SendMessage(page, MSG_MOUSEMOVE, 0, At(a.left + 10, a.top + 10));
        mg_SendMessage(page, MSG_LBUTTONUP, 0, At(a.left + 10, a.top + 10));
        EXPECT_EQ(gui_displayset_osd_time_frame().left, before.left);

        const Rect r = gui_displayset_osd_time_frame();
        Apply(page);
        const auto s = backend.LastInput<CameraChannelConfig>(sc_if_set_image_cfg, 1);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->osd_time_x, ((r.left - p.left) * 704 / W) & ~15);
        EXPECT_EQ(s->osd_time_y, ((r.top - p.top) * 576 / H) & ~15);
        EXPECT_EQ(s->osd_name_x, 0) << "the name frame did not move";
    });
}

// The formats the camera offers, and the one chosen stored; with no OSD
// offered every row is hidden and the headers below close up.
TEST_F(PicturePageTest, OsdFormatsAndRows) {
    {
        FixtureBackend backend;
        backend.records().channel = 2;
        backend.records().camera[1].osd_date_on = 1;
        backend.Override(sc_if_get_osd_cfg, [](OsdConfig* o) {
            FreeOsd(o);
            return 0;
        });
        OnPage(2, [&](HWND page) {
            const HWND s = Section(SECTION_OSD);
            EXPECT_EQ(Items(s, OSD_DATE_TYPE), (std::vector<std::string>{Option("osdype0"), Option("osdype8")}));
            EXPECT_TRUE(On(s, OSD_DATE_TYPE));
            EXPECT_FALSE(On(s, OSD_HOUR_TYPE)) << "no hour formats offered";
            Choose(s, OSD_DATE_TYPE, 8);
            mg_SendMessage(Ctrl(s, OSD_DATE_ON), BUTTON_SETCHECK, BST_UNCHECKED, 0);
            mg_SendMessage(s, MSG_COMMAND, static_cast<WPARAM>(OSD_DATE_ON | BUTTON_N_CLICKED << 16), 0);
            Pump();
            EXPECT_FALSE(On(s, OSD_WEEK_ON));
            EXPECT_FALSE(On(s, OSD_DATE_TYPE));
            Apply(page);
            const auto r = backend.LastInput<CameraChannelConfig>(sc_if_set_image_cfg, 1);
            ASSERT_TRUE(r);
            EXPECT_EQ(r->osd_date_type, 8);
            EXPECT_EQ(r->osd_date_on, 0);
            EXPECT_EQ(r->osd_week_on, 0) << "kept as it was";
        });
    }
    {
        // A support word other than 1 enables the name and date rows but
        // does not show them.
        FixtureBackend backend;
        backend.records().channel = 2;
        backend.Override(sc_if_get_osd_cfg, [](OsdConfig* o) {
            FreeOsd(o);
            o->word[1] = 2, o->word[8] = 2;
            return 0;
        });
        OnPage(2, [&](HWND) {
            const HWND s = Section(SECTION_OSD);
            for (int id : {OSD_NAME_ON, OSD_DATE_ON, OSD_WEEK_ON, OSD_DATE_TYPE, OSD_HOUR_TYPE})
                EXPECT_FALSE(Shown(s, id)) << id;
            EXPECT_TRUE(On(s, OSD_NAME_ON));
            EXPECT_TRUE(On(s, OSD_DATE_ON));
        });
    }
    FixtureBackend backend;
    backend.records().channel = 2;
    OnPage(2, [&](HWND page) {
        int sum = 0;
        for (const char* k : {"enname", "endate", "enweek", "datetype", "timetype", "osdattrib", "osd_pos_time",
                              "osd_pos_name", "osdfontsize"})
            sum += KeyH(k) + 2;
        EXPECT_EQ(g_osd_collapse, sum);
        const HWND s = Section(SECTION_OSD);
        for (int id = OSD_NAME_ON; id <= OSD_FONT_SIZE; id++) EXPECT_FALSE(Shown(s, id)) << id;
        EXPECT_EQ(Place(page, DISPLAYSET_TITLE_FIRST + 1).top, Place(page, DISPLAYSET_SHEET_FIRST).bottom);
        EXPECT_EQ(Place(page, DISPLAYSET_SHEET_FIRST).bottom - Place(page, DISPLAYSET_SHEET_FIRST).top,
                  KeyH("tab_osd") - sum);
    });
}

}  // namespace
