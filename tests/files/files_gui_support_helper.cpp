// The file management tests' running GUI: see files_gui_support.h.
#include "files/files_gui_support.h"

#include <gtest/gtest.h>

#include "app/files/filemanage_page.h"
#include "app/files/search_conditions_window.h"
#include "app/frame/all_window.h"
#include "app/frame/top_bar.h"
#include "app/kit/hint_box.h"
#include "app/kit/output_context.h"
#include "app/liveview/preview_page.h"
#include "app/search/result_list_model.h"
#include "dialog.h"
#include "message.h"
#include "window.h"
#include "window_attributes.h"

void PressFilesTopBar(int slot) {
    const int id = TOPBAR_PAGE_BUTTON + slot;
    // The message carries what a real click sends, the button's id and its handle, and is handled
    // before this call returns.
    mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, static_cast<WPARAM>(id),
                   static_cast<LPARAM>(mg_GetDlgItem(g_topbar_hwnd, id)));
}

void FilesGuiSuite::SetUp() {
    FrameGuiSuite::SetUp();
    g_preview_first_show = 0;
    g_login_user[0] = 0;
    g_modal_level[0] = 0;
}

void FilesGuiSuite::TearDown() {
    g_login_user[0] = 0;
    FrameGuiSuite::TearDown();
}

void FilesGuiSuite::OnFilesPage(const std::function<void(HWND page, HWND files)>& body) {
    bool ran = false;
    // The steps are handed over first and run while gui_allwin_open below holds the window open;
    // they capture by reference, so body and ran must outlive that call.
    Inside([&] {
        PressFilesTopBar(2);
        Pump();
        const HWND page = g_filemanage_page;
        ASSERT_NE(page, HWND_INVALID);
        ASSERT_NE(g_result_list.page, HWND_INVALID);
        // Set only once both pages exist, so the check after closing also catches steps that never
        // ran.
        ran = true;
        body(page, g_result_list.page);
        Pump();
        // Windows that body left open are closed before the sheet beneath them ends.
        if (g_searchwin != HWND_INVALID) mg_SendMessage(g_searchwin, MSG_CLOSE, 0, 0);
        if (g_hintbox_hwnd != HWND_INVALID) mg_SendMessage(g_hintbox_hwnd, MSG_CLOSE, 0, 0);
        EndSheet(g_allwin_hwnd);
    });
    gui_allwin_open(Owner());
    EXPECT_TRUE(ran);
    EXPECT_EQ(g_searchwin, HWND_INVALID);
}

void FilesGuiSuite::Command(HWND window, int id, int code) {
    // The id fills the low 16 bits and the code the high ones: id 5 with code 1 gives 65541.
    mg_SendMessage(window, MSG_COMMAND, static_cast<WPARAM>(id | code << 16),
                   static_cast<LPARAM>(mg_GetDlgItem(window, id)));
    Pump();
}

std::string FilesGuiSuite::HintText() {
    if (g_hintbox_hwnd == HWND_INVALID) return "";
    const HWND text = mg_GetDlgItem(g_hintbox_hwnd, HINTBOX_TEXT_ID);
    const char* caption = text ? GetWindowCaption(text) : nullptr;
    // A null caption becomes "", since a std::string must not be built from a null pointer.
    return caption ? caption : "";
}

// Tests the window's own style bit, so a hidden parent does not change the answer.
bool FilesGuiSuite::Visible(HWND w) { return w != HWND_INVALID && (GetWindowStyle(w) & STYLE_VISIBLE); }

std::string FilesGuiSuite::Text(HWND w) {
    const char* c = w != HWND_INVALID ? GetWindowCaption(w) : nullptr;
    return c ? c : "";
}
