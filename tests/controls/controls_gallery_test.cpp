// The controls gallery: every control class on a settings-page background,
// enabled, disabled, focused and pressed, with English and Chinese text. Each
// page is checked against its reference (support/gallery_picture.h) and
// written to NVR_GALLERY_DIR when set, as controls_<page>.png; no page shows
// colour-key magenta or a black block where a keyed glyph should let the
// background through.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bitmap.h"
#include "button.h"
#include "resource.h"
#include "scroll_view.h"
#include "scrolled_window.h"
#include "text.h"
#include "draw.h"
#include "dc.h"
#include "combobox.h"
#include "cursor.h"
#include "container.h"
#include "datetime_picker.h"
#include "edit.h"
#include "element_colors.h"
#include "outputs.h"
#include "ip_edit.h"
#include "listbox.h"
#include "listview.h"
#include "month_calendar.h"
#include "page_proc.h"
#include "button_container.h"
#include "dialog.h"
#include "paint.h"
#include "progressbar.h"
#include "property_sheet.h"
#include "segrate.h"
#include "static.h"
#include "support/drawn_look.h"
#include "support/gallery_picture.h"
#include "support/gui_window_support.h"
#include "time_spin.h"
#include "trackbar.h"
#include "treeview.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

enum State { kEnabled, kDisabled, kFocused, kPressed, kStates };
const char* const kStateNames[kStates] = {"enabled", "disabled", "focused", "pressed"};

struct Rgb {
    uint8_t r, g, b;
};

// One row of a page: a control made once per state and language.
struct Specimen {
    const char* label;
    const char* cls;
    DWORD style;
    DWORD exStyle;
    const char* english;
    const char* chinese;
    std::function<void(HWND, bool chinese)> fill;
    // Checks of the class's own look, on the page's pixels (screen
    // coordinates: the page's window lies at the screen's origin).
    std::function<void(HWND, const std::vector<Rgb>&, int width, const std::string& what)> check = nullptr;
};

struct Page {
    const char* name;
    int cellW, cellH;  // the control's size; cells add a margin
    std::vector<Specimen> rows;
    // A press opens the pop-up of some classes, and the desktop shows one
    // pop-up at a time: those pages show their opened pop-up on a page of
    // its own instead.
    bool pressByMouse = true;
};

constexpr int kMargin = 12;

class ControlsGallery : public ControlsGuiSuite {
protected:
    // Lays out a page: a row for each specimen and language, a column per state;
    // on each screen in turn.
    void Show(const Page& page) {
        for (const int output : {g_MainOutput.load(), g_AuxOutput.load()}) {
            const OnScreenOf on(output);
            ShowOnThisScreen(page);
        }
    }

    // The page on the current output's screen, as many screenfuls of whole
    // cells as it takes (one on the large screen), put together into one
    // picture.
    void ShowOnThisScreen(const Page& page) {
        const int cw = page.cellW + 2 * kMargin, ch = page.cellH + 2 * kMargin;
        const int rows = static_cast<int>(page.rows.size()) * 2;
        const int width = kStates * cw, height = rows * ch;
        ASSERT_LE(width, 1920) << page.name;
        ASSERT_LE(height, 1080) << page.name;
        ScreenSize screen{};
        GetScreenExtentEx(g_CurOutput, &screen);
        ASSERT_LE(cw, screen.cx) << page.name;
        ASSERT_LE(ch, screen.cy) << page.name;
        const int states = kStates;
        const int tileColumns = std::min(states, screen.cx / cw), tileRows = std::min(rows, screen.cy / ch);
        std::vector<Rgb> pixels(static_cast<size_t>(width) * height);
        for (int row = 0; row < rows; row += tileRows)
            for (int state = 0; state < states; state += tileColumns) {
                const Tile tile{row, std::min(rows, row + tileRows), state, std::min(states, state + tileColumns)};
                ShowTile(page, tile, pixels, width);
            }
        EXPECT_TRUE(MatchesReference(PictureNameAtScreen(std::string("controls_") + page.name),
                                     Picture(pixels, width, height)));
        CheckStatesDiffer(page, pixels, width);
    }

    // A state and its opposite draw differently: every specimen disabled and
    // enabled, and "X, checked" or "X, selected" beside "X" both enabled and
    // disabled (a disabled check box must still show its check).
    static void CheckStatesDiffer(const Page& page, const std::vector<Rgb>& px, int width) {
        const int cw = page.cellW + 2 * kMargin, ch = page.cellH + 2 * kMargin;
        auto cell = [&](size_t row, int state) {
            std::vector<Rgb> out;
            const int y0 = static_cast<int>(row) * 2 * ch, x0 = state * cw;
            for (int y = y0; y < y0 + ch; ++y)
                for (int x = x0; x < x0 + cw; ++x) out.push_back(px[static_cast<size_t>(y) * width + x]);
            return Picture(out, cw, ch);
        };
        const std::string screen = IsCvbsOutput(g_CurOutput) ? " at 720x576" : "";
        for (size_t r = 0; r < page.rows.size(); ++r) {
            const std::string label = page.rows[r].label;
            if (!StatesLookTheSame(page.name, label)) {
                EXPECT_TRUE(StatesDiffer(cell(r, kEnabled), cell(r, kDisabled),
                                         std::string(page.name) + " " + label + ": enabled and disabled" + screen));
            }
            for (size_t t = 0; t < page.rows.size(); ++t)
                for (const char* opposite : {"checked", "selected"}) {
                    if (page.rows[t].label != label + ", " + opposite) continue;
                    for (const int state : {kEnabled, kDisabled}) {
                        EXPECT_TRUE(StatesDiffer(cell(r, state), cell(t, state),
                                                 std::string(page.name) + " " + label + ": " + opposite + " and not, " +
                                                     kStateNames[state] + screen));
                    }
                }
        }
    }

