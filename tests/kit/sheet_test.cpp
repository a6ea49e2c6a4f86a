// The kit's procedure of every sheet, on a sheet written for the test: the
// modal level and the open-window slot given back once however the sheet
// ends, timers killed, commands by named code ("any change" arming Apply),
// bound fields loaded, stored and refused; and the pages' shared key
// handler and background painter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/kit/layout_keys.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_page.h"
#include "app/kit/sheet_styles.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app_support/frame_gui_support.h"
#include "app_support/look_survey.h"
#include "app_support/sheet_survey.h"
#include "bitmap.h"
#include "button.h"
#include "listview.h"
#include "dc.h"
#include "element_colors.h"
#include "memdc.h"
#include "paint.h"
#include "ready_ahead.h"
#include "dialog.h"
#include "gal.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "outputs.h"
#include "property_sheet.h"
#include "resource.h"
#include "support/gui_window_support.h"
#include "static.h"
#include "timer.h"
#include "treeview.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"
#include "window/resource_fixture.h"

namespace {

constexpr const char* kSection = "kit_test";
constexpr SheetKey Key(const char* name, SheetPlace place = PLACE_KEY) { return {kSection, name, place}; }

enum { kName = 100, kPort = 101, kLevel = 102, kEnabled = 103, kPing = 104, kApply = 4098, kTimer = 8300 };

struct Account {
    char name[16];
    int32_t port;
    int32_t level;
    uint8_t enabled;
};

Account g_account;
HWND g_slot = HWND_INVALID;
int g_pings, g_ticks, g_releases;
bool g_timerGoneAtRelease;

const SheetCtrl kRows[] = {
    {Key("name"), kName, "sledit", ST_EDIT, EX_NONE},
    {Key("port"), kPort, "sledit", ST_EDIT, EX_NONE},
    {Key("level"), kLevel, "trackbar", ST_SLIDER, EX_NONE, LOOK_PLAIN, {}, {1, 10}},
    {Key("enabled"), kEnabled, "button", ST_CHECK, EX_NONE},
    {Key("ping"), kPing, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
    {Key("apply", PLACE_BUTTON_ROW), kApply, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
};

const SheetCommand kCommands[] = {
    {kPing, BUTTON_N_CLICKED, [](HWND, int) { g_pings++; }},
    {kName, NOTIFY_ANY_CHANGE},
    {kPort, NOTIFY_ANY_CHANGE},
    {kLevel, NOTIFY_ANY_CHANGE},
};

const SheetBinding kFields[] = {
    {kName, SHEET_FIELD(Account, name), SHOW_NAME},
    {kPort, SHEET_FIELD(Account, port), SHOW_NUMBER, {1, 65535}},
    {kLevel, SHEET_FIELD(Account, level), SHOW_POSITION, {1, 10}},
    {kEnabled, SHEET_FIELD(Account, enabled), SHOW_CHECK_INVERTED},
};

const SheetTimer kTimers[] = {{kTimer, 1, [](HWND, int) { g_ticks++; }}};

SheetSteps Steps() {
    SheetSteps s;
    s.on_release = [](HWND sheet) {
        g_releases++;
        g_timerGoneAtRelease = !IsTimerInstalled(sheet, kTimer);
    };
    return s;
}

const SheetDef kModal = SheetDef(Key("win"), SHEET_MODAL, SHEET_CENTRED)
                            .styled(ST_DIALOG, EX_DIALOG)
                            .painted(BACK_DIALOG)
                            .slot(&g_slot)
                            .apply_button(kApply)
                            .rows(kRows)
                            .commands(kCommands)
                            .bindings(kFields, &g_account)
                            .timers(kTimers)
                            .with(Steps());

LRESULT ModalProc(HWND h, UINT m, WPARAM w, LPARAM l) { return gui_sheet_proc(kModal, h, m, w, l); }

// A modeless sheet that holds the modal level while it is open (as the
// download window does).
const SheetDef kModeless = SheetDef(Key("win"), SHEET_MODELESS, SHEET_AT_LAYOUT)
                               .styled(ST_SHEET, EX_NONE)
                               .modal_level(true)
                               .slot(&g_slot)
                               .rows(kRows)
                               .timers(kTimers)
                               .with(Steps());

LRESULT ModelessProc(HWND h, UINT m, WPARAM w, LPARAM l) { return gui_sheet_proc(kModeless, h, m, w, l); }

// A sheet with a caption too long for its control and a key the layout lacks.
const SheetCtrl kBrokenRows[] = {
    {Key("tight"), 200, "static", ST_TEXT, EX_NONE},
    {Key("no_such_key"), 201, "static", ST_TEXT, EX_NONE},
};
const SheetDef kBroken = SheetDef(Key("win"), SHEET_MODAL, SHEET_CENTRED).rows(kBrokenRows);
LRESULT BrokenProc(HWND h, UINT m, WPARAM w, LPARAM l) { return gui_sheet_proc(kBroken, h, m, w, l); }

class KitSheetTest : public FrameGuiSuite {
protected:
    static void SetUpTestSuite() {
        FrameGuiSuite::SetUpTestSuite();
        if (HasFatalFailure()) return;
        overlay_ = new LayoutOverlay(LayoutSection(kSection,
                                                   {
                                                       {"win", 100, 100, 600, 400, "Account"},
                                                       {"name", 20, 20, 300, 36, "Name"},
                                                       {"port", 20, 64, 300, 36, "Port"},
                                                       {"level", 20, 108, 300, 36, ""},
                                                       {"enabled", 20, 152, 300, 32, "Enabled"},
                                                       {"ping", 20, 200, 120, 40, "Ping"},
                                                       {"seg_a", 20, 300, 120, 40, "All"},
                                                       {"seg_b", 150, 300, 120, 40, "Some"},
                                                       {"apply", 440, 0, 120, 40, "Apply"},
                                                       {"tight", 20, 250, 60, 36, "A caption far too long for its place"},
                                                   }),
                                     1);
        ASSERT_TRUE(overlay_->ok());
    }
    static void TearDownTestSuite() {
        delete overlay_;
        overlay_ = nullptr;
        FrameGuiSuite::TearDownTestSuite();
    }
    void SetUp() override {
        FrameGuiSuite::SetUp();
        g_account = Account{"camera", 8000, 4, 0};
        g_slot = HWND_INVALID;
        g_pings = g_ticks = g_releases = 0;
        g_timerGoneAtRelease = false;
        g_modal_level[0] = 0;
    }
    static bool Enabled(HWND sheet, int id) { return mg_IsWindowEnabled(mg_GetDlgItem(sheet, id)); }
    static std::string Text(HWND sheet, int id) {
        char text[64] = "";
        mg_GetDlgItemText(sheet, id, text, sizeof text);
        return text;
    }
    static inline LayoutOverlay* overlay_ = nullptr;
};

TEST_F(KitSheetTest, ModalSheetHoldsItsLevelAndSlotUntilItEndsWithTheCloseCode) {
    HWND seen = HWND_INVALID;
    Inside([&] {
        seen = mg_GetActiveWindow();
        EXPECT_EQ(g_slot, seen);
        EXPECT_EQ(g_modal_level[0], -1);
        EXPECT_EQ(gui_sheet_def_of(seen), &kModal);
        EXPECT_TRUE(IsTimerInstalled(seen, kTimer));
        mg_SendMessage(seen, MSG_CLOSE, 7, 0);
    });
    EXPECT_EQ(gui_sheet_open(kModal, ModalProc, Owner()), 7);
    EXPECT_EQ(g_modal_level[0], 0);
    EXPECT_EQ(g_slot, HWND_INVALID);
    EXPECT_EQ(g_releases, 1);
    EXPECT_TRUE(g_timerGoneAtRelease);
    EXPECT_EQ(gui_sheet_def_of(seen), nullptr);
}

// A caption or a rectangle the opener works out replaces the key's; what
// it leaves null stays the def's.
TEST_F(KitSheetTest, ModalSheetOpenedAsTheOpenerSaysTakesItsCaptionAndRectangle) {
    struct Case {
        const char* caption;
        bool placed;
        const char* shown;
    };
    for (const Case& c : {Case{"Restore", true, "Restore"}, Case{nullptr, true, "Account"}, Case{"", false, ""}}) {
        SCOPED_TRACE(c.shown);
        Rect seen{};
        std::string text;
        Inside([&] {
            const HWND sheet = mg_GetActiveWindow();
            mg_GetWindowRect(sheet, &seen);
            char buf[32] = "";
            mg_GetWindowText(sheet, buf, sizeof buf);
            text = buf;
            mg_SendMessage(sheet, MSG_CLOSE, 3, 0);
        });
        const Rect where{10, 20, 310, 220};
        EXPECT_EQ(gui_sheet_open_as(kModal, ModalProc, Owner(), c.caption, c.placed ? &where : nullptr), 3);
        EXPECT_EQ(text, c.shown);
        const int w = seen.right - seen.left, h = seen.bottom - seen.top;
        if (c.placed) {
            EXPECT_EQ(seen.left, 10);
            EXPECT_EQ(seen.top, 20);
            EXPECT_EQ(w, 300);
            EXPECT_EQ(h, 200);
        } else {
            EXPECT_EQ(w, 600);  // the key's size, centred
            EXPECT_EQ(h, 400);
        }
        EXPECT_EQ(g_modal_level[0], 0);
    }
}

TEST_F(KitSheetTest, ModelessSheetGivesItsLevelBackOnceWhetherClosedOrDestroyedWithItsHost) {
    for (bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "closed" : "host destroyed");
        const HWND host = NewPlainWindow("host", Rect{0, 0, 800, 600});
        const HWND sheet = gui_sheet_open_modeless(kModeless, ModelessProc, host);
        ASSERT_TRUE(gui_window_valid(sheet));
        EXPECT_EQ(g_modal_level[0], -1);
        EXPECT_EQ(g_slot, sheet);
        if (closed) {
            mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
            EXPECT_FALSE(mg_IsWindow(sheet));
        }
        DestroyAndCleanUp(host);
        Pump();
        EXPECT_EQ(g_modal_level[0], 0);
        EXPECT_EQ(g_slot, HWND_INVALID);
        EXPECT_EQ(g_releases, 1);
        EXPECT_TRUE(g_timerGoneAtRelease);
        g_releases = 0;
    }
}

TEST_F(KitSheetTest, RowsAreMadeAtTheirPlacesWithTheirLooks) {
    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        Rect client{}, apply{};
        mg_GetClientRect(sheet, &client);
        mg_GetWindowRect(mg_GetDlgItem(sheet, kApply), &apply);
        EXPECT_EQ(apply.top, client.bottom - gui_btn_offset_height()) << "the button row";
        EXPECT_EQ(apply.left, 440);
        EXPECT_EQ(mg_SendDlgItemMessage(sheet, kLevel, TRACKBAR_GETMIN, 0, 0), 1);
        EXPECT_EQ(Text(sheet, kPing), "Ping");
        EXPECT_EQ(GetWindowAdditionalData(mg_GetDlgItem(sheet, kApply)), reinterpret_cast<DWORD_PTR>(&g_pushbtn_bitmaps[0]));
        mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
    });
    gui_sheet_open(kModal, ModalProc, Owner());
}

