// The sheet walk of the file management page (app_support/sheet_walk.h),
// at both screens: the page from the top bar over the simulated back end
// and over the test back end, with saved conditions, folded groups, a
// hundred thousand results scrolled, and the search conditions window of
// each kind. The walk opens each row on the 720 x 576 screen too, with
// that screen's sections.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/files/filemanage_facewin.h"
#include "app/files/filemanage_filewin.h"
#include "app/files/filemanage_page.h"
#include "app/files/filemanage_platewin.h"
#include "app/files/picture_viewer.h"
#include "app/files/search_conditions_window.h"
#include "app/frame/all_window.h"
#include "app/kit/hint_box.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/preview_page.h"
#include "app/search/export_path_dialog.h"
#include "app/search/export_window.h"
#include "app/search/new_folder_dialog.h"
#include "app/search/result_list_model.h"
#include "app_support/control_sweep.h"
#include "app_support/sheet_walk.h"
#include "backend/sc_interface.h"
#include "combobox.h"
#include "files/files_gui_support.h"
#include "message.h"
#include "resource.h"
#include "scrollbar.h"
#include "support/backend_fixture.h"
#include "treeview.h"
#include "window.h"
#include "window_attributes.h"

namespace {

void ShowPage(HWND) { PressFilesTopBar(2); }

// The queue dispatched from a row's steps.
struct Queue : FrameGuiSuite {
    using FrameGuiSuite::Pump;
};

void Saved(HWND owner) {
    ShowPage(owner);
    const char* names[] = {"Front door", "Car park at night", "Loading bay"};
    for (int i = 0; i < 3; i++) {
        SearchCondition& c = g_filemanage_saved_conds.conds[i];
        c = SearchCondition{};
        c.kind = SEARCH_KIND_FILES;
        std::snprintf(c.name, sizeof c.name, "%s", names[i]);
    }
    g_filemanage_saved_conds.count = 3;
    gui_filemanage_fill_condition_list(g_filemanage_page);
}

// The queue first, as before a user's click: the tree's selection queued
// by the page's showing has landed.
void Folded(HWND owner) {
    ShowPage(owner);
    Queue::Pump();
    mg_SendMessage(g_result_list.page, MSG_CONTAINER_COMMAND, FILEWIN_ROW_FOLD, 0);
}

void Scrolled(HWND owner) {
    ShowPage(owner);
    Queue::Pump();
    const HWND grid = mg_GetDlgItem(g_result_list.page, FILEWIN_GRID);
    mg_SendMessage(grid, MSG_VSCROLL, SB_THUMBTRACK, 5000 * gui_result_row_height());
}

// The tree's item of the caption, from the top bar.
std::function<void(HWND)> Kind(const char* caption, std::function<void(HWND)> then = nullptr) {
    return [caption, then](HWND owner) {
        ShowPage(owner);
        Queue::Pump();
        const HWND tree = mg_GetDlgItem(g_filemanage_page, FILEMANAGE_TREE);
        const auto item = mg_SendMessage(tree, TREEVIEW_FINDITEM, 0, reinterpret_cast<LPARAM>(caption));
        mg_SendMessage(tree, TREEVIEW_SETSELECTED, static_cast<WPARAM>(item), 0);
        gui_filemanage_tree_select_page(tree, static_cast<intptr_t>(item));
        // As after a click on the tree: the focus stays on it.
        mg_SetActiveWindow(g_filemanage_page);
        SetFocusChild(tree);
        Queue::Pump();
        if (then) then(g_result_list.page);
    };
}

void ByCoatColour(HWND faces) {
    mg_SendMessage(mg_GetDlgItem(faces, FACEWIN_SORT), COMBOBOX_SETSELECTED, FACE_GROUP_COAT, 0);
    mg_SendMessage(faces, MSG_COMMAND, FACEWIN_SORT | COMBOBOX_N_SELECTED << 16, 0);
}

void ByVehicleType(HWND plates) { mg_SendMessage(plates, MSG_COMMAND, PLATEWIN_BY_TYPE, 0); }

std::function<void(HWND)> Search(int kind) {
    return [kind](HWND owner) {
        ShowPage(owner);
        if (kind == SEARCH_KIND_FILES)
            mg_SendMessage(g_result_list.page, MSG_COMMAND, FILEWIN_FILTRATE, 0);
        else
            gui_filemanage_searchwin_open(kind, g_result_list.page);
    };
}

int OpenChooser(HWND owner) {
    g_exportpath_purpose = 0;
    return gui_exportpathset_open(owner);
}

// A disc export running: the chooser offers "erase" only.
int OpenChooserDuringDiscExport(HWND owner) {
    g_dvd_export_busy = 1;
    const int result = OpenChooser(owner);
    g_dvd_export_busy = 0;
    return result;
}

std::function<int(HWND)> ExportWindow(int mode) {
    return [mode](HWND owner) {
        g_export_win_mode = mode;
        return gui_export_win_open(owner, nullptr);
    };
}

// The viewer on the first picture a face search found (the test back end's
// full-HD JPEG, or on the simulated device none).
int OpenViewer(HWND owner) {
    FaceSearchRequest faces{};
    int32_t groups = 0;
    sc_search_face_files(&faces, &groups);
    return gui_playpic_open(1, owner);
}

// Zoomed in three steps at the picture's centre.
void Zoomed(HWND viewer) {
    for (int i = 0; i < 3; i++) mg_SendMessage(viewer, MSG_WHEELFORWARD, 0, (424 << 16) | 640);
}

std::shared_ptr<void> TestBackEnd() { return std::make_shared<FixtureBackend>(); }
std::shared_ptr<void> ManyResults() {
    auto backend = std::make_shared<FixtureBackend>();
    backend->Edit([](FixtureRecords& r) {
        r.search_groups = 1;
        r.search_group_items = 100000;
    });
    return backend;
}

const SheetRow kSheets[] = {
    {"page_filemanage_simulated", gui_allwin_open, ShowPage, nullptr},
    {"page_filemanage_results", gui_allwin_open, ShowPage, TestBackEnd},
    {"page_filemanage_saved", gui_allwin_open, Saved, TestBackEnd},
    {"page_filemanage_saved_zh", gui_allwin_open, Saved, TestBackEnd},
    {"page_filemanage_folded", gui_allwin_open, Folded, TestBackEnd},
    {"page_filemanage_scrolled", gui_allwin_open, Scrolled, ManyResults},
    {"window_filemanage_search_files", gui_allwin_open, Search(SEARCH_KIND_FILES), TestBackEnd},
    {"window_filemanage_search_faces", gui_allwin_open, Search(SEARCH_KIND_FACES), TestBackEnd},
    {"window_filemanage_search_plates", gui_allwin_open, Search(SEARCH_KIND_PLATES), TestBackEnd},
    {"page_filemanage_faces", gui_allwin_open, Kind("Faces"), TestBackEnd},
    {"page_filemanage_faces_coat", gui_allwin_open, Kind("Faces", ByCoatColour), TestBackEnd},
    {"page_filemanage_faces_simulated", gui_allwin_open, Kind("Faces"), nullptr},
    {"page_filemanage_plates", gui_allwin_open, Kind("Plates"), TestBackEnd},
    {"page_filemanage_plates_type", gui_allwin_open, Kind("Plates", ByVehicleType), TestBackEnd},
    {"dialog_exportpathset", OpenChooser, nullptr, nullptr},
    {"dialog_exportpathset_disc", OpenChooserDuringDiscExport, nullptr, nullptr},
    {"dialog_newfolder", gui_newfolder_open, nullptr, nullptr},
    {"dialog_newfolder_zh", gui_newfolder_open, nullptr, nullptr},
    {"dialog_export_win_upgrade", ExportWindow(EXPORTWIN_MODE_UPGRADE), nullptr, nullptr},
    {"dialog_export_win_camera_list", ExportWindow(EXPORTWIN_MODE_CAMERA_LIST), nullptr, nullptr},
    {"dialog_export_win_log", ExportWindow(EXPORTWIN_MODE_LOG), nullptr, nullptr},
    {"dialog_export_win_list_import", ExportWindow(EXPORTWIN_MODE_LIST_IMPORT), nullptr, nullptr},
    {"dialog_export_win_list_export", ExportWindow(EXPORTWIN_MODE_LIST_EXPORT), nullptr, nullptr},
    {"dialog_playpic", OpenViewer, nullptr, TestBackEnd},
    {"dialog_playpic_zoomed", OpenViewer, Zoomed, TestBackEnd},
    {"dialog_playpic_simulated", OpenViewer, nullptr, nullptr},
};

class FilesSheetWalkGallery : public SheetWalkTest, public ::testing::WithParamInterface<SheetRow> {
protected:
    // The live view opens in full screen only on its first showing: the
    // walk starts from the top bar.
    void SetUp() override {
        SheetWalkTest::SetUp();
        g_preview_first_show = 0;
    }
};

TEST_P(FilesSheetWalkGallery, OpensWithEveryKeyAndClosesCleanly) {
    Walk(GetParam());
    EXPECT_EQ(g_searchwin, HWND_INVALID);
}

INSTANTIATE_TEST_SUITE_P(Sheets, FilesSheetWalkGallery, ::testing::ValuesIn(kSheets), SheetRowName);


// Every control of these views used by pointer and keys (control_sweep.h).
class FilesSweep : public SheetSweepTest {};

TEST_F(FilesSweep, EveryControlAnswersItsGestures) {
    Sweep(kSheets);
}

}  // namespace