    // Specimens with no disabled look of their own: statics take no input,
    // and the time bars keep their labels in their own element colour.
    static bool StatesLookTheSame(const std::string& page, const std::string& label) {
        static const char* const kSame[][2] = {
            {"static", "group box"}, {"static", "separator"}, {"static", "simple"}, {"static", "left"},
            {"static", "label"},     {"static", "framed label"}, {"static", "framed text"},
            {"static", "menu item rect"}, {"timebars", "day time bar"}, {"timebars", "time line"},
        };
        for (const auto& same : kSame)
            if (page == same[0] && label == same[1]) return true;
        return false;
    }

    // The cells of rows [row0, row1) (specimen * 2 + language) and states
    // [state0, state1).
    struct Tile {
        int row0, row1, state0, state1;
    };

    // Shows a tile's cells in a window at the screen's origin, checks them
    // and copies them into the page's pixels.
    void ShowTile(const Page& page, const Tile& tile, std::vector<Rgb>& pagePixels, int pageWidth) {
        const int cw = page.cellW + 2 * kMargin, ch = page.cellH + 2 * kMargin;
        const int width = (tile.state1 - tile.state0) * cw, height = (tile.row1 - tile.row0) * ch;
        // The pointer off the cells: one left over a control by an earlier
        // test would give it a hover or a leave (an edit's caret hidden)
        // that depends on which tests ran before.
        ScreenSize extent{};
        GetScreenExtentEx(g_CurOutput, &extent);
        mg_SetCursorPos(extent.cx - 1, extent.cy - 1);
        const DWORD bk = WinElementColors[WEC_BKC_WIN_NORMAL];
        HWND window = NewMainWindow(page.name, Rect{0, 0, width, height}, MainProc, STYLE_VISIBLE, 0, bk);
        ASSERT_NE(window, HWND_INVALID);
        struct Made {
            HWND hwnd;
            size_t row;
            int lang, state;
        };
        std::vector<Made> made;
        for (int cellRow = tile.row0; cellRow < tile.row1; ++cellRow) {
            const size_t r = static_cast<size_t>(cellRow / 2);
            const int lang = cellRow % 2;
            const Specimen& s = page.rows[r];
            for (int st = tile.state0; st < tile.state1; ++st) {
                const int x = (st - tile.state0) * cw + kMargin, y = (cellRow - tile.row0) * ch + kMargin;
                // Filled, then disabled, as a sheet shows a value it does
                // not let be changed (a disabled check box takes no check).
                HWND c = mg_CreateWindowEx(s.cls, lang ? s.chinese : s.english, STYLE_VISIBLE | s.style, s.exStyle,
                                           100 + st, x, y, page.cellW, page.cellH, window, 0);
                ASSERT_NE(c, HWND_INVALID) << page.name << " " << s.label;
                if (s.fill) s.fill(c, lang != 0);
                if (st == kDisabled) mg_EnableWindow(c, FALSE);
                made.push_back({c, r, lang, st});
                if (st == kFocused) mg_SendMessage(c, MSG_SETFOCUS, 0, 0);
                if (st == kPressed && page.pressByMouse) {
                    const LPARAM mid = Point(page.cellW / 2, page.cellH / 2);
                    mg_SendMessage(c, MSG_LBUTTONDOWN, 1, mid);
                    // The press may have given the capture to a part of
                    // the control (an address field's box): let it go, or
                    // the next cell's press would go to that part.
                    const HWND held = mg_GetCapture();
                    bool inside = false;
                    for (HWND w = held; w && w != HWND_INVALID && !inside; w = mg_GetParent(w)) inside = w == c;
                    if (inside) mg_ReleaseCapture();
                }
            }
        }
        mg_InvalidateRect(window, nullptr, TRUE);
        UpdateWindowNow(window);
        PumpWithoutTimers(window);
        UpdateWindowNow(window);

        std::vector<Rgb> pixels(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                Rgb& p = pixels[static_cast<size_t>(y) * width + x];
                GalPixel2RGB(g_ScreenSurface->format, ScreenAt(x, y), &p.r, &p.g, &p.b);
            }
        const std::string screen = IsCvbsOutput(g_CurOutput) ? " 720x576" : "";
        // What the picture shows: texts apart and readable.
        EXPECT_TRUE(TextBoxesApart(window)) << page.name << screen;
        EXPECT_TRUE(TextContrastDrawn(window)) << page.name << screen;
        for (const Made& m : made) {
            const int x0 = (m.state - tile.state0) * cw, y0 = (static_cast<int>(m.row) * 2 + m.lang - tile.row0) * ch;
            const Specimen& s = page.rows[m.row];
            const std::string what =
                std::string(page.name) + " " + s.label + (m.lang ? " zh " : " en ") + kStateNames[m.state] + screen;
            CheckCell(pixels, width, x0, y0, cw, ch, what);
            if (s.check) s.check(m.hwnd, pixels, width, what);
        }
        for (int y = 0; y < height; ++y)
            std::copy_n(&pixels[static_cast<size_t>(y) * width], width,
                        &pagePixels[static_cast<size_t>(tile.row0 * ch + y) * pageWidth + tile.state0 * cw]);
        for (const Made& m : made) mg_DestroyWindow(m.hwnd);
        DestroyAndCleanUp(window);
    }

    // No key colour shows, and no 8x8 block of black: a glyph drawn without
    // its key leaves one.
    static void CheckCell(const std::vector<Rgb>& px, int width, int x0, int y0, int w, int h, const std::string& what) {
        auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * width + x]; };
        auto black = [&](int x, int y) {
            Rgb p = at(x, y);
            return p.r < 8 && p.g < 8 && p.b < 8;
        };
        int magenta = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                Rgb p = at(x, y);
                if (p.r > 240 && p.g < 16 && p.b > 240) ++magenta;
            }
        EXPECT_EQ(magenta, 0) << what << ": colour-key pixels show";
        // The transparent colour is pixel 0, black: a keyed glyph drawn plain
        // leaves a black square behind it. Text strokes and the caret are
        // thinner than the block looked for.
        constexpr int kBlock = 5;
        for (int y = y0; y + kBlock <= y0 + h; ++y)
            for (int x = x0; x + kBlock <= x0 + w; ++x) {
                bool block = true;
                for (int j = 0; j < kBlock && block; ++j)
                    for (int i = 0; i < kBlock && block; ++i) block = black(x + i, y + j);
                if (block) {
                    ADD_FAILURE() << what << ": a black block at " << x - x0 << "," << y - y0;
                    return;
                }
            }
    }

    static GalleryPicture Picture(const std::vector<Rgb>& px, int w, int h) {
        GalleryPicture picture;
        picture.width = w;
        picture.height = h;
        picture.rgb.resize(px.size() * 3);
        for (size_t i = 0; i < px.size(); ++i) {
            picture.rgb[3 * i] = px[i].r;
            picture.rgb[3 * i + 1] = px[i].g;
            picture.rgb[3 * i + 2] = px[i].b;
        }
        return picture;
    }

    const HoldGalleryClock clock_;
};