// A control placed by its page's key takes the text of a shared key when its
// row names one (plain and split rows alike); its own key's caption otherwise.
TEST_F(KitSheetTest, RowTakesTheCaptionOfTheKeyItNames) {
    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        const SheetKey shared = layout::commons::itemselect;
        const HWND own = gui_sheet_create_row(sheet, {Key("ping"), 301, "static", ST_TEXT, EX_NONE}, nullptr);
        const HWND plain = gui_sheet_create_row(sheet, gui_caption_of({Key("ping"), 302, "static", ST_TEXT, EX_NONE}, shared), nullptr);
        const HWND split = gui_sheet_create_row(
            sheet, gui_caption_of(gui_split_row({Key("name"), 303, "sledit", ST_EDIT, EX_NONE}), shared), nullptr);
        ASSERT_TRUE(gui_window_valid(own) && gui_window_valid(plain) && gui_window_valid(split));
        EXPECT_EQ(Text(sheet, 301), "Ping");
        EXPECT_EQ(Text(sheet, 302), gui_res_caption(shared.section, shared.name));
        EXPECT_EQ(Text(sheet, 303 + 256), gui_res_caption(shared.section, shared.name)) << "the split row's caption";
        mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
    });
    gui_sheet_open(kModal, ModalProc, Owner());
}

// A segmented pair: the chosen half (disabled while it is the current one)
// reads as chosen, on the accent with light text, not as a dimmed button;
// the other half is a secondary button, whose focus leaves its text as it is.
TEST_F(KitSheetTest, ChosenHalfOfASegmentedPairIsOnTheAccent) {
    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        const SheetCtrl a{Key("seg_a"), 201, "button", ST_PUSH_FIT, EX_NONE, LOOK_SEGMENT};
        const SheetCtrl b{Key("seg_b"), 202, "button", ST_PUSH_FIT, EX_NONE, LOOK_SEGMENT};
        const HWND chosen = gui_sheet_create_row(sheet, a, nullptr);
        const HWND other = gui_sheet_create_row(sheet, b, nullptr);
        ASSERT_TRUE(gui_window_valid(chosen) && gui_window_valid(other));
        gui_ctrl_choose(sheet, 201, true);
        gui_ctrl_choose(sheet, 202, false);
        UpdateWindowNow(sheet);
        auto facePixel = [](HWND button) {
            const HDC dc = GetClientDC(button);
            const uint32_t pixel = mg_GetPixel(dc, 6, 20);
            mg_ReleaseDC(dc);
            return pixel;
        };
        EXPECT_EQ(facePixel(chosen), gui_look_pixel(COLOR_SELECTION));
        EXPECT_NE(facePixel(other), gui_look_pixel(COLOR_SELECTION));
        EXPECT_FALSE(mg_IsWindowEnabled(chosen));
        EXPECT_TRUE(mg_IsWindowEnabled(other));
        EXPECT_EQ(GetWindowElementColorEx(chosen, WEC_FC_CONTROL_DISABLED), gui_look_pixel(COLOR_TEXT_LIGHT));
        EXPECT_EQ(GetWindowElementColorEx(other, WEC_FC_CONTROL_HILITE), gui_look_pixel(COLOR_TEXT));
        mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
    });
    gui_sheet_open(kModal, ModalProc, Owner());
}

// A push button that is off looks off: Apply before anything changed takes
// no click, and is drawn on the pale accent (the secondary on the panel
// grey) with the disabled text, not as a button that would act.
TEST_F(KitSheetTest, APushButtonThatIsOffLooksOff) {
    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        const SheetCtrl p{Key("seg_a"), 203, "button", ST_PUSH_FIT, EX_NONE, LOOK_PUSH_PRIMARY};
        const SheetCtrl q{Key("seg_b"), 204, "button", ST_PUSH_FIT, EX_NONE, LOOK_PUSH_SECONDARY};
        for (const SheetCtrl& row : {p, q}) {
            const HWND button = gui_sheet_create_row(sheet, row, nullptr);
            ASSERT_TRUE(gui_window_valid(button));
            auto face = [button] {
                UpdateWindowNow(mg_GetParent(button));
                const HDC dc = GetClientDC(button);
                const uint32_t pixel = mg_GetPixel(dc, 6, 20);
                mg_ReleaseDC(dc);
                return pixel;
            };
            const uint32_t on = face();
            mg_SendMessage(button, MSG_ENABLE, 0, 0);
            const uint32_t off = face();
            EXPECT_NE(off, on) << row.id;
            EXPECT_EQ(GetWindowElementColorEx(button, WEC_FC_CONTROL_DISABLED), WinElementColors[WEC_FC_CONTROL_DISABLED])
                << "the disabled text, which reads on the pale face";
            mg_SendMessage(button, MSG_ENABLE, 1, 0);
            EXPECT_EQ(face(), on) << row.id;
        }
        mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
    });
    gui_sheet_open(kModal, ModalProc, Owner());
}

