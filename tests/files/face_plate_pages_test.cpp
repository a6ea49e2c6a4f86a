// The face and plate result pages reached from the file management page's
// tree over the test back end: their default searches, groupings and group
// captions, the plate-number filter, the views, the export of ticked
// pictures and the viewer on a double click.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/files/filemanage_facewin.h"
#include "app/files/filemanage_page.h"
#include "app/files/filemanage_platewin.h"
#include "app/files/picture_viewer.h"
#include "app/frame/all_window.h"
#include "app/kit/picture_receiver.h"
#include "app/playback/small_player.h"
#include "app/search/export_path_dialog.h"
#include "app/search/result_list_model.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "combobox.h"
#include "edit.h"
#include "files/files_gui_support.h"
#include "message.h"
#include "property_sheet.h"
#include "support/backend_fixture.h"
#include "treeview.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// Drives the face and plate result pages through the same messages their controls send, and checks
// what reaches the back end and what the page then shows. A test opens the file management page
// with OnFilesPage, switches page with ShowKind, and works on the window handle that returns.
// FixtureBackend records the calls, so LastInput, Calls and History give the requests to compare.
// The search model, ticks and picture receiver are globals shared by the result pages, so a page
// has to be shown before they are read. Pump runs the pending messages between an action and its
// check.
class FacePlatePages : public FilesGuiSuite {
protected:
    // The tree's item of the caption: its page shown.
    static HWND ShowKind(HWND page, const char* caption) {
        const HWND tree = mg_GetDlgItem(page, FILEMANAGE_TREE);
        const auto item = mg_SendMessage(tree, TREEVIEW_FINDITEM, 0, reinterpret_cast<LPARAM>(caption));
        // The tree's own selection function is called instead of sending a click, and the messages
        // are run before g_result_list.page is read, because that global names the result page in
        // front at that moment.
        gui_filemanage_tree_select_page(tree, static_cast<intptr_t>(item));
        Pump();
        return g_result_list.page;
    }
    static HWND Grid(HWND results, int id) { return mg_GetDlgItem(results, id); }
    // A row has two text controls, the group's caption and the one after it, hence the step of 2:
    // row 3's caption is control rowText + 6. Rows are counted through the grid, not through the
    // groups.
    static std::string RowText(HWND results, int grid, int rowText, int n) {
        return Text(gui_result_grid_ctrl(Grid(results, grid), rowText + 2 * n));
    }
    static std::string BoxText(HWND results, int id) {
        // Starts empty, and the size passed limits the copy to 64 bytes with the terminator.
        char text[64] = "";
        mg_SendMessage(mg_GetDlgItem(results, id), MSG_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        return text;
    }
    static bool Enabled(HWND results, int id) { return mg_IsWindowEnabled(mg_GetDlgItem(results, id)); }
    // Selects the entry that carries the value, then sends the box's notification by hand, so the
    // page has handled the choice when this returns. The selection comes first because the page
    // reads it while handling the notification.
    static void Choose(HWND results, int id, int value, int code) {
        mg_SendMessage(mg_GetDlgItem(results, id), COMBOBOX_SETSELECTED, static_cast<WPARAM>(value), 0);
        Command(results, id, code);
    }
};

TEST_F(FacePlatePages, TheFacePageSearchesFacesByAgeAndGroupsByEachAttribute) {
    FixtureBackend backend;
    OnFilesPage([&](HWND page, HWND) {
        const HWND faces = ShowKind(page, "Faces");
        // The default search: faces of channels 1..16, all media, by age.
        auto asked = backend.LastInput<FaceSearchRequest>(sc_search_face_files);
        // ASSERT_TRUE leaves just this lambda, not the test, but that is enough to keep the lines
        // below from reading a request that was never made.
        ASSERT_TRUE(asked);
        // One bit a channel: 0xFFFF sets the sixteen low bits.
        EXPECT_EQ(asked->channels.word[0], 0xFFFFu);
        EXPECT_EQ(asked->media, 2);
        EXPECT_EQ(asked->grouping, FACE_GROUP_AGE);
        EXPECT_EQ(asked->one, 1);
        EXPECT_LT(asked->start, asked->end);
        EXPECT_EQ(Text(mg_GetDlgItem(faces, FACEWIN_FACEINFO)), "Found: 24");
        EXPECT_EQ(RowText(faces, FACEWIN_GRID, FACEWIN_ROW_TEXT, 0), "Infant");
        // The button of the choice in force is disabled, so these checks read the current grouping
        // (age) and view (normal) from the buttons' state.
        EXPECT_FALSE(Enabled(faces, FACEWIN_BY_AGE));
        EXPECT_TRUE(Enabled(faces, FACEWIN_BY_GENDER));
        EXPECT_FALSE(Enabled(faces, FACEWIN_NORMAL));
        EXPECT_EQ(BoxText(faces, FACEWIN_SORT), "More");
        // The four entries are the groupings picked through this box below: glasses, coat, bicycle
        // and backpack.
        EXPECT_EQ(mg_SendMessage(mg_GetDlgItem(faces, FACEWIN_SORT), COMBOBOX_GETCOUNT, 0, 0), 4);
        // Glasses right after the show: the box already holds it.
        Command(faces, FACEWIN_SORT, COMBOBOX_N_SELENDOK);
        // No selection changed here, yet the caption goes from "More" to the entry's name and a
        // search is made: confirming the entry already held has to count as a choice.
        EXPECT_EQ(BoxText(faces, FACEWIN_SORT), "Glasses");
        EXPECT_EQ(backend.LastInput<FaceSearchRequest>(sc_search_face_files)->grouping, FACE_GROUP_GLASSES);
        EXPECT_EQ(RowText(faces, FACEWIN_GRID, FACEWIN_ROW_TEXT, 0), "Yes");
        EXPECT_TRUE(Enabled(faces, FACEWIN_BY_AGE));
        // Each grouping, its captions (group g carries the value g).
        struct Case {
            // The value is used twice: as the entry to choose in the sort box and as the grouping
            // expected in the request.
            int id, value;
            const char* first;
            const char* second;
        };
        const Case cases[] = {
            {FACEWIN_BY_GENDER, FACE_GROUP_GENDER, "Male", "Female"},
            {FACEWIN_SORT, FACE_GROUP_COAT, "Red", "Yellow"},
            {FACEWIN_SORT, FACE_GROUP_BICYCLE, "No", "Yes"},
            {FACEWIN_SORT, FACE_GROUP_BACKPACK, "No", "Yes"},
            {FACEWIN_BY_AGE, FACE_GROUP_AGE, "Infant", "Child"},
        };
        // The cases run on one page, each starting from the grouping the last one left, so their
        // order matters: age comes last and shows that a button still takes over after the sort
        // box was used.
        for (const Case& c : cases) {
            if (c.id == FACEWIN_SORT)
                Choose(faces, FACEWIN_SORT, c.value, COMBOBOX_N_SELECTED);
            else
                Command(faces, c.id);
            EXPECT_EQ(backend.LastInput<FaceSearchRequest>(sc_search_face_files)->grouping, c.value);
            // The request and the shared model must agree, since the model's grouping decides how
            // the groups that came back are captioned.
            EXPECT_EQ(g_result_list.grouping, c.value);
            EXPECT_EQ(RowText(faces, FACEWIN_GRID, FACEWIN_ROW_TEXT, 0), c.first) << c.value;
            // Row 3 starts the second group: 12 items at five a row fill rows 0 to 2 with 5, 5 and
            // 2.
            EXPECT_EQ(RowText(faces, FACEWIN_GRID, FACEWIN_ROW_TEXT, 3), c.second) << c.value;
        }
        // Gender after a sort choice puts "More" back.
        Choose(faces, FACEWIN_SORT, FACE_GROUP_COAT, COMBOBOX_N_SELECTED);
        Command(faces, FACEWIN_BY_GENDER);
        EXPECT_EQ(BoxText(faces, FACEWIN_SORT), "More");
        EXPECT_EQ(g_result_list.grouping, FACE_GROUP_GENDER);
        // The media and time choices rewrite the face search.
        Command(faces, FACEWIN_VIDEO);
        EXPECT_EQ(backend.LastInput<FaceSearchRequest>(sc_search_face_files)->media, 0);
        // The object view asks for 176 x 200 thumbnails without searching again.
        const size_t searches = backend.Calls(sc_search_face_files);
        Command(faces, FACEWIN_OBJECT);
        EXPECT_EQ(g_pic_recv_ctx.width, 176);
        EXPECT_EQ(g_pic_recv_ctx.height, 200);
        EXPECT_FALSE(Enabled(faces, FACEWIN_OBJECT));
        EXPECT_EQ(backend.Calls(sc_search_face_files), searches);
        Command(faces, FACEWIN_NORMAL);
        EXPECT_EQ(g_pic_recv_ctx.width, g_result_pic_width);
    });
}

TEST(FaceGroupCaptions, AValueOutsideItsTableIsCaptionedAsUnknown) {
    ResultGroupInfo info{};
    info.kind = FACE_GROUP_GENDER;
    const int32_t value = 3;
    // The attribute is placed by its byte offset in the group info, and memcpy writes it there
    // without needing an int32_t at that address.
    std::memcpy(reinterpret_cast<uint8_t*>(&info) + GROUP_FACE_GENDER, &value, sizeof value);
    char out[128];
    gui_result_face_group_text(out, info, false);
    EXPECT_STREQ(out, "Unknown Type Value: 3");
    info.kind = 12;
    // The buffer still holds the caption from the call before, so an empty string here means the
    // function clears it for a kind it has no captions for.
    gui_result_face_group_text(out, info, false);
    EXPECT_STREQ(out, "");
}

// The face and plate pages make their controls with the record-file page's
// style words and their own few (a push button's caption mode is its
// class's own); their kind and grouping choices keep their choice tiles'
// words, whatever look they wear.
TEST_F(FacePlatePages, ControlsCarryTheirPrintedStyles) {
    FixtureBackend backend;
    OnFilesPage([&](HWND page, HWND) {
        const HWND faces = ShowKind(page, "Faces");
        // A row gives the control's id, its style word, its extended style and, where present,
        // style bits that belong to the control's class.
        ExpectPrintedStyles(faces, {{8480, 0x48008000, 0, BS_CAPMASK},
                                    {8482, 0x4800000b, 0},
                                    {8483, 0x48000002, 0},
                                    {8486, 0x4800006a, 0},
                                    {8487, 0x48000400, 0, SS_NOTIFY},
                                    {8488, 0x48000002, 0},
                                    {8490, 0x4800000b, 0},
                                    {8491, 0x48000000, 0x20, SS_NOTIFY},
                                    {8537, 0x4800400a, 0},
                                    {8492, 0x48000003, 0},
                                    {8493, 0x48008000, 0, BS_CAPMASK},
                                    {8494, 0x48098004, 0}});
        const HWND plates = ShowKind(page, "Plates");
        ExpectPrintedStyles(plates, {{8738, 0x48004400, kExUnchecked, SS_NOTIFY},
                                     {8739, 0x48000000},
                                     {8740, 0x4800000b, 0},
                                     {8746, 0x48000002, 0},
                                     {8748, 0x48000400, 0x20, SS_NOTIFY},
                                     {8793, 0x4800400a, 0},
                                     {8751, 0x48098004, 0}});
    });
}

TEST_F(FacePlatePages, ThePlatePageFiltersByTheTypedNumberAfterEachChange) {
    FixtureBackend backend;
    OnFilesPage([&](HWND page, HWND) {
        const HWND plates = ShowKind(page, "Plates");
        auto asked = backend.LastInput<PlateSearchRequest>(sc_search_plate_files);
        ASSERT_TRUE(asked);
        EXPECT_EQ(asked->grouping, PLATE_GROUP_NUMBER);
        EXPECT_STREQ(asked->plate, "");
        EXPECT_EQ(RowText(plates, PLATEWIN_GRID, PLATEWIN_ROW_TEXT, 0), "PLT-001");
        EXPECT_EQ(Text(mg_GetDlgItem(plates, PLATEWIN_PLATEINFO)), "Found: 24");
        // Typing: a search after each change, with the number so far.
        const HWND box = mg_GetDlgItem(plates, PLATEWIN_PLATE);
        SetFocusChild(box);
        Pump();
        // Taken after the focus has settled, so whatever the focus change causes is not counted as
        // typing.
        const size_t before = backend.Calls(sc_search_plate_files);
        for (const char c : std::string("AB12")) {
            mg_SendMessage(box, MSG_KEYCHAR, static_cast<WPARAM>(c), 0);
            // The messages are run after each character, so its search is made before the next
            // key: four characters give four searches, not one for the finished number.
            Pump();
        }
        EXPECT_EQ(backend.Calls(sc_search_plate_files), before + 4);
        EXPECT_EQ(BoxText(plates, PLATEWIN_PLATE), "AB12");
        EXPECT_STREQ(backend.LastInput<PlateSearchRequest>(sc_search_plate_files)->plate, "AB12");
        // By vehicle type: the brand's caption.
        Command(plates, PLATEWIN_BY_TYPE);
        asked = backend.LastInput<PlateSearchRequest>(sc_search_plate_files);
        EXPECT_EQ(asked->grouping, PLATE_GROUP_TYPE);
        EXPECT_STREQ(asked->plate, "AB12") << "the number stays in the search";
        EXPECT_FALSE(Enabled(plates, PLATEWIN_BY_TYPE));
        EXPECT_EQ(RowText(plates, PLATEWIN_GRID, PLATEWIN_ROW_TEXT, 0), "Ac");
        EXPECT_EQ(RowText(plates, PLATEWIN_GRID, PLATEWIN_ROW_TEXT, 3), "Alfa");
    });
}

TEST_F(FacePlatePages, TickedPicturesAreExportedInOrderAndADoubleClickOpensTheViewer) {
    FixtureBackend backend;
    OnFilesPage([&](HWND page, HWND) {
        const HWND faces = ShowKind(page, "Faces");
        const HWND grid = Grid(faces, FACEWIN_GRID);
        for (const int k : {0, 2}) {
            // This sets the check on the tile alone. The command that follows makes the page copy
            // it into g_result_checks, which is what the export goes by, so both steps are needed.
            mg_SendMessage(gui_result_grid_ctrl(grid, FACEWIN_ITEM + k), BUTTON_SETCHECK, 0x40, 0);
            mg_SendMessage(faces, MSG_CONTAINER_COMMAND, static_cast<WPARAM>(FACEWIN_ITEM + k), 0);
        }
        // Armed before the export command, so that the path dialog is answered with OK as soon as
        // it opens.
        InsideWhen([] { return g_exportpath_hwnd != HWND_INVALID; },
                   [] { Command(g_exportpath_hwnd, EXPORTPATH_OK); });
        // Drops the calls made so far, leaving the export's own in the history read below.
        backend.ClearCalls();
        Command(faces, FACEWIN_EXPORT);
        std::vector<int64_t> exported;
        for (const FixtureCall& call : backend.History())
            if (std::string(call.name) == "sc_export_add_file") {
                FileRecord r;
                std::memcpy(&r, call.args[0].bytes.data(), sizeof r);
                exported.push_back(r.pic_time);
            }
        // Picture n is stamped n minutes after the start of the fixture's day: tiles 0 and 2 are
        // items 1 and 3, so 60 and 180 seconds.
        EXPECT_EQ(exported, (std::vector<int64_t>{int64_t{FIXTURE_NOW} - 86400 + 60, int64_t{FIXTURE_NOW} - 86400 + 180}));
        // Item 3 was ticked above; the export has cleared its tick.
        EXPECT_FALSE(g_result_checks.get(3));
        // A double click on the second picture: the viewer on item 2.
        int32_t shown = 0;
        InsideWhen([] { return g_playpic_win != HWND_INVALID; },
                   [&] {
                       // Read before the close command, while the viewer still stands on the
                       // picture.
                       shown = g_playpic_index;
                       Command(g_playpic_win, PLAYPIC_CLOSE);
                   });
        // The command word holds the control's id in its low half and the notification code in the
        // high half. Tile FACEWIN_ITEM + 1 is item 2, as items count from 1.
        mg_SendMessage(faces, MSG_CONTAINER_COMMAND, static_cast<WPARAM>((FACEWIN_ITEM + 1) | BUTTON_N_DOUBLECLICK << 16),
                       0);
        Pump();
        EXPECT_EQ(shown, 2);
        // With the viewer closed, arriving pictures go to the result page's receiver again.
        EXPECT_EQ(g_pic_recv_callback, gui_result_picture_receiver);
    });
}

// On the simulated device every found item is a record file (its record
// all zeros): on the face and plate pages as on the record-file page, its
// play icon and a double click play it in the small player.
TEST_F(FacePlatePages, ARecordFileFoundOnThePicturePagesPlaysInTheSmallPlayer) {
    OnFilesPage([&](HWND page, HWND) {
        const struct {
            const char* kind;
            int grid, item;
        } pages[] = {{"Faces", FACEWIN_GRID, FACEWIN_ITEM}, {"Plates", PLATEWIN_GRID, PLATEWIN_ITEM}};
        // The last value is the part of the tile that was hit: 0 is its body, 0x80 its play icon.
        const struct {
            int code;
            LPARAM part;
        } gestures[] = {{BUTTON_N_DOUBLECLICK, 0}, {BUTTON_N_CLICKED, 0x80}};
        for (const auto& p : pages) {
            SCOPED_TRACE(p.kind);
            const HWND results = ShowKind(page, p.kind);
            const HWND tile = gui_result_grid_ctrl(Grid(results, p.grid), p.item + 1);
            // The same 0x80 in the tile's state says that it shows a play icon, without which the
            // second gesture would have nothing to hit.
            ASSERT_TRUE(mg_SendMessage(tile, BUTTON_GETSTATE, 0, 0) & 0x80);
            for (const auto& g : gestures) {
                // Set back to 0 for each gesture, so a player that never opens fails the check for
                // item 2.
                int played = 0;
                // The kind alone is not enough: the close command goes to the active window, which
                // must already be the player and not the main window.
                InsideWhen([] { return g_play_small.kind == PLAY_SMALL_FILE && mg_GetActiveWindow() != g_allwin_hwnd; },
                           [&] {
                               played = g_play_small.item;
                               Command(mg_GetActiveWindow(), PLAYSMALL_CLOSE);
                           });
                mg_SendMessage(results, MSG_CONTAINER_COMMAND, static_cast<WPARAM>((p.item + 1) | g.code << 16),
                               g.part);
                Pump();
                EXPECT_EQ(played, 2);
            }
        }
    });
}

}  // namespace