void AddListItems(HWND c, bool zh) {
    const char* en[] = {"Main stream", "Sub stream", "Third stream", "Mobile"};
    const char* cn[] = {"主码流", "子码流", "第三码流", "手机"};
    for (int i = 0; i < 4; ++i) mg_SendMessage(c, LISTBOX_ADDITEM, 0, reinterpret_cast<LPARAM>(zh ? cn[i] : en[i]));
    mg_SendMessage(c, LISTBOX_SETSELECTED, 1, 0);
}

void AddComboItems(HWND c, bool zh) {
    const char* en[] = {"1920x1080", "1280x720", "1024x768"};
    const char* cn[] = {"自动", "手动", "关闭"};
    for (int i = 0; i < 3; ++i) mg_SendMessage(c, COMBOBOX_ADDITEM, 0, reinterpret_cast<LPARAM>(zh ? cn[i] : en[i]));
    mg_SendMessage(c, COMBOBOX_SETCURSEL, 0, 0);
}

}  // namespace

TEST_F(ControlsGallery, Buttons) {
    auto checked = [](HWND c, bool) { mg_SendMessage(c, BUTTON_SETCHECK, 1, 0); };
    Show({"button", 200, 40,
          {
              {"push", "button", BS_PUSHBUTTON, 0, "Apply", "应用", nullptr},
              {"default push", "button", BS_DEFPUSHBUTTON, 0, "OK", "确定", nullptr},
              {"flat", "button", BS_FLATBUTTON, 0, "Cancel", "取消", nullptr},
              {"check box", "button", BS_AUTOCHECKBOX, 0, "Enable", "启用", nullptr},
              {"check box, checked", "button", BS_AUTOCHECKBOX, 0, "Enable", "启用", checked},
              {"radio", "button", BS_AUTORADIOBUTTON, 0, "Manual", "手动", nullptr},
              {"radio, checked", "button", BS_AUTORADIOBUTTON, 0, "Manual", "手动", checked},
              {"three-state", "button", BS_AUTO3STATE, 0, "Record", "录像",
               [](HWND c, bool) { mg_SendMessage(c, BUTTON_SETCHECK, 2, 0); }},
          }});
}

TEST_F(ControlsGallery, SwitchButtons) {
    auto checked = [](HWND c, bool) { mg_SendMessage(c, BUTTON_SETCHECK, 1, 0); };
    Show({"button_switch", 200, 40,
          {
              {"on/off", "button", BS_ONOFF, 0, "Audio", "音频", checked},
              {"on/off three", "button", BS_ONOFF3STATE, 0, "Audio", "音频", nullptr},
              {"arrow", "button", BS_ARROWBUTTON, 0, "", "", nullptr},
              {"image push", "button", BS_IMAGEPUSHBUTTON, 0, "Search", "搜索", nullptr},
          }});
}

TEST_F(ControlsGallery, MoreButtons) {
    Show({"button_more", 200, 40,
          {
              {"frame", "button", BS_FRAMEBUTTON, 0, "Export", "导出", nullptr},
              {"face push", "button", BS_FACEPUSHBUTTON, 0, "Save", "保存", nullptr},
              {"caption only", "button", BS_CAPTIONONLY, 0, "Details", "详情", nullptr},
              {"image caption", "button", BS_PUSHBUTTON | BS_CAP_IMAGE, 0, "Hidden", "隐藏", nullptr},
              {"plain face check", "button", BS_AUTOCHECKBOX | BS_PLAINFACE, 0, "Plain", "普通", nullptr},
              {"framed check", "button", BS_AUTOCHECKBOX | BS_FRAMED, 0, "Framed", "边框", nullptr},
              {"tab flat", "button", BS_FLATBUTTON | BS_LAYOUT_TAB, 0, "General", "常规", nullptr},
          }});
}

TEST_F(ControlsGallery, Statics) {
    Show({"static", 240, 40,
          {
              {"left", "static", SS_LEFT | SS_VCENTER, 0, "Device name", "设备名称", nullptr},
              {"label", "static", SS_LABEL, 0, "Device name", "设备名称", nullptr},
              {"framed label", "static", SS_FRAMEDLABEL, 0, "Device name", "设备名称", nullptr},
              {"framed text", "static", SS_FRAMEDTEXT, 0, "Device name", "设备名称", nullptr},
              {"group box", "static", SS_GROUPBOX, 0, "Network", "网络", nullptr},
              {"simple", "static", SS_SIMPLE, 0, "Channel 1", "通道 1", nullptr},
              {"separator", "static", SS_LEFT | SS_SEPARATOR, 0, "Storage", "存储", nullptr},
              {"menu item rect", "static", SS_MENUITEMRECT, 0, "Menu", "菜单", nullptr},
          }});
}