// Tab heads made of buttons wear the property sheet's tab: the shown one
// white with the accent bar under its caption, the others on the panel
// grey; the shown one is disabled yet keeps the text colour of the others,
// and choosing another moves the look with it. Every kind of button a
// table prints for a tab head (a push button, a flat tab head, a choice
// tile of the button containers) is drawn the same by the look.
TEST_F(KitSheetTest, TabHeadsWearThePropertySheetsTab) {
    struct Kind {
        const char* cls;
        DWORD style;
    };
    const Kind kinds[] = {{"button", ST_PUSH}, {"button", ST_TAB_HEAD}, {"containerbts", ST_CHOICE_TILE}};
    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        auto pixelAt = [](HWND button, int y) {
            const HDC dc = GetClientDC(button);
            const uint32_t pixel = mg_GetPixel(dc, 30, y);
            mg_ReleaseDC(dc);
            return pixel;
        };
        auto picture = [](HWND button) {
            std::vector<uint32_t> pixels;
            Rect client{};
            mg_GetClientRect(button, &client);
            const HDC dc = GetClientDC(button);
            for (int y = 0; y < client.bottom; y++)
                for (int x = 0; x < client.right; x++) pixels.push_back(mg_GetPixel(dc, x, y));
            mg_ReleaseDC(dc);
            return pixels;
        };
        const uint32_t white = gui_look_pixel(COLOR_DIALOG), panel = gui_look_pixel(COLOR_PANEL),
                       accent = gui_look_pixel(COLOR_SELECTION);
        std::vector<uint32_t> pushShown, pushHidden;
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(kind.cls) + " " + std::to_string(kind.style));
            const SheetCtrl a{Key("seg_a"), 201, kind.cls, kind.style, EX_NONE, LOOK_TAB};
            const SheetCtrl b{Key("seg_b"), 202, kind.cls, kind.style, EX_NONE, LOOK_TAB};
            ASSERT_TRUE(gui_window_valid(gui_sheet_create_row(sheet, a, nullptr)));
            ASSERT_TRUE(gui_window_valid(gui_sheet_create_row(sheet, b, nullptr)));
            EXPECT_EQ(GetWindowStyle(gui_sheet_ctrl(sheet, 201)) & ~BS_CAPMASK, kind.style & ~BS_CAPMASK);
            for (const auto& [shownId, hiddenId] : {std::pair{201, 202}, std::pair{202, 201}}) {
                gui_ctrl_choose(sheet, shownId, true);
                gui_ctrl_choose(sheet, hiddenId, false);
                const HWND shown = gui_sheet_ctrl(sheet, shownId), hidden = gui_sheet_ctrl(sheet, hiddenId);
                UpdateWindowNow(sheet);
                EXPECT_EQ(pixelAt(shown, 5), white);
                EXPECT_EQ(pixelAt(shown, 38), accent);
                EXPECT_EQ(pixelAt(hidden, 5), panel);
                EXPECT_NE(pixelAt(hidden, 38), accent);
                EXPECT_FALSE(mg_IsWindowEnabled(shown));
                EXPECT_TRUE(mg_IsWindowEnabled(hidden));
                for (int element : {WEC_FC_CONTROL_NORMAL, WEC_FC_CONTROL_HILITE, WEC_FC_CONTROL_DISABLED})
                    EXPECT_EQ(GetWindowElementColorEx(shown, element), gui_look_pixel(COLOR_TEXT)) << element;
            }
            // The caption and the faces, pixel for pixel a push button's.
            const HWND shown = gui_sheet_ctrl(sheet, 201), hidden = gui_sheet_ctrl(sheet, 202);
            gui_ctrl_choose(sheet, 201, true);
            gui_ctrl_choose(sheet, 202, false);
            UpdateWindowNow(sheet);
            if (pushShown.empty()) {
                pushShown = picture(shown), pushHidden = picture(hidden);
                EXPECT_NE(std::count(pushShown.begin(), pushShown.end(), gui_look_pixel(COLOR_TEXT)), 0);
            } else {
                EXPECT_EQ(picture(shown), pushShown);
                EXPECT_EQ(picture(hidden), pushHidden);
            }
            // A tab lower than its face keeps the bar along its bottom edge.
            const SheetCtrl low{Key("tight"), 203, kind.cls, kind.style, EX_NONE, LOOK_TAB};
            ASSERT_TRUE(gui_window_valid(gui_sheet_create_row(sheet, low, nullptr)));
            gui_ctrl_choose(sheet, 203, true);
            UpdateWindowNow(sheet);
            EXPECT_EQ(pixelAt(gui_sheet_ctrl(sheet, 203), 35), accent);
            EXPECT_EQ(pixelAt(gui_sheet_ctrl(sheet, 203), 2), white);
            for (int id : {201, 202, 203}) mg_DestroyWindow(gui_sheet_ctrl(sheet, id));
        }
        mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
    });
    gui_sheet_open(kModal, ModalProc, Owner());
}

TEST_F(KitSheetTest, CommandsRunByNamedCodeAndAnyChangeArmsApply) {
    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        EXPECT_FALSE(Enabled(sheet, kApply));
        // A focus change of the button is not a click; a click is.
        mg_SendMessage(sheet, MSG_COMMAND, kPing | BUTTON_N_FOCUSIN << 16, 0);
        EXPECT_EQ(g_pings, 0);
        mg_SendMessage(sheet, MSG_COMMAND, kPing | BUTTON_N_CLICKED << 16, 0);
        EXPECT_EQ(g_pings, 1);
        EXPECT_FALSE(Enabled(sheet, kApply)) << "a click of a command button is no change";
        // An edit's focus is no change either; its text change is.
        mg_SendMessage(sheet, MSG_COMMAND, kPort | SLEDIT_N_SETFOCUS << 16, 0);
        EXPECT_FALSE(Enabled(sheet, kApply));
        mg_SendMessage(sheet, MSG_COMMAND, kPort | SLEDIT_N_CHANGE << 16, 0);
        EXPECT_TRUE(Enabled(sheet, kApply));
        mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
    });
    gui_sheet_open(kModal, ModalProc, Owner());
}

TEST_F(KitSheetTest, BoundFieldsLoadAndStoreUnchanged) {
    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        EXPECT_EQ(Text(sheet, kName), "camera");
        EXPECT_EQ(Text(sheet, kPort), "8000");
        EXPECT_EQ(mg_SendDlgItemMessage(sheet, kLevel, TRACKBAR_GETPOS, 0, 0), 4);
        EXPECT_EQ(mg_SendDlgItemMessage(sheet, kEnabled, BUTTON_GETCHECK, 0, 0), BST_CHECKED) << "shown inverted";
        Account stored{};
        std::memset(&stored, 0x5A, sizeof stored);
        EXPECT_EQ(gui_sheet_store(kModal, sheet, &stored), 0);
        EXPECT_STREQ(stored.name, "camera");
        EXPECT_EQ(stored.port, 8000);
        EXPECT_EQ(stored.level, 4);
        EXPECT_EQ(stored.enabled, 0);
        mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
    });
    gui_sheet_open(kModal, ModalProc, Owner());
}

// A page's shown-only pictures are not read as it is made, are there from
// its show on screen (before its own steps run) and gone as it hides; the
// others wait for its first draw and stay.
const SheetPicture kPagePictures[] = {{"filemanage_filewin", "file_bk_file_normal_bmp"},
                                      {"filemanage_filewin", "file_mid_normal_bmp"}};
Bitmap g_pagePictures[2];
bool g_shownHadPicture;
void NotePictureAtShow(HWND) { g_shownHadPicture = g_pagePictures[0].bmBits != nullptr; }
const SheetDef kShownOnlyPage = SheetDef(Key("win"), SHEET_PAGE, SHEET_AT_LAYOUT)
                                    .bitmaps(kPagePictures, g_pagePictures)
                                    .pictures_while_shown(1u << 0)
                                    .on_show(NotePictureAtShow);

