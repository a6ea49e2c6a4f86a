// The tag dialog, the dialogs' background painter and the picture receiver.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/kit/dialog_background.h"
#include "app/kit/hint_box.h"
#include "app/kit/picture_receiver.h"
#include "app/kit/sheet_widgets.h"
#include "app/playback/playback_state.h"
#include "app/playback/tag_add_dialog.h"
#include "dialog.h"
#include "message.h"
#include "message_numbers.h"
#include "playback/playback_gui_support.h"
#include "window.h"
#include "window_attributes.h"

namespace {

class TagAddDialogTest : public PlaybackGuiSuite {
protected:
    void SetUp() override {
        PlaybackGuiSuite::SetUp();
        // The tag list is global, so each test starts without one left by another.
        gui_playback_tags_free();
    }
    void TearDown() override {
        gui_playback_tags_free();
        PlaybackGuiSuite::TearDown();
    }
    // Replaces the global list with a copy of the given tags. The array comes from new[] and is
    // released through gui_playback_tags_free, so any earlier list is freed first.
    static void Tags(std::initializer_list<PlaybackTag> tags) {
        gui_playback_tags_free();
        g_playback_state.tags = new PlaybackTag[tags.size()];
        g_playback_state.tag_count = static_cast<int>(tags.size());
        int i = 0;
        for (const PlaybackTag& t : tags) g_playback_state.tags[i++] = t;
    }
    static HWND Name(HWND dlg) { return mg_GetDlgItem(dlg, TAGADD_NAME); }
    static std::string Text(HWND edit) {
        // Larger than the 40 characters the name field keeps, so a cut seen in a test is the
        // field's own.
        char text[64] = "";
        mg_SendMessage(edit, MSG_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        return text;
    }
    static void Type(HWND edit, const std::string& text) {
        // One key message per byte, as typing does, so the field's length limit applies. The cast
        // keeps bytes above 127 from turning into negative key codes.
        for (char c : text) mg_SendMessage(edit, MSG_KEYCHAR, static_cast<unsigned char>(c), 0);
    }
};

TEST_F(TagAddDialogTest, AnEmptyNameIsRefusedAndALongOneCutByTheField) {
    // An ASSERT inside the callback leaves only the callback, so this counter shows that its
    // checks ran to the end.
    int steps = 0;
    // The callback is handed over before the dialog opens, because the open call returns only once
    // the dialog has been closed.
    Inside([&] {
        const HWND dlg = mg_GetActiveWindow();
        ASSERT_NE(Name(dlg), 0u);
        SetFocusChild(mg_GetDlgItem(dlg, TAGADD_OK));  // as when OK was clicked
        Command(dlg, TAGADD_OK);
        EXPECT_EQ(HintText(), "Enter a tag name.");
        EXPECT_TRUE(mg_IsWindow(dlg));
        EXPECT_EQ(GetFocusChild(dlg), Name(dlg)) << "the name field takes the focus back";
        // The dialog's background: white, with the line above the buttons.
        Rect client{};
        mg_GetClientRect(dlg, &client);
        int h = 0;
        gui_res_rect("commons", "btn_bg_height", nullptr, &h, nullptr, nullptr);
        // The line is the first row of the button strip, h pixels up from the bottom; the row
        // above it is still plain white.
        EXPECT_EQ(PagePixel(dlg, 10, client.bottom - h), Rgb(232, 232, 232));
        EXPECT_EQ(PagePixel(dlg, 10, client.bottom - h - 1), Rgb(255, 255, 255));
        // 45 characters are typed and the field takes the first 40.
        Type(Name(dlg), std::string(45, 'k'));
        EXPECT_EQ(Text(Name(dlg)), std::string(40, 'k'));
        steps++;
        // Capturing begins right before the OK that prints the line and ends after the dialog has
        // returned.
        testing::internal::CaptureStdout();
        Command(dlg, TAGADD_OK);
    });
    // The window number appears in the printed line, so a value other than 0 shows that it is
    // really read.
    g_playback_state.current_window = 2;
    EXPECT_EQ(gui_playback_tagadd_open(TAGADD_MODE_ADD, -1, Owner()), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "*********iWindowIdx=2 szTagName=" + std::string(40, 'k') + " iRet=0x0*****************\n");
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(g_playback_state.tag_count, 0);  // this back end keeps no tags
}

TEST_F(TagAddDialogTest, TheEditModeRenamesTheTagInTheList) {
    Tags({{100, "entrance"}, {200, "gate"}});
    Inside([&] {
        const HWND dlg = mg_GetActiveWindow();
        EXPECT_STREQ(GetWindowCaption(dlg), "Edit Tag");
        EXPECT_EQ(Text(Name(dlg)), "gate");
        mg_SetWindowText(Name(dlg), "north gate");
        Command(dlg, TAGADD_OK);
    });
    EXPECT_EQ(gui_playback_tagadd_open(TAGADD_MODE_EDIT, 1, Owner()), 1);
    EXPECT_STREQ(g_playback_state.tags[1].name, "north gate");
    // Only the name is written; the tag keeps its time.
    EXPECT_EQ(g_playback_state.tags[1].time, 200);
    EXPECT_STREQ(g_playback_state.tags[0].name, "entrance");
    // A tag no longer in the list: the field stays empty and nothing is written.
    Inside([&] {
        const HWND dlg = mg_GetActiveWindow();
        EXPECT_EQ(Text(Name(dlg)), "");
        mg_SetWindowText(Name(dlg), "lost");
        Command(dlg, TAGADD_OK);
    });
    // Index 2 is one past a list of two. OK still ends the dialog with 1, so the result does not
    // tell whether a tag was renamed.
    EXPECT_EQ(gui_playback_tagadd_open(TAGADD_MODE_EDIT, 2, Owner()), 1);
    EXPECT_STREQ(g_playback_state.tags[1].name, "north gate");
    // Cancel ends with 0.
    Inside([&] { Command(mg_GetActiveWindow(), TAGADD_CANCEL); });
    EXPECT_EQ(gui_playback_tagadd_open(TAGADD_MODE_ADD, -1, Owner()), 0);
}

TEST_F(TagAddDialogTest, TagsAreFoundByTimeFirstOneFirst) {
    Tags({{100, "a"}, {300, "b"}, {300, "c"}});
    // Tags 1 and 2 share the time 300, and the lower index is returned.
    EXPECT_EQ(gui_playback_tag_find(300), 1);
    EXPECT_EQ(gui_playback_tag_find(100), 0);
    EXPECT_EQ(gui_playback_tag_find(200), -1);
    gui_playback_tags_free();
    EXPECT_EQ(gui_playback_tag_find(100), -1);
    PlaybackTag copy{};
    // An index that was valid before the list was freed; the copy has to notice that there is no
    // list.
    g_tagadd_index = 0;
    EXPECT_EQ(gui_playback_tag_copy(&copy), -1);
}

TEST_F(TagAddDialogTest, ANewReceiverReplacesThePictureAndItsSize) {
    // Static, so that the lambdas can count without a capture and still convert to plain function
    // pointers.
    static int calls = 0;
    auto first = [](PicRecvItem*) { calls++; };
    auto second = [](PicRecvItem*) { calls += 10; };
    gui_set_picture_callback(320, 180, first);
    // Leftovers of the first receiver, planted so that the zeros below show a real reset.
    g_pic_recv_ctx.number = 4;
    g_pic_recv_ctx.picture.bmWidth = 320;
    gui_set_picture_callback(160, 90, second);
    EXPECT_EQ(g_pic_recv_ctx.width, 160);
    EXPECT_EQ(g_pic_recv_ctx.height, 90);
    EXPECT_EQ(g_pic_recv_ctx.number, 0);
    EXPECT_EQ(g_pic_recv_ctx.picture.bmWidth, 0u);
    g_pic_recv_callback(&g_pic_recv_ctx);
    // Exactly 10 means that the second receiver ran once and the first not at all.
    EXPECT_EQ(calls, 10);
    // Takes the test's lambda out of the global callback again.
    gui_set_picture_callback(0, 0, nullptr);
}

}  // namespace