// The own-background kind draws the field's plain face, the one an edit
// shows inside a combo box or an address field, and no frame, focused or
// not: it is a field within a framed host. The password field is as the
// sheets make it: a standalone field, framed, with its eye.
TEST_F(ControlsGallery, Edits) {
    Show({"edit", 240, 40,
          {
              {"edit", "sledit", 0, 0, "192.168.1.64", "摄像机 1", nullptr},
              {"own background", "sledit", ES_FRAMED, 0, "admin", "管理员", nullptr},
              {"round search", "sledit", ES_ROUNDCORNER | ES_SEARCHICON, 0, "Front door", "前门", nullptr},
              {"password", "sledit", ES_PASSWORD, 0, "secret", "密码", nullptr},
              {"ip v4", CTRL_IPEDIT, IPS_IPV4, 0, "192.168.1.64", "172.16.254.200", nullptr},
              {"mac", CTRL_IPEDIT, IPS_MAC, 0, "a4:14:37:c2:e5:f0", "00:1b:2c:3d:4e:5f", nullptr},
          }});
}

TEST_F(ControlsGallery, ComboBoxes) {
    // As wide as a sheet gives a date-time field: its whole text in the
    // body font beside its icon.
    Show({"combobox", 320, 40,
          {
              {"drop-down", COMBOBOX_CLASS, CBS_DROPDOWNLIST, 0, "", "", AddComboItems},
              {"fixed list", COMBOBOX_CLASS, CBS_FIXEDLIST, 0, "", "", AddComboItems},
              {"spin list", COMBOBOX_CLASS, CBS_SPINLIST | CBS_SPINHORZ, 0, "", "", AddComboItems},
              // Each with a value, as a sheet shows it: an empty field would
              // hide how the kind draws its text.
              {"spin number", COMBOBOX_CLASS, CBS_SPINNUMBER, 0, "", "",
               [](HWND c, bool) {
                   mg_SendMessage(c, COMBOBOX_SETSPINRANGE, 0, 100);
                   mg_SendMessage(c, COMBOBOX_SETSPINVALUE, 25, 0);
               }},
              {"date", COMBOBOX_CLASS, CBS_DATE, 0, "", "", nullptr},
              {"time", COMBOBOX_CLASS, CBS_TIME, 0, "", "",
               [](HWND c, bool) {
                   mg_SendMessage(c, COMBOBOX_SETFIELDCOUNT, 3, 0);
                   const int value[3] = {12, 30, 0}, top[3] = {23, 59, 59};
                   for (int f = 0; f < 3; ++f) {
                       mg_SendMessage(c, COMBOBOX_SETFIELD1RANGE + f, 0, top[f]);
                       mg_SendMessage(c, COMBOBOX_SETFIELD, f + 1, value[f]);
                   }
               }},
              // 20 May 2026, 12:30 UTC, the gallery's day.
              {"date-time", COMBOBOX_CLASS, CBS_DATETIME, 0, "", "",
               [](HWND c, bool) { mg_SendMessage(c, COMBOBOX_SETTIME, 1779280200, 0); }},
          },
          false});
}

TEST_F(ControlsGallery, ListBoxes) {
    Show({"listbox", 240, 170,
          {
              {"plain", "listbox", 0, 0, "", "", AddListItems},
              {"check marks", "listbox", LBSTYLE_CHECKMARKS, 0, "", "",
               [](HWND c, bool zh) {
                   const char* en[] = {"Motion", "Video loss", "Tampering"};
                   const char* cn[] = {"移动侦测", "视频丢失", "遮挡报警"};
                   for (int i = 0; i < 3; ++i) {
                       ListBoxItemInfo info{zh ? cn[i] : en[i], i == 1 ? LBIIF_CHECKED : 0u, nullptr};
                       mg_SendMessage(c, LISTBOX_ADDITEM, 0, reinterpret_cast<LPARAM>(&info));
                   }
               }},
          }});
}

TEST_F(ControlsGallery, Bars) {
    Show({"bars", 300, 40,
          {
              {"progress", "progressbar", 0, 0, "", "",
               [](HWND c, bool) { mg_SendMessage(c, PROGRESSBAR_SETPOS, 40, 0); }},
              // A value inside the range, so the thumb stands off the track's ends.
              {"trackbar", TRACKBAR_CLASS, 0, 0, "", "",
               [](HWND c, bool) {
                   mg_SendMessage(c, TRACKBAR_SETRANGE, 0, 100);
                   mg_SendMessage(c, TRACKBAR_SETPOS, 30, 0);
               }},
              {"segment ratio", "segrate", 0, 0, "", "", nullptr},
          }});
}

namespace {

// Returns the second channel's node.
LRESULT AddTree(HWND c, bool zh) {
    auto add = [c](LRESULT parent, const char* text, DWORD flags) {
        TreeViewItemInfo info{text, flags, nullptr, nullptr, 0};
        return mg_SendMessage(c, TREEVIEW_ADDITEM, static_cast<WPARAM>(parent), reinterpret_cast<LPARAM>(&info));
    };
    LRESULT cams = add(0, zh ? "摄像机" : "Cameras", 0);
    add(cams, zh ? "通道 1" : "Channel 1", 0);
    const LRESULT second = add(cams, zh ? "通道 2" : "Channel 2", 0);
    LRESULT disks = add(0, zh ? "硬盘" : "Disks", TVIF_FOLD);
    add(disks, zh ? "硬盘 1" : "Disk 1", 0);
    return second;
}

void AddListView(HWND c, bool zh) {
    const char* heads[2][3] = {{"No.", "Name", "Status"}, {"序号", "名称", "状态"}};
    const int widths[3] = {80, 200, 140};
    for (int i = 0; i < 3; ++i) {
        ListViewColumnInfo col{-1, widths[i], const_cast<char*>(heads[zh][i]), 0, 0, nullptr, 0};
        mg_SendMessage(c, LISTVIEW_ADDCOLUMN, 0, reinterpret_cast<LPARAM>(&col));
    }
    const char* names[2][4] = {{"Front door", "Garage", "Lobby", "Yard"}, {"前门", "车库", "大厅", "院子"}};
    const char* states[2][2] = {{"Online", "Offline"}, {"在线", "离线"}};
    for (int r = 0; r < 4; ++r) {
        ListViewItemInfo item{r, 36, static_cast<DWORD_PTR>(r), 0};
        auto* row = reinterpret_cast<ListViewRow*>(mg_SendMessage(c, LISTVIEW_ADDITEM, 0, reinterpret_cast<LPARAM>(&item)));
        std::string number = std::to_string(r + 1);
        const char* cells[3] = {number.c_str(), names[zh][r], states[zh][r % 2]};
        for (int col = 0; col < 3; ++col) {
            ListViewSubItemInfo sub{};
            sub.subItem = col;
            sub.pszText = const_cast<char*>(cells[col]);
            mg_SendMessage(c, LISTVIEW_FILLSUBITEM, reinterpret_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&sub));
        }
    }
}