TEST_F(KitSheetTest, ShownOnlyPicturesAreHeldWhileThePageIsShown) {
    gui_sheet_load_pictures(kShownOnlyPage);
    EXPECT_EQ(g_pagePictures[0].bmBits, nullptr);
    EXPECT_NE(g_pagePictures[1].bmWidth, 0u);
    const HWND page = NewPlainWindow("page", Rect{0, 0, 200, 100});
    gui_sheet_proc(kShownOnlyPage, page, MSG_ERASEBKGND, 0, 0);
    ASSERT_NE(g_pagePictures[1].bmBits, nullptr);
    for (int round = 0; round < 2; round++) {
        SCOPED_TRACE(round);
        g_shownHadPicture = false;
        gui_sheet_proc(kShownOnlyPage, page, MSG_SHOWPAGE, 0, PAGE_SHOWN);
        EXPECT_TRUE(g_shownHadPicture);
        gui_sheet_proc(kShownOnlyPage, page, MSG_SHOWPAGE, 0, PAGE_SHOWN);  // held once however often shown
        EXPECT_EQ(g_pagePictures[0].bmWidth, 272u);
        gui_sheet_proc(kShownOnlyPage, page, MSG_SHOWPAGE, 0, PAGE_HIDDEN);
        EXPECT_EQ(g_pagePictures[0].bmBits, nullptr);
        EXPECT_NE(g_pagePictures[1].bmBits, nullptr);
    }
    // Put in front inside a hidden window: nothing to draw yet, nothing held.
    mg_ShowWindow(page, MG_SW_HIDE);
    gui_sheet_proc(kShownOnlyPage, page, MSG_SHOWPAGE, 0, PAGE_SHOWN);
    EXPECT_EQ(g_pagePictures[0].bmBits, nullptr);
    gui_sheet_proc(kShownOnlyPage, page, MSG_SHOWPAGE, 0, PAGE_HIDDEN);
    DestroyAndCleanUp(page);
}

// A page has its pictures' sizes (for its rows) and no pixels as it is made;
// its first erase, or paint, decodes them into the same records, as a
// dialog reads them.
// (Pictures no other test here reads: each is read for the first time.)
const SheetPicture kErasedFirst[] = {{"filemanage_filewin", "file_bk_file_sel_bmp"}};
const SheetPicture kPaintedFirst[] = {{"filemanage_filewin", "file_filtrate_sel_bmp"}};
Bitmap g_erasedFirst[1], g_paintedFirst[1];
struct FirstDraw {
    SheetDef def;
    UINT draw;
    uint32_t width;
};
const FirstDraw kFirstDraws[] = {
    {SheetDef(Key("win"), SHEET_PAGE, SHEET_AT_LAYOUT).bitmaps(kErasedFirst, g_erasedFirst),
     MSG_ERASEBKGND, 268},
    {SheetDef(Key("win"), SHEET_PAGE, SHEET_AT_LAYOUT).bitmaps(kPaintedFirst, g_paintedFirst),
     MSG_PAINT, 36},
};

TEST_F(KitSheetTest, PicturesPutOffToTheFirstDrawComeWithIt) {
    for (const FirstDraw& c : kFirstDraws) {
        SCOPED_TRACE(c.draw);
        Bitmap& picture = c.def.pictures[0];
        gui_sheet_load_pictures(c.def);
        EXPECT_EQ(picture.bmBits, nullptr);
        EXPECT_EQ(picture.bmWidth, c.width);
        const HWND page = NewPlainWindow("page", Rect{0, 0, 200, 100});
        gui_sheet_proc(c.def, page, c.draw, 0, 0);
        Bitmap read{};
        ASSERT_EQ(GetResBitmap(c.def.pictureKeys[0].section, c.def.pictureKeys[0].name, &read), 1);
        ASSERT_NE(read.bmBits, nullptr);
        EXPECT_EQ(std::memcmp(&picture, &read, sizeof read), 0);
        DestroyAndCleanUp(page);
        // Read by now: the page made again has it at once.
        picture = Bitmap{};
        gui_sheet_load_pictures(c.def);
        EXPECT_EQ(picture.bmBits, read.bmBits);
    }
}

// Another window that draws a page's put-off pictures (a bar sharing
// them) asks for their pixels first: decoded once, into the same records,
// with no draw of the page. Waiting, a picture still counts as found; a
// picture the resources lack does not.
const SheetPicture kSharedFirst[] = {{"filemanage_filewin", "file_mid_sel_bmp"}, {"filemanage_filewin", "no_such_bmp"}};
Bitmap g_sharedFirst[2];
const SheetDef kSharedDef =
    SheetDef(Key("win"), SHEET_PAGE, SHEET_AT_LAYOUT).bitmaps(kSharedFirst, g_sharedFirst);

TEST_F(KitSheetTest, PutOffPicturesAreReadyWhenAnotherWindowAsks) {
    gui_sheet_load_pictures(kSharedDef);
    ASSERT_EQ(g_sharedFirst[0].bmBits, nullptr);
    EXPECT_TRUE(gui_sheet_picture_found(&g_sharedFirst[0]));
    EXPECT_FALSE(gui_sheet_picture_found(&g_sharedFirst[1]));
    gui_sheet_pictures_ready(kSharedDef);
    Bitmap read{};
    ASSERT_EQ(GetResBitmap(kSharedFirst[0].section, kSharedFirst[0].name, &read), 1);
    ASSERT_NE(read.bmBits, nullptr);
    EXPECT_EQ(std::memcmp(&g_sharedFirst[0], &read, sizeof read), 0);
    EXPECT_TRUE(gui_sheet_picture_found(&g_sharedFirst[0]));
    // Once only: a later draw of the page leaves the records as they are.
    g_sharedFirst[0] = Bitmap{};
    gui_sheet_pictures_ready(kSharedDef);
    EXPECT_EQ(g_sharedFirst[0].bmBits, nullptr);
}

// Shown-only pictures are noted as the page is made, read ahead and given
// back: the first show takes them from what the resource store kept, not
// from their file again (here changed since, to show which was read).
class KitSheetPictureStore : public ResourceTest {};

TEST_F(KitSheetPictureStore, ShownOnlyPicturesAreReadAheadOnceThePageIsMade) {
    auto copy = [&](const std::string& from) {
        std::ifstream in(RepoRes(from), std::ios::binary);
        Write("tile.png", std::string(std::istreambuf_iterator<char>(in), {}));
    };
    copy("app/bmp/file_bk_file_normal.png");  // 272 wide, mostly runs of one colour
    UseText("[menuinfo]\nwin_number=1\nwin_width=1280\nwin_height=720\nwin_bkcolor=0x2C2D36\nmanufactor=7\n"
            "firstin=0\nlanguage_num=2\n[popupmenu]\n[startmenu]\n[global_defines]\n"
            "[Page]\ncaption_lang0=Page\ncontrolnumber=0\nbmpnumber=1\nTile=" + dir_ + "/tile.png\n");
    ASSERT_EQ(LoadWindowResources(), 1);
    static const SheetPicture keys[] = {{"Page", "Tile"}};
    static Bitmap store[1];
    const SheetDef def = SheetDef(Key("win"), SHEET_PAGE, SHEET_AT_LAYOUT).bitmaps(keys, store).pictures_while_shown(1u);
    gui_sheet_load_pictures(def);
    EXPECT_EQ(store[0].bmBits, nullptr) << "not held while the page is hidden";
    while (ReadAheadStep(1000)) {
    }
    EXPECT_EQ(store[0].bmBits, nullptr) << "read ahead, not held";
    copy("bmp/fold.bmp");  // 12 wide
    Bitmap shown{};
    ASSERT_EQ(HoldResBitmap("Page", "Tile", &shown), 1);
    EXPECT_EQ(shown.bmWidth, 272u);
    EXPECT_NE(shown.bmBits, nullptr);
    ReleaseResBitmap("Page", "Tile");
}

// Read ahead, step by step, the pictures waiting for their page's first
// draw get their pixels in their records, a noted shown-only picture is
// read once and kept by the store (its file changed since: the show takes
// what was read), and a noted call runs once; the first draw then finds
// nothing left to do.
int g_readAheadCalls;
void CountReadAhead() { g_readAheadCalls++; }

TEST_F(KitSheetPictureStore, ReadAheadReadsWhatTheFirstShowsWould) {
    auto copy = [&](const std::string& from, const char* to) {
        std::ifstream in(RepoRes(from), std::ios::binary);
        Write(to, std::string(std::istreambuf_iterator<char>(in), {}));
    };
    copy("app/bmp/file_bk_file_normal.png", "tile.png");  // 272 wide
    copy("app/bmp/file_bk_file_sel.png", "first.png");    // 268 wide
    UseText("[menuinfo]\nwin_number=1\nwin_width=1280\nwin_height=720\nwin_bkcolor=0x2C2D36\nmanufactor=7\n"
            "firstin=0\nlanguage_num=2\n[popupmenu]\n[startmenu]\n[global_defines]\n"
            "[Page]\ncaption_lang0=Page\ncontrolnumber=0\nbmpnumber=2\nTile=" + dir_ + "/tile.png\nFirst=" + dir_ +
            "/first.png\n");
    ASSERT_EQ(LoadWindowResources(), 1);
    static const SheetPicture keys[] = {{"Page", "First"}};
    static Bitmap store[1];
    const SheetDef def = SheetDef(Key("win"), SHEET_PAGE, SHEET_AT_LAYOUT).bitmaps(keys, store);
    gui_sheet_load_pictures(def);
    ASSERT_EQ(store[0].bmBits, nullptr);
    const SheetPicture tile{"Page", "Tile"};
    gui_sheet_read_ahead(tile);
    gui_sheet_read_ahead(tile);  // noted once
    g_readAheadCalls = 0;
    gui_sheet_read_ahead_call(CountReadAhead);
    gui_sheet_read_ahead_call(CountReadAhead);
    for (int steps = 0; ReadAheadStep(0); steps++) ASSERT_LT(steps, 100);
    EXPECT_FALSE(ReadAheadStep(0));
    EXPECT_EQ(g_readAheadCalls, 1);
    Bitmap read{};
    ASSERT_EQ(GetResBitmap("Page", "First", &read), 1);
    ASSERT_NE(read.bmBits, nullptr);
    EXPECT_EQ(std::memcmp(&store[0], &read, sizeof read), 0);
    const Bitmap before = store[0];
    gui_sheet_pictures_ready(def);
    EXPECT_EQ(std::memcmp(&store[0], &before, sizeof before), 0);
    copy("bmp/fold.bmp", "tile.png");  // 12 wide
    Bitmap shown{};
    ASSERT_EQ(HoldResBitmap("Page", "Tile", &shown), 1);
    EXPECT_EQ(shown.bmWidth, 272u);
    EXPECT_NE(shown.bmBits, nullptr);
    ReleaseResBitmap("Page", "Tile");
}

// What the read ahead was given belongs to the tables it was given from:
// tables loaded anew (a GUI ended and started again) hold none of it, and
// the read ahead neither looks it up there nor counts it as waiting.
TEST_F(KitSheetPictureStore, AReadAheadOfTablesSinceFreedIsForgotten) {
    const std::string page = "[menuinfo]\nwin_number=1\nwin_width=1280\nwin_height=720\nwin_bkcolor=0x2C2D36\n"
                             "manufactor=7\nfirstin=0\nlanguage_num=2\n[popupmenu]\n[startmenu]\n[global_defines]\n"
                             "[Page]\ncaption_lang0=Page\ncontrolnumber=0\nbmpnumber=";
    Write("tile.png", "not read");
    UseText(page + "1\nTile=" + dir_ + "/tile.png\n");
    ASSERT_EQ(LoadWindowResources(), 1);
    while (ReadAheadStep(1000)) {
    }
    gui_sheet_read_ahead(SheetPicture{"Page", "Tile"});
    g_readAheadCalls = 0;
    gui_sheet_read_ahead_call(CountReadAhead);
    UseText(page + "0\n");
    ASSERT_EQ(LoadWindowResources(), 1);
    ClearResourceMisses();
    EXPECT_FALSE(ReadAheadStep(1000)) << "nothing waits";
    EXPECT_EQ(GetResourceMisses(nullptr, 0), 0) << "no look-up of the old tables' names";
    EXPECT_EQ(g_readAheadCalls, 0);
}

// A refused value: the field's hint, the focus on the field, nothing stored.
struct Refusal {
    const char* what;
    int id;
    const char* typed;
    const char* hintPart;
};
const Refusal kRefusals[] = {
    {"port above its range", kPort, "65536", "from 1 to 65535"},
    {"port below its range", kPort, "0", "from 1 to 65535"},
    {"port not a number", kPort, "80a", "from 1 to 65535"},
    {"empty name", kName, "", "Name may not be empty"},
    {"empty port", kPort, "", "from 1 to 65535"},
};

TEST_F(KitSheetTest, RefusedFieldShowsItsHintPutsTheFocusBackAndStoresNothing) {
    for (const Refusal& r : kRefusals) {
        SCOPED_TRACE(r.what);
        std::vector<std::string> hint;
        int result = 0;
        HWND focus = HWND_INVALID, field = HWND_INVALID;
        Account stored = g_account;
        Inside([&] {
            const HWND sheet = mg_GetActiveWindow();
            field = mg_GetDlgItem(sheet, r.id);
            SetFocusChild(mg_GetDlgItem(sheet, kPing));
            mg_SetWindowText(field, r.typed);
            mg_SendMessage(sheet, MSG_COMMAND, kLevel | TRACKBAR_N_CHANGED << 16, 0);
            mg_SendDlgItemMessage(sheet, kLevel, TRACKBAR_SETPOS, 9, 0);
            Inside([&] { hint = AnswerActiveBox(IDOK); });
            result = gui_sheet_store(kModal, sheet, &stored);
            focus = GetFocusChild(sheet);
            mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
        });
        gui_sheet_open(kModal, ModalProc, Owner());
        EXPECT_EQ(result, -1);
        EXPECT_EQ(focus, field);
        EXPECT_EQ(std::memcmp(&stored, &g_account, sizeof stored), 0) << "the level moved but nothing is stored";
        std::string all;
        for (const std::string& t : hint) all += t + "|";
        EXPECT_NE(all.find(r.hintPart), std::string::npos) << all;
    }
}

TEST_F(KitSheetTest, SurveyPassesOnASoundSheet) {
    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        EXPECT_TRUE(SheetKeysPresent(kModal));
        EXPECT_TRUE(SheetCaptionsFit(kModal, sheet));
        EXPECT_TRUE(SheetFieldsRoundTrip(kModal, sheet));
        EXPECT_TRUE(SheetRefusesBadInput(kModal, sheet));
        mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
    });
    gui_sheet_open(kModal, ModalProc, Owner());
}

TEST_F(KitSheetTest, SurveyFailsOnACaptionThatDoesNotFitAndOnAMissingKey) {
    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        const ::testing::AssertionResult keys = SheetKeysPresent(kBroken);
        EXPECT_FALSE(keys);
        EXPECT_NE(std::string(keys.message()).find("kit_test/no_such_key"), std::string::npos) << keys.message();
        const ::testing::AssertionResult fit = SheetCaptionsFit(kBroken, sheet);
        EXPECT_FALSE(fit);
        EXPECT_NE(std::string(fit.message()).find("kit_test/tight"), std::string::npos) << fit.message();
        mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
    });
    gui_sheet_open(kBroken, BrokenProc, Owner());
    // The missing key was looked up on purpose.
    ClearResourceMisses();
}