// Three rows that fit until the third column brings the horizontal bar;
// then the last row is scrolled into view.
void AddListViewLateColumn(HWND c, bool zh) {
    const char* heads[2][3] = {{"No.", "Name", "Status"}, {"序号", "名称", "状态"}};
    const char* names[2][3] = {{"Front door", "Garage", "Lobby"}, {"前门", "车库", "大厅"}};
    const int widths[3] = {80, 160, 140};
    auto column = [&](int i) {
        ListViewColumnInfo col{-1, widths[i], const_cast<char*>(heads[zh][i]), 0, 0, nullptr, 0};
        mg_SendMessage(c, LISTVIEW_ADDCOLUMN, 0, reinterpret_cast<LPARAM>(&col));
    };
    column(0);
    column(1);
    for (int r = 0; r < 3; ++r) {
        ListViewItemInfo item{r, 36, static_cast<DWORD_PTR>(r), 0};
        auto* row = reinterpret_cast<ListViewRow*>(mg_SendMessage(c, LISTVIEW_ADDITEM, 0, reinterpret_cast<LPARAM>(&item)));
        std::string number = std::to_string(r + 1);
        const char* cells[2] = {number.c_str(), names[zh][r]};
        for (int col = 0; col < 2; ++col) {
            ListViewSubItemInfo sub{};
            sub.subItem = col;
            sub.pszText = const_cast<char*>(cells[col]);
            mg_SendMessage(c, LISTVIEW_FILLSUBITEM, reinterpret_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&sub));
        }
    }
    column(2);
    mg_SendMessage(c, LISTVIEW_SHOWITEM, 2, 0);
}

// The bottom row of the client area holds the last row's text whole: no
// glyph runs into the horizontal bar.
void CheckLastRowAboveBar(HWND c, const std::vector<Rgb>& px, int width, const std::string& what) {
    Rect client;
    mg_GetClientRect(c, &client);
    int x = 0, y = 0;
    mg_ClientToScreen(c, &x, &y);
    int dark = 0, lowest = -1;
    for (int row = y + client.bottom - 36; row < y + client.bottom; ++row)
        for (int col = x + 80; col < x + 240; ++col) {
            const Rgb& p = px[static_cast<size_t>(row) * width + col];
            if (p.r < 128 && p.g < 128 && p.b < 128) {  // the text's ink, dimmed when disabled
                ++dark;
                lowest = row;
            }
        }
    EXPECT_GT(dark, 20) << what << ": the last row shows its name";
    EXPECT_LT(lowest, y + client.bottom - 2) << what << ": the last row runs under the bar";
}

LRESULT GalleryPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultPageProc(page, message, wParam, lParam);
}

void AddPages(HWND c, bool zh) {
    static CtrlTemplate controls[2][1] = {
        {{"static", STYLE_VISIBLE | SS_LEFT, 10, 10, 200, 30, 1, "Resolution", 0, 0}},
        {{"static", STYLE_VISIBLE | SS_LEFT, 10, 10, 200, 30, 1, "分辨率", 0, 0}},
    };
    const char* titles[2][3] = {{"General", "Network", "Storage"}, {"常规", "网络", "存储"}};
    for (int i = 0; i < 3; ++i) {
        DialogTemplate t{};
        t.caption = titles[zh][i];
        t.controlnr = 1;
        t.controls = controls[zh];
        mg_SendMessage(c, PROPSHEET_ADDPAGE, reinterpret_cast<WPARAM>(&t), reinterpret_cast<LPARAM>(GalleryPageProc));
    }
}

// The pixels of one colour (a screen pixel value) in a screen rectangle, and
// how many rows they span.
struct ColourSpan {
    int count = 0, rows = 0;
};
ColourSpan FindColour(const std::vector<Rgb>& px, int width, const Rect& rc, uint32_t pixel) {
    Rgb want{};
    GalPixel2RGB(g_ScreenSurface->format, pixel, &want.r, &want.g, &want.b);
    ColourSpan span;
    int top = -1, bottom = -1;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x) {
            const Rgb& p = px[static_cast<size_t>(y) * width + x];
            if (p.r != want.r || p.g != want.g || p.b != want.b) continue;
            ++span.count;
            if (top < 0) top = y;
            bottom = y;
        }
    span.rows = top < 0 ? 0 : bottom - top + 1;
    return span;
}

// The scrolling row's arrows are solid triangles filling their areas, in
// the live colour where a page lies that way and the dim one where none does
// (or the sheet is disabled).
void CheckTabArrows(HWND c, const std::vector<Rgb>& px, int width, const std::string& what) {
    const Bitmap* light = GetStockBitmap("propsheet_h_light", -1, -1);
    ASSERT_NE(light, nullptr) << what;
    const int rowH = static_cast<int>(light->bmHeight), aw = GetMainWinMetric(WMM_SB_WIDTH);
    Rect client;
    mg_GetClientRect(c, &client);
    int x = 0, y = 0;
    mg_ClientToScreen(c, &x, &y);
    const LRESULT active = mg_SendMessage(c, PROPSHEET_GETACTIVEINDEX, 0, 0);
    const LRESULT last = mg_SendMessage(c, PROPSHEET_GETPAGECOUNT, 0, 0) - 1;
    const bool enabled = mg_IsWindowEnabled(c);
    const struct {
        const char* side;
        int left;
        bool live;
    } arrows[] = {{"left", x, enabled && active > 0}, {"right", x + client.right - aw, enabled && active < last}};
    for (const auto& a : arrows) {
        const uint32_t colour = GetWindowElementColorEx(c, a.live ? WEC_WEC_FRAME_PROP_HILITE : WEC_WEC_FRAME_PROP_NORMAL);
        const ColourSpan span = FindColour(px, width, Rect{a.left, y, a.left + aw, y + rowH}, colour);
        EXPECT_GE(span.count, (aw - 4) * (aw - 4) / 2) << what << ": the " << a.side << " arrow is too small";
        EXPECT_GE(span.rows, rowH / 3) << what << ": the " << a.side << " arrow is too low";
    }
}