// Captions a control cuts with "..." in the room it gives them, or draws on
// a picture narrower than its window: each makes the survey fail, naming
// the text. Each case makes one such control on the sound sheet.
struct Cut {
    const char* what;
    const char* text;
    std::function<void(HWND sheet)> make;
};

Bitmap g_smallFace;

const Cut kCuts[] = {
    {"a label that ends with ...", "Camera",
     [](HWND sheet) {
         mg_CreateWindowEx("static", "Camera", ST_TEXT, SS_EX_ELLIPSIS, 300, 20, 250, 40, 36, sheet, 0);
     }},
    {"a tree's row", "A group of settings",
     [](HWND sheet) {
         const HWND tree = mg_CreateWindowEx(CTRL_TREEVIEW, "", ST_CHILD, 0, 301, 20, 250, 120, 120, sheet, 0);
         TreeViewItemInfo info{"A group of settings", 0, nullptr, nullptr, 0};
         mg_SendMessage(tree, TREEVIEW_ADDITEM, 0, reinterpret_cast<LPARAM>(&info));
     }},
    {"a list view's column head", "Serial number",
     [](HWND sheet) {
         const HWND list = mg_CreateWindowEx("listview", "", ST_CHILD, 0, 302, 20, 250, 300, 120, sheet, 0);
         ListViewColumnInfo col{-1, 60, const_cast<char*>("Serial number"), 0, 0, nullptr, 0};
         mg_SendMessage(list, LISTVIEW_ADDCOLUMN, 0, reinterpret_cast<LPARAM>(&col));
     }},
    {"a picture button's caption wider than its picture", "Ping",
     [](HWND sheet) {
         // The row's button shows its caption on a picture 20 pixels wide.
         const HWND ping = mg_GetDlgItem(sheet, kPing);
         IncludeWindowStyle(ping, BS_IMAGEBUTTON);
         SetWindowStateBitmap(ping, &g_smallFace, 0, 1);
     }},
};

TEST_F(KitSheetTest, SurveyFailsOnACaptionItsControlCutsOrItsPictureDoesNotHold) {
    ASSERT_TRUE(InitBitmap(HDC_SCREEN, 20, 20, 0, nullptr, &g_smallFace));
    for (const Cut& c : kCuts) {
        SCOPED_TRACE(c.what);
        Inside([&] {
            const HWND sheet = mg_GetActiveWindow();
            c.make(sheet);
            const ::testing::AssertionResult fit = SheetCaptionsFit(kModal, sheet);
            EXPECT_FALSE(fit);
            EXPECT_NE(std::string(fit.message()).find(std::string("\"") + c.text + "\""), std::string::npos)
                << fit.message();
            mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
        });
        gui_sheet_open(kModal, ModalProc, Owner());
    }
    std::free(g_smallFace.bmBits);
    g_smallFace = Bitmap{};
}

// ---- the small screen ------------------------------------------------------------------

// At the 720x576 screen, in that screen's fonts: a control whose rectangle
// runs past its page and a caption cut by its control each fail the
// survey, by key; the row that fits is not named.
constexpr const char* kSmallSection = "kit_small_test";
constexpr SheetKey SmallKey(const char* name) { return {kSmallSection, name, PLACE_KEY}; }
const SheetCtrl kSmallRows[] = {
    {SmallKey("fits"), 300, "static", ST_TEXT, EX_NONE},
    {SmallKey("past"), 301, "button", ST_PUSH, EX_PUSH},
    {SmallKey("cut"), 302, "static", ST_TEXT, EX_NONE},
};
const SheetDef kSmall = SheetDef(SmallKey("win"), SHEET_MODAL, SHEET_CENTRED).rows(kSmallRows);
LRESULT SmallProc(HWND h, UINT m, WPARAM w, LPARAM l) { return gui_sheet_proc(kSmall, h, m, w, l); }

class KitSheetSmallScreenTest : public FrameGuiSuite {};

TEST_F(KitSheetSmallScreenTest, SurveyFailsOnAControlPastItsPageAndOnACutCaption) {
    UseScreenOf(g_AuxOutput);
    const LayoutOverlay overlay(LayoutSection(kSmallSection,
                                              {
                                                  {"win", 0, 0, 300, 200, "Small"},
                                                  {"fits", 8, 8, 200, 20, "Name"},
                                                  {"past", 200, 40, 120, 24, "Apply"},
                                                  {"cut", 8, 80, 40, 20, "A caption far too long"},
                                              }),
                                1);
    ASSERT_TRUE(overlay.ok());
    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        const ::testing::AssertionResult inside = SheetInsideItsPage(kSmall, sheet);
        EXPECT_FALSE(inside);
        const std::string where = inside.message();
        EXPECT_NE(where.find("720x576"), std::string::npos) << where;
        EXPECT_NE(where.find("kit_small_test/past"), std::string::npos) << where;
        EXPECT_EQ(where.find("kit_small_test/fits"), std::string::npos) << where;
        const ::testing::AssertionResult fit = SheetCaptionsFit(kSmall, sheet);
        EXPECT_FALSE(fit);
        const std::string cut = fit.message();
        EXPECT_NE(cut.find("kit_small_test/cut"), std::string::npos) << cut;
        EXPECT_EQ(cut.find("kit_small_test/fits"), std::string::npos) << cut;
        mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
    });
    gui_sheet_open(kSmall, SmallProc, Owner());
}

// A dialog made empty on the screen it shows on is a stub: a caption bar
// with nothing to use. A field in the dialog's button band lies under its
// buttons; moved a row up, it is clear of the band. A settings page keeps
// its controls left of its Apply's right edge.
constexpr const char* kBandSection = "kit_band_test";
constexpr SheetKey BandKey(const char* name, SheetPlace place = PLACE_KEY) { return {kBandSection, name, place}; }
constexpr int kBandField = 300, kBandOk = 301, kBandApply = 302;
const SheetCtrl kBandRows[] = {
    {BandKey("field"), kBandField, "sledit", ST_EDIT, EX_FRAME},
    {BandKey("ok", PLACE_BUTTON_ROW), kBandOk, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
};
const SheetDef kBandDialog = SheetDef(BandKey("win"), SHEET_MODAL, SHEET_CENTRED).rows(kBandRows);
LRESULT BandProc(HWND h, UINT m, WPARAM w, LPARAM l) { return gui_sheet_proc(kBandDialog, h, m, w, l); }
const SheetDef kStubDialog = kBandDialog.main_output_only();
LRESULT StubProc(HWND h, UINT m, WPARAM w, LPARAM l) { return gui_sheet_proc(kStubDialog, h, m, w, l); }
const SheetCtrl kMarginRows[] = {
    {BandKey("field"), kBandField, "sledit", ST_EDIT, EX_FRAME},
    {BandKey("apply"), kBandApply, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
};
const SheetDef kMarginPage =
    SheetDef(BandKey("win"), SHEET_PAGE, SHEET_AT_LAYOUT).rows(kMarginRows).apply_button(kBandApply);
LRESULT MarginProc(HWND h, UINT m, WPARAM w, LPARAM l) { return gui_sheet_proc(kMarginPage, h, m, w, l); }

std::string BandSection() {
    return LayoutSection(kBandSection, {
                                           {"win", 0, 0, 400, 300, "Band"},
                                           {"field", 20, 200, 300, 36, ""},
                                           {"ok", 260, 0, 120, 40, "OK"},
                                           {"apply", 200, 250, 100, 40, "Apply"},
                                       });
}

TEST_F(KitSheetTest, SurveyFailsOnAFieldInTheButtonBandAndPassesWhenItIsClear) {
    const LayoutOverlay overlay(BandSection(), 1);
    ASSERT_TRUE(overlay.ok());
    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        EXPECT_TRUE(SheetNotAStub(kBandDialog, sheet));
        const ::testing::AssertionResult band = SheetButtonBandClear(kBandDialog, sheet);
        EXPECT_FALSE(band);
        EXPECT_NE(std::string(band.message()).find("Sledit 300"), std::string::npos) << band.message();
        mg_MoveWindow(mg_GetDlgItem(sheet, kBandField), 20, 20, 300, 36, FALSE);
        EXPECT_TRUE(SheetButtonBandClear(kBandDialog, sheet));
        mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
    });
    gui_sheet_open(kBandDialog, BandProc, Owner());
}

TEST_F(KitSheetTest, SurveyFailsOnAFieldPastApplysRightEdge) {
    const LayoutOverlay overlay(BandSection(), 1);
    ASSERT_TRUE(overlay.ok());
    const HWND host = NewPlainWindow("pages", Rect{0, 0, 400, 300});
    const HWND tabs = mg_CreateWindowEx("propsheet", "", ST_TABS | ST_CHILD, 0, 100, 0, 0, 400, 300, host, 0);
    gui_sheet_add_page(tabs, kMarginPage, MarginProc, 0);
    mg_SendMessage(tabs, PROPSHEET_SETACTIVEINDEX, 0, 0);
    Pump();
    const auto page = static_cast<HWND>(mg_SendMessage(tabs, PROPSHEET_GETACTIVEPAGE, 0, 0));
    ASSERT_TRUE(gui_window_valid(page));
    const ::testing::AssertionResult margin = SheetInsideItsPage(kMarginPage, page);
    EXPECT_FALSE(margin);
    EXPECT_NE(std::string(margin.message()).find("kit_band_test/field"), std::string::npos) << margin.message();
    mg_MoveWindow(mg_GetDlgItem(page, kBandField), 20, 200, 200, 36, FALSE);
    EXPECT_TRUE(SheetInsideItsPage(kMarginPage, page));
    DestroyAndCleanUp(host);
}

// The grid on a drawn picture: a dialog whose window word gives it no close
// box needs a button of its own (its OK) to be left; a second primary
// button breaks the one-primary rule; a settings page's Apply away from the
// one place for it is named.
constexpr int kBandSecond = 303;
const SheetCtrl kTwoPrimaryRows[] = {
    {BandKey("field"), kBandField, "sledit", ST_EDIT, EX_FRAME},
    {BandKey("ok", PLACE_BUTTON_ROW), kBandOk, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {BandKey("apply"), kBandSecond, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
};
const SheetDef kNoCloseBox = kBandDialog.styled(ST_DIALOG, EX_DIALOG);
LRESULT NoCloseBoxProc(HWND h, UINT m, WPARAM w, LPARAM l) { return gui_sheet_proc(kNoCloseBox, h, m, w, l); }
const SheetDef kTwoPrimaries = kNoCloseBox.rows(kTwoPrimaryRows);
LRESULT TwoPrimariesProc(HWND h, UINT m, WPARAM w, LPARAM l) { return gui_sheet_proc(kTwoPrimaries, h, m, w, l); }

::testing::AssertionResult GridOfDrawn(HWND sheet) {
    UpdateWindowNow(sheet);
    Rect area{};
    mg_GetWindowRect(sheet, &area);
    return LooksOnTheGrid("kit_grid_test", sheet, ScreenPicture(area));
}

TEST_F(KitSheetTest, GridFailsOnADialogWithNoWayOutOnTwoPrimariesAndOnAnApplyOffItsPlace) {
    const LayoutOverlay overlay(BandSection(), 1);
    ASSERT_TRUE(overlay.ok());
    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        EXPECT_TRUE(GridOfDrawn(sheet));
        gui_ctrl_show(sheet, kBandOk, false);
        const ::testing::AssertionResult closed = GridOfDrawn(sheet);
        EXPECT_FALSE(closed);
        EXPECT_NE(std::string(closed.message()).find("kit_band_test/win has neither its caption's close box"),
                  std::string::npos)
            << closed.message();
        mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
    });
    gui_sheet_open(kNoCloseBox, NoCloseBoxProc, Owner());
    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        mg_MoveWindow(mg_GetDlgItem(sheet, kBandSecond), 20, 80, 120, 40, TRUE);
        const ::testing::AssertionResult two = GridOfDrawn(sheet);
        EXPECT_FALSE(two);
        EXPECT_NE(std::string(two.message()).find("2 \"OK\", \"Apply\" primary buttons"), std::string::npos)
            << two.message();
        mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
    });
    gui_sheet_open(kTwoPrimaries, TwoPrimariesProc, Owner());

    const HWND host = NewPlainWindow("pages", Rect{0, 0, 400, 300});
    const HWND tabs = mg_CreateWindowEx("propsheet", "", ST_TABS | ST_CHILD, 0, 100, 0, 0, 400, 300, host, 0);
    gui_sheet_add_page(tabs, kMarginPage, MarginProc, 0);
    mg_SendMessage(tabs, PROPSHEET_SETACTIVEINDEX, 0, 0);
    Pump();
    const auto page = static_cast<HWND>(mg_SendMessage(tabs, PROPSHEET_GETACTIVEPAGE, 0, 0));
    ASSERT_TRUE(gui_window_valid(page));
    const ::testing::AssertionResult apply = GridOfDrawn(host);
    EXPECT_FALSE(apply);
    EXPECT_NE(std::string(apply.message()).find("kit_band_test/win's Apply at"), std::string::npos) << apply.message();
    DestroyAndCleanUp(host);
}