// More tabs than the row holds: in English a middle one active (both arrows
// live), in Chinese the first (the left arrow dim).
void AddScrollingPages(HWND c, bool zh) {
    static CtrlTemplate controls[1] = {{"static", STYLE_VISIBLE | SS_LEFT, 10, 10, 200, 30, 1, "", 0, 0}};
    // The small screen's smaller text fits more tabs in its row.
    static std::string titles[2][12];
    const int pages = IsCvbsOutput(g_CurOutput) ? 12 : 8;
    for (int i = 0; i < pages; ++i) {
        titles[zh][i] = std::string(zh ? "通道 " : "Camera ") + std::to_string(i + 1);
        DialogTemplate t{};
        t.caption = titles[zh][i].c_str();
        t.controlnr = 1;
        t.controls = controls;
        mg_SendMessage(c, PROPSHEET_ADDPAGE, reinterpret_cast<WPARAM>(&t), reinterpret_cast<LPARAM>(GalleryPageProc));
    }
    mg_SendMessage(c, PROPSHEET_SETACTIVEINDEX, zh ? 0 : 3, 0);
}

}  // namespace

TEST_F(ControlsGallery, Trees) {
    Show({"treeview", 360, 200,
          {
              {"tree", CTRL_TREEVIEW, 0, 0, "", "", [](HWND c, bool zh) { AddTree(c, zh); }},
              {"tree, selected", CTRL_TREEVIEW, 0, 0, "", "",
               [](HWND c, bool zh) {
                   mg_SendMessage(c, TREEVIEW_SETSELECTED, static_cast<WPARAM>(AddTree(c, zh)), 0);
               }},
          }});
}

TEST_F(ControlsGallery, ListViews) {
    Show({"listview", 440, 200, {{"list view", "ListView", 0, 0, "", "", AddListView}}});
}

TEST_F(ControlsGallery, ScrolledListViews) {
    // Narrower and lower than its rows: both scroll bars, the last row above
    // the horizontal one.
    Show({"listview_scrolled", 300, 150,
          {
              {"list view", "ListView", STYLE_VSCROLL | STYLE_HSCROLL, 0, "", "", AddListView},
              {"late column, at the end", "ListView", STYLE_VSCROLL | STYLE_HSCROLL, 0, "", "", AddListViewLateColumn,
               CheckLastRowAboveBar},
          }});
}

namespace {

// Twelve rows of 56 pixels: more than a 400-pixel view holds.
constexpr int kScrolledRows = 12, kScrolledRowHeight = 56;

void DrawScrollViewRow(HWND, ItemListItem* item, HDC hdc, const Rect* rc) {
    const auto zh = static_cast<bool>(item->addData >> 8);
    const std::string text = std::string(zh ? "通道 " : "Channel ") + std::to_string((item->addData & 0xFF) + 1);
    // In the colour the view sets: dimmed while it is disabled.
    SetBkMode(hdc, BM_TRANSPARENT);
    TextOutLen(hdc, rc->left + 8, rc->top + 16, text.c_str(), static_cast<int>(text.size()));
    SetPenColor(hdc, WinElementColors[WEC_WEC_FRAME_CONTROL_NORMAL]);
    MoveTo(hdc, rc->left, rc->bottom - 1);
    mg_LineTo(hdc, rc->right, rc->bottom - 1);
}

void AddScrollViewRows(HWND c, bool zh) {
    mg_SendMessage(c, ITEMVIEW_SETITEMDRAW, 0, reinterpret_cast<LPARAM>(DrawScrollViewRow));
    for (int i = 0; i < kScrolledRows; ++i) {
        ScrollViewItemInfo info{-1, kScrolledRowHeight, static_cast<DWORD>(i | (zh ? 0x100 : 0))};
        mg_SendMessage(c, SCROLLVIEW_ADDITEM, 0, reinterpret_cast<LPARAM>(&info));
    }
}

void AddScrollWndRows(HWND c, bool zh) {
    static std::string captions[2][kScrolledRows];
    CtrlTemplate rows[kScrolledRows];
    for (int i = 0; i < kScrolledRows; ++i) {
        captions[zh][i] = std::string(zh ? "通道 " : "Channel ") + std::to_string(i + 1);
        rows[i] = CtrlTemplate{"button", STYLE_VISIBLE | BS_AUTOCHECKBOX, 8, i * kScrolledRowHeight + 8, 240, 40,
                               200 + i, captions[zh][i].c_str(), 0, 0};
    }
    Rect rc;
    mg_GetClientRect(c, &rc);
    mg_SendMessage(c, SCROLLED_SETCONTSIZE, static_cast<WPARAM>(rc.right - rc.left),
                   kScrolledRows * kScrolledRowHeight);
    mg_SendMessage(c, SCROLLWND_ADDCTRLS, kScrolledRows, reinterpret_cast<LPARAM>(rows));
}

// Filled while the view was taller than its rows (the content raised to the
// view), then sized down to its place: the rows keep their height and the
// bar appears.
void FillTallerThenSizeDown(HWND c, bool zh, void (*fill)(HWND, bool), int content) {
    Rect w;
    mg_GetWindowRect(c, &w);
    const int height = w.bottom - w.top;
    const int visible = static_cast<int>(mg_SendMessage(c, SCROLLED_GETVISIBLEHEIGHT, 0, 0));
    mg_MoveWindow(c, w.left, w.top, w.right - w.left, height + content - visible + 40, FALSE);
    fill(c, zh);
    mg_MoveWindow(c, w.left, w.top, w.right - w.left, height, TRUE);
}

// A vertical bar with its thumb runs down the window's right edge.
void CheckVerticalBar(HWND c, const std::vector<Rgb>& px, int width, const std::string& what) {
    const Bitmap* thumb = GetStockBitmap("slider_v", -1, -1);
    ASSERT_NE(thumb, nullptr);
    const uint32_t colour = GetPixelInBitmap(thumb, static_cast<int>(thumb->bmWidth) / 2, static_cast<int>(thumb->bmHeight) / 2);
    Rect w;
    mg_GetWindowRect(c, &w);
    int x = 0, y = 0;
    mg_ClientToScreen(mg_GetParent(c), &x, &y);
    const Rect bar{x + w.right - GetMainWinMetric(WMM_CXVSCROLL), y + w.top, x + w.right, y + w.bottom};
    EXPECT_GE(FindColour(px, width, bar, colour).rows, 20) << what << ": no scroll bar";
}

}  // namespace