// A band laid out Cancel, Apply, OK (the layout's order) opens as OK,
// Apply, Cancel on the band's right edge and spacing; a Copy in its first
// quarter keeps its place. Cancel moved to the left end by hand breaks the
// grid's band order.
constexpr int kOrderCopy = 320, kOrderApply = 321, kOrderOk = 322;
const SheetCtrl kOrderRows[] = {
    {BandKey("copy", PLACE_BUTTON_ROW), kOrderCopy, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
    {BandKey("cancel", PLACE_BUTTON_ROW), IDCANCEL, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
    {BandKey("apply", PLACE_BUTTON_ROW), kOrderApply, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
    {BandKey("ok", PLACE_BUTTON_ROW), kOrderOk, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
};
const SheetDef kOrderDialog = SheetDef(BandKey("win"), SHEET_MODAL, SHEET_CENTRED).rows(kOrderRows);
LRESULT OrderProc(HWND h, UINT m, WPARAM w, LPARAM l) { return gui_sheet_proc(kOrderDialog, h, m, w, l); }

TEST_F(KitSheetTest, ABandOpensConfirmingFirstAndCancelLastAndTheGridHoldsIt) {
    const LayoutOverlay overlay(LayoutSection(kBandSection, {
                                                                {"win", 0, 0, 600, 300, "Order"},
                                                                {"copy", 20, 0, 100, 40, "Copy"},
                                                                {"cancel", 200, 0, 100, 40, "Cancel"},
                                                                {"apply", 320, 0, 100, 40, "Apply"},
                                                                {"ok", 440, 0, 120, 40, "OK"},
                                                            }),
                                1);
    ASSERT_TRUE(overlay.ok());
    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        auto left = [sheet](int id) {
            Rect r{};
            mg_GetWindowRect(mg_GetDlgItem(sheet, id), &r);
            return r.left;
        };
        EXPECT_EQ(left(kOrderCopy), 20);
        EXPECT_EQ(left(kOrderOk), 200);
        EXPECT_EQ(left(kOrderApply), 340);
        EXPECT_EQ(left(IDCANCEL), 460);
        EXPECT_TRUE(GridOfDrawn(sheet));
        Rect cancel{};
        mg_GetWindowRect(mg_GetDlgItem(sheet, IDCANCEL), &cancel);
        mg_MoveWindow(mg_GetDlgItem(sheet, IDCANCEL), 170, cancel.top, 100, 40, TRUE);
        const ::testing::AssertionResult order = GridOfDrawn(sheet);
        EXPECT_FALSE(order);
        EXPECT_NE(std::string(order.message()).find("kit_band_test/win's button band is not in the one order"),
                  std::string::npos)
            << order.message();
        mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
    });
    gui_sheet_open(kOrderDialog, OrderProc, Owner());
}

// A form's field column: two titles that start at one x have their fields
// start at one x. A field moved off its column's edge is told with its
// title; put back, the column passes. A title over a field stacked below
// it, beside a second column's row, is not a row of the first column.
constexpr int kColumnName = 310, kColumnPort = 311, kColumnNote = 312, kColumnOther = 313, kColumnOtherField = 314;
const SheetCtrl kColumnRows[] = {
    gui_field_row(BandKey("name_title"), {BandKey("name"), kColumnName, "sledit", ST_EDIT, EX_FRAME}),
    gui_field_row(BandKey("port_title"), {BandKey("port"), kColumnPort, "sledit", ST_EDIT, EX_FRAME}),
    {BandKey("note"), kColumnNote, "static", ST_TEXT, EX_NONE},
    gui_field_row(BandKey("other_title"), {BandKey("other"), kColumnOtherField, "sledit", ST_EDIT, EX_FRAME}),
    {BandKey("other_note"), kColumnOther, "static", ST_TEXT, EX_NONE},
    {BandKey("ok", PLACE_BUTTON_ROW), kBandOk, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
};
const SheetDef kColumnDialog = SheetDef(BandKey("win"), SHEET_MODAL, SHEET_CENTRED).rows(kColumnRows);
LRESULT ColumnProc(HWND h, UINT m, WPARAM w, LPARAM l) { return gui_sheet_proc(kColumnDialog, h, m, w, l); }

TEST_F(KitSheetTest, GridFailsOnARaggedFieldColumnAndPassesWhenItsFieldsStartAtOneX) {
    const LayoutOverlay overlay(LayoutSection(kBandSection, {
                                                                {"win", 0, 0, 600, 360, "Column"},
                                                                {"name_title", 20, 20, 140, 36, "Name"},
                                                                {"name", 172, 20, 200, 36, ""},
                                                                {"port_title", 20, 64, 140, 36, "Port"},
                                                                {"port", 172, 64, 200, 36, ""},
                                                                // A title over its stacked field, beside
                                                                // the second column's row.
                                                                {"note", 20, 108, 140, 36, "Note"},
                                                                {"other_title", 390, 108, 80, 36, "Other"},
                                                                {"other", 480, 108, 100, 36, ""},
                                                                {"other_note", 390, 152, 80, 36, "Below"},
                                                                {"ok", 460, 0, 120, 40, "OK"},
                                                            }),
                                1);
    ASSERT_TRUE(overlay.ok());
    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        EXPECT_TRUE(GridOfDrawn(sheet));
        mg_MoveWindow(mg_GetDlgItem(sheet, kColumnPort), 200, 64, 172, 36, TRUE);
        const ::testing::AssertionResult ragged = GridOfDrawn(sheet);
        EXPECT_FALSE(ragged);
        EXPECT_NE(std::string(ragged.message()).find("field column is ragged"), std::string::npos) << ragged.message();
        EXPECT_NE(std::string(ragged.message()).find("(\"Name\"), x "), std::string::npos) << ragged.message();
        EXPECT_NE(std::string(ragged.message()).find("(\"Port\")"), std::string::npos) << ragged.message();
        mg_MoveWindow(mg_GetDlgItem(sheet, kColumnPort), 172, 64, 200, 36, TRUE);
        EXPECT_TRUE(GridOfDrawn(sheet));
        mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
    });
    gui_sheet_open(kColumnDialog, ColumnProc, Owner());
}

TEST_F(KitSheetSmallScreenTest, SurveyFailsOnADialogLeftEmptyOnTheSmallScreen) {
    UseScreenOf(g_AuxOutput);
    const LayoutOverlay overlay(BandSection(), 1);
    ASSERT_TRUE(overlay.ok());
    for (const bool stub : {true, false}) {
        Inside([&] {
            const HWND sheet = mg_GetActiveWindow();
            const ::testing::AssertionResult made = SheetNotAStub(stub ? kStubDialog : kBandDialog, sheet);
            EXPECT_EQ(static_cast<bool>(made), !stub) << made.message();
            if (stub) {
                EXPECT_NE(std::string(made.message()).find("kit_band_test/win"), std::string::npos);
            }
            mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
        });
        if (stub)
            gui_sheet_open(kStubDialog, StubProc, Owner());
        else
            gui_sheet_open(kBandDialog, BandProc, Owner());
    }
}

// ---- the pages' key handler and painter ----------------------------------------------

class PageKeysTest : public FrameGuiSuite {
protected:
    void SetUp() override {
        FrameGuiSuite::SetUp();
        menu_ = NewPlainWindow("menu", Rect{0, 0, 400, 400});
        tree_ = mg_CreateWindowEx("button", "tree", ST_PUSH, 0, PAGE_MENU_TREE, 0, 0, 100, 40, menu_, 0);
        other_ = mg_CreateWindowEx("button", "other", ST_PUSH, 0, 1, 0, 50, 100, 40, menu_, 0);
        host_ = NewPlainWindow("pages", Rect{400, 0, 800, 400});
    }
    void TearDown() override {
        DestroyAndCleanUp(host_);
        DestroyAndCleanUp(menu_);
        FrameGuiSuite::TearDown();
    }
    HWND Page(DWORD_PTR menu) {
        return mg_CreateWindowEx("static", "", ST_TEXT, 0, 2, 0, 0, 200, 200, host_, menu);
    }
    HWND menu_ = HWND_INVALID, tree_ = HWND_INVALID, other_ = HWND_INVALID, host_ = HWND_INVALID;
};

TEST_F(PageKeysTest, LeftArrowHandsTheFocusToTheMenuTreeAndEveryArrowIsSwallowed) {
    struct Case {
        const char* what;
        bool withMenu;
        int key;
        int result;
        bool treeFocused;
    };
    const Case cases[] = {
        {"left arrow", true, PAGE_KEY_LEFT, 0, true},
        {"left arrow, no menu (-1)", false, PAGE_KEY_LEFT, 0, false},
        {"right arrow", true, PAGE_KEY_RIGHT, 0, false},
        {"up arrow", true, 103, -1, false},
        {"enter", true, 28, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetFocusChild(other_);
        const HWND page = Page(c.withMenu ? reinterpret_cast<DWORD_PTR>(menu_) : static_cast<DWORD_PTR>(-1));
        EXPECT_EQ(gui_sheet_page_key_proc(page, c.key), c.result);
        EXPECT_EQ(GetFocusChild(menu_) == tree_, c.treeFocused);
        mg_DestroyWindow(page);
    }
}

TEST_F(PageKeysTest, PainterFillsWhiteWithItsOwnDcOrTheCallersAndLeavesTheCallersOne) {
    const HWND page = Page(reinterpret_cast<DWORD_PTR>(menu_));
    int x = 100, y = 100;
    mg_ClientToScreen(page, &x, &y);
    // More calls than the pool has DCs: each takes its own and gives it back.
    for (int i = 0; i < 2 * DC_POOL_SIZE; i++) {
        HDC dc = GetClientDC(page);
        SetBrushColor(dc, SysPixelIndex[16]);
        FillBox(dc, 0, 0, 200, 200);
        mg_ReleaseDC(dc);
        ASSERT_EQ(ScreenAt(x, y), SysPixelIndex[16]);
        gui_sheet_page_paint_bk(0, nullptr, page);
        ASSERT_EQ(ScreenAt(x, y), SysPixelIndex[15]) << "call " << i;
    }
    // A given DC stays the caller's: it is still lent out afterwards.
    const HDC given = GetClientDC(page);
    SetBrushColor(given, SysPixelIndex[16]);
    FillBox(given, 0, 0, 200, 200);
    gui_sheet_page_paint_bk(given, nullptr, page);
    EXPECT_EQ(ScreenAt(x, y), SysPixelIndex[15]);
    EXPECT_EQ(mg_ReleaseDC(given), 1);
    mg_DestroyWindow(page);
}

}  // namespace