TEST_F(ControlsGallery, ScrolledWindows) {
    // Twelve rows of 56 pixels in a 400-pixel view, filled at that size, and
    // filled while taller and then sized down.
    auto scrollViewSizedDown = [](HWND c, bool zh) {
        FillTallerThenSizeDown(c, zh, AddScrollViewRows, kScrolledRows * kScrolledRowHeight + 1);
    };
    auto scrollWndSizedDown = [](HWND c, bool zh) {
        FillTallerThenSizeDown(c, zh, AddScrollWndRows, kScrolledRows * kScrolledRowHeight);
    };
    Show({"scrollview", 300, 400,
          {{"scroll view", "scrollview", STYLE_VSCROLL, 0, "", "", AddScrollViewRows, CheckVerticalBar}}});
    Show({"scrollview_sized_down", 300, 400,
          {{"scroll view", "scrollview", STYLE_VSCROLL, 0, "", "", scrollViewSizedDown, CheckVerticalBar}}});
    Show({"scrollwnd", 300, 400,
          {{"scroll window", "scrollwnd", STYLE_VSCROLL, 0, "", "", AddScrollWndRows, CheckVerticalBar}}});
    Show({"scrollwnd_sized_down", 300, 400,
          {{"scroll window", "scrollwnd", STYLE_VSCROLL, 0, "", "", scrollWndSizedDown, CheckVerticalBar}}});
}

TEST_F(ControlsGallery, Calendars) {
    Show({"monthcalendar", 420, 300, {{"calendar", MONTHCAL_CLASS, 0, 0, "", "", nullptr}}, false});
}

TEST_F(ControlsGallery, TimeBars) {
    Show({"timebars", 440, 80,
          {
              // Two hours: the day's 25 hour labels want a bar three times
              // this wide, and each label is drawn however narrow the bar.
              {"day time bar", TRACKBAR_CLASS, TBS_DAYBAR, 0, "", "",
               [](HWND c, bool) {
                   mg_SendMessage(c, TRACKBAR_SETTEXT, reinterpret_cast<WPARAM>("12:00"), reinterpret_cast<LPARAM>("14:00"));
                   mg_SendMessage(c, TRACKBAR_SETTIME, reinterpret_cast<WPARAM>("12:30:00"), 0);
               }},
              // As the playback bars make it: a scale first (without one
              // it has no ticks), then a time: 20 May 2026, 23:58 UTC. Five
              // minutes (five labels) fit this width, the date at midnight.
              {"time line", TRACKBAR_CLASS, TBS_TIMELINE, 0, "", "",
               [](HWND c, bool) {
                   mg_SendMessage(c, TRACKBAR_SETSCALE, 0, 0);
                   mg_SendMessage(c, TRACKBAR_SETTIME, 0, 1779321480);
               }},
          }});
}

TEST_F(ControlsGallery, DateTimePickers) {
    // At the size the date-time combo box drops it down on each screen.
    for (const int output : {g_MainOutput.load(), g_AuxOutput.load()}) {
        const OnScreenOf on(output);
        int w = 0, h = 0;
        GetDateTimePopupSize(&w, &h);
        ShowOnThisScreen({"datetime", w, h, {{"date-time picker", "datetime", 0, 0, "", "", nullptr}}, false});
    }
}

TEST_F(ControlsGallery, PropertySheets) {
    Show({"propsheet", 440, 160,
          {
              {"property sheet", "propsheet", 0, 0, "", "", AddPages},
              {"scrolling tabs", "propsheet", PSS_SCROLLABLE, 0, "", "", AddScrollingPages, CheckTabArrows},
          },
          false});
}

TEST_F(ControlsGallery, ButtonContainers) {
    Show({"containerbts", 200, 160,
          {
              {"tile", "containerbts", CBTS_TILE, 0, "Camera 1", "摄像机 1", nullptr},
              {"two images", "containerbts", CBTS_TWOIMAGE, 0, "Export", "导出", nullptr},
          }});
}

namespace {

// Bitmaps that controls load keyed by a pixel, and that pixel: it must be the
// transparent colour, or the glyph's own colour vanishes (a tick, a tab, an
// edit face) while the transparent parts still show.
struct KeyedBitmap {
    const char* name;
    int x, y;
};
const KeyedBitmap kKeyedBitmaps[] = {
    {"pushbutton", 0, 0},        {"pushbutton_hilite", 0, 0},    {"framebutton", 0, 0},
    {"framebutton_hilite", 0, 0}, {"framebutton_disable", 0, 0}, {"new_flag", 0, 0},
    {"button", 0, 0},            {"button_arrow", 0, 0},         {"fold", 0, 0},
    {"unfold", 0, 0},            {"edit_bk", 0, 0},              {"edit_bk_dis", 0, 0},
    {"editcorner", 0, 0},        {"editcorner_dis", 0, 0},       {"editsearch", 0, 0},
    {"editclear", 0, 0},         {"edit_pwd_vsbl", 0, 0},        {"edit_pwd_invsbl", 0, 0},
    {"propsheet_h_light", 0, 0}, {"propsheet_h_dark", 0, 0},     {"corners", 0, 0},
    {"segrate_arrow", 0, 0},     {"calendar_focus", 0, 0},       {"calendar_plan", 0, 0},
    {"calendar_alarm", 0, 0},    {"calendar_record", 0, 0},      {"calendar_today", 0, 0},
    {"calendar_arrow_ml", 0, 0}, {"calendar_arrow_mr", 0, 0},    {"file_play", 0, 0},
    {"file_lock", 0, 0},         {"file_unlock", 0, 0},          {"ipc_upgrade", 0, 0},
    {"ipc_delete", 0, 0},        {"ipc_edit", 0, 0},             {"icon_failed", 0, 0},
    {"icon_help", 0, 0},         {"icon_warning", 0, 0},         {"icon_excalmatory", 0, 0},
    {"timebar_bk", 0, 0},        {"timebar_hour", 0, 0},         {"timebar_min", 0, 0},
    {"trackbar_vslider", 0, 0},  {"zoom_bk_normal", 0, 0},       {"zoomin_fg_normal", 0, 0},
    {"trackbar_hslider", 0, 15}, {"trackbar_hslider_dis", 0, 15}, {"trackbar_scales_hslider", 0, 15},
    {"timebar_cut_start", 0, 15}, {"timebar_cut_end", 0, 15},
};

}  // namespace

class StockGlyphKeys : public GuiSuiteTest {};

TEST_F(StockGlyphKeys, KeyPixelIsTheTransparentColour) {
    const uint32_t transparent = GalRGB2Pixel(g_ScreenSurface->format, 255, 0, 255);
    for (const KeyedBitmap& k : kKeyedBitmaps) {
        const Bitmap* bmp = GetStockBitmapOfOutput(k.name, g_MainOutput, k.x, k.y);
        ASSERT_NE(bmp, nullptr) << k.name;
        if (k.x >= static_cast<int>(bmp->bmWidth) || k.y >= static_cast<int>(bmp->bmHeight)) continue;  // unkeyed
        EXPECT_EQ(GetPixelInBitmap(bmp, k.x, k.y), transparent) << k.name;
        EXPECT_TRUE(bmp->bmType & BMP_TYPE_COLORKEY) << k.name;
    }
}

TEST_F(StockGlyphKeys, GlyphsWithATransparentCornerAreKeyedWhoeverLoadsThemFirst) {
    // Start-up loads every stock bitmap without a key; a glyph whose corner
    // is the transparent colour is keyed all the same, and a later keyed
    // request on a plain one gets its key.
    for (const char* name : {"radiobutton", "downarrow", "time", "date", "fold", "calendar_alarm"}) {
        const Bitmap* bmp = GetStockBitmapOfOutput(name, g_MainOutput, -1, -1);
        ASSERT_NE(bmp, nullptr) << name;
        EXPECT_TRUE(bmp->bmType & BMP_TYPE_COLORKEY) << name;
    }
}

TEST_F(ControlsGallery, OpenedComboBoxLists) {
    // One page per language: the desktop shows one pop-up at a time.
    for (int page = 0; page < 4; ++page) {
        const int zh = page % 2;
        const OnScreenOf on(page < 2 ? g_MainOutput : g_AuxOutput);
        const int width = 360, height = 260;
        const DWORD bk = WinElementColors[WEC_BKC_WIN_NORMAL];
        HWND window = NewMainWindow("combo", Rect{0, 0, width, height}, MainProc, STYLE_VISIBLE, 0, bk);
        ASSERT_NE(window, HWND_INVALID);
        HWND combo = mg_CreateWindowEx(COMBOBOX_CLASS, "", STYLE_VISIBLE | CBS_DROPDOWNLIST, 0, 100, 20, 20, 300, 40,
                                       window, 0);
        ASSERT_NE(combo, HWND_INVALID);
        AddComboItems(combo, zh != 0);
        Rect rc;
        mg_GetClientRect(combo, &rc);
        mg_SendMessage(combo, MSG_LBUTTONDOWN, 1, Point(rc.right - 10, rc.bottom / 2));
        mg_SendMessage(combo, MSG_LBUTTONUP, 0, Point(rc.right - 10, rc.bottom / 2));
        MessageRecord msg;
        for (int i = 0; i < 3; ++i) {
            while (mg_PeekMessage(&msg, window, 0, 0, PM_REMOVE)) mg_DispatchMessage(&msg);
            UpdateWindowNow(window);
        }
        HWND list = GetComboBoxData(combo)->list;
        ASSERT_TRUE(list && mg_IsWindowVisible(list)) << "the list is open";
        UpdateWindowNow(list);
        std::vector<Rgb> pixels(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                Rgb& p = pixels[static_cast<size_t>(y) * width + x];
                GalPixel2RGB(g_ScreenSurface->format, ScreenAt(x, y), &p.r, &p.g, &p.b);
            }
        const std::string screen = IsCvbsOutput(g_CurOutput) ? " 720x576" : "";
        CheckCell(pixels, width, 0, 0, width, height, (zh ? "opened list zh" : "opened list en") + screen);
        // The rows below the edit carry text: the list is no empty white box.
        Rect lr;
        mg_GetWindowRect(list, &lr);
        int x0 = lr.left, y0 = lr.top;
        mg_ClientToScreen(window, &x0, &y0);
        int dark = 0;
        for (int y = y0; y < y0 + (lr.bottom - lr.top) && y < height; ++y)
            for (int x = x0; x < x0 + (lr.right - lr.left) && x < width; ++x) {
                const Rgb& p = pixels[static_cast<size_t>(y) * width + x];
                dark += p.r < 128 && p.g < 128;
            }
        EXPECT_GT(dark, 50) << "the list rows show their text" << screen;
        EXPECT_TRUE(MatchesReference(PictureNameAtScreen(zh ? "controls_combobox_open_zh" : "controls_combobox_open_en"),
                                     Picture(pixels, width, height)));
        mg_DestroyWindow(combo);
        DestroyAndCleanUp(window);
    }
}
