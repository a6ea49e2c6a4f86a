// The picture viewer: fitting in 5 % steps, zooming, the actual size,
// dragging, stepping between the found pictures within their count, and the
// back end's JPEG reaching it through the picture receiver.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/files/picture_viewer.h"
#include "app/kit/picture_receiver.h"
#include "app/kit/sheet.h"
#include "app/search/result_list_model.h"
#include "backend/sc_interface.h"
#include "files/files_gui_support.h"
#include "message.h"
#include "message_numbers.h"
#include "support/backend_fixture.h"
#include "window.h"
#include "window_attributes.h"

namespace {

PlayPicView Area(int w, int h) {
    PlayPicView v{};
    v.area = Rect{0, 40, w, 40 + h};
    v.dest = v.area;
    return v;
}

int W(const PlayPicView& v) { return v.src.right - v.src.left; }
int H(const PlayPicView& v) { return v.src.bottom - v.src.top; }

TEST(PictureViewerView, APictureIsFittedInFivePercentStepsAndCentred) {
    struct Case {
        int pw, ph, w, h, left, top;
    };
    const Case cases[] = {
        {1920, 1080, 960, 540, 0, 40 + 30},  // 50 %
        {1000, 700, 850, 595, 55, 40 + 2},   // 85 % (600 x 100 / 700)
        {400, 300, 400, 300, 280, 40 + 150}, // fits: its own size
        {960, 600, 960, 600, 0, 40},
    };
    for (const Case& c : cases) {
        PlayPicView v = Area(960, 600);
        gui_playpic_fit(&v, c.pw, c.ph);
        EXPECT_EQ(W(v), c.w) << c.pw;
        EXPECT_EQ(H(v), c.h) << c.pw;
        EXPECT_EQ(v.dest.left, c.left) << c.pw;
        EXPECT_EQ(v.dest.top, c.top) << c.pw;
        EXPECT_EQ(v.fit_w, c.w);
    }
}

TEST(PictureViewerView, TheWheelZoomsBetweenTheFittedAndTwiceTheFittedSize) {
    PlayPicView v = Area(960, 600);
    v.picture.bmWidth = 400, v.picture.bmHeight = 300;
    gui_playpic_fit(&v, 400, 300);
    EXPECT_FALSE(gui_playpic_zoom(&v, false, 480, 340)) << "below 100 %";
    EXPECT_TRUE(gui_playpic_zoom(&v, true, 480, 340));
    EXPECT_EQ(W(v), 420);  // 105 %
    // From 103 %: out would be 95 % (refused), in gives 110 %.
    v.src.right = v.src.left + 412;
    EXPECT_FALSE(gui_playpic_zoom(&v, false, 480, 340));
    EXPECT_TRUE(gui_playpic_zoom(&v, true, 480, 340));
    EXPECT_EQ(W(v), 440);
    while (gui_playpic_zoom(&v, true, 480, 340)) {
    }
    EXPECT_EQ(W(v), 800);  // 200 %, and no further
    EXPECT_EQ(H(v), 600);
    EXPECT_EQ(v.dest.left, 80) << "narrower than the area: centred";
    EXPECT_EQ(v.src.left, 0);
}

TEST(PictureViewerView, ALargerPictureKeepsThePointUnderTheMouseAndPansWithinItself) {
    PlayPicView v = Area(960, 600);
    gui_playpic_fit(&v, 1920, 1080);  // 960 x 540 at 50 %
    // At 110 % (1056 x 594) the width exceeds the area: the destination
    // spans it and the offset keeps the point under the mouse.
    gui_playpic_zoom(&v, true, 960, 340);
    gui_playpic_zoom(&v, true, 960, 340);
    EXPECT_EQ(W(v), 1056);
    EXPECT_EQ(v.dest.left, 0);
    EXPECT_EQ(v.dest.right, 960);
    EXPECT_EQ(v.src.left, 96) << "the right edge stays under the mouse";
    EXPECT_EQ(v.dest.top, 40 + 3) << "the height still fits: centred";
    EXPECT_EQ(v.src.top, 0);
    // Panning stays inside the picture; no move, no change.
    EXPECT_TRUE(gui_playpic_pan(&v, -40, 0));
    EXPECT_EQ(v.src.left, 56);
    EXPECT_TRUE(gui_playpic_pan(&v, -500, 0));
    EXPECT_EQ(v.src.left, 0);
    EXPECT_FALSE(gui_playpic_pan(&v, -10, 50)) << "at the edge, and the height fits";
    EXPECT_TRUE(gui_playpic_pan(&v, 500, 0));
    EXPECT_EQ(v.src.left, 96);
}

TEST(PictureViewerView, TheActualSizeShowsALargePictureFromItsCentre) {
    PlayPicView v = Area(960, 600);
    v.picture.bmWidth = 1920, v.picture.bmHeight = 1080;
    gui_playpic_fit(&v, 1920, 1080);
    EXPECT_TRUE(gui_playpic_actual_size(&v));
    EXPECT_EQ(W(v), 1920);
    EXPECT_EQ(v.src.left, 480);
    EXPECT_EQ(v.src.top, 240);
    EXPECT_EQ(v.dest.left, 0);
    EXPECT_EQ(v.dest.bottom, 640);
    EXPECT_FALSE(gui_playpic_actual_size(&v)) << "already at its size";
}

class PictureViewer : public FilesGuiSuite {
protected:
    static HWND Ctrl(HWND dlg, int id) { return gui_sheet_ctrl(dlg, id); }
    // The face search the viewer's items come from: 2 groups of 12 pictures.
    static void FoundPictures() {
        FaceSearchRequest faces{};
        faces.grouping = 5;
        int32_t groups = 0;
        sc_search_face_files(&faces, &groups);
        g_result_checks_len = groups * 12;
    }
    static void Mouse(HWND dlg, UINT message, int x, int y) {
        mg_SendMessage(dlg, message, 0, static_cast<LPARAM>(y << 16 | x));
    }
};

TEST_F(PictureViewer, TheBackEndsPictureArrivesThroughTheReceiverAndStepsStopAtTheEnds) {
    FixtureBackend backend;
    FoundPictures();
    gui_set_picture_callback(g_result_pic_width, g_result_pic_height, gui_result_picture_receiver);
    Inside([&] {
        const HWND dlg = g_playpic_win;
        ASSERT_NE(dlg, HWND_INVALID);
        EXPECT_EQ(g_pic_recv_callback, gui_playpic_picture_receiver);
        const PlayPicView& v = g_playpic_view;
        // The 1920 x 1080 JPEG, decoded, fitted into the 1280 x 752 area at 65 %.
        ASSERT_EQ(v.held, 1);
        EXPECT_EQ(v.picture.bmWidth, 1920u);
        EXPECT_EQ(v.fit_w, 1248);
        EXPECT_EQ(v.fit_h, 702);
        Pump();
        const std::string caption = Text(Ctrl(dlg, PLAYPIC_CHANINFO));
        EXPECT_EQ(caption.rfind("D1 ", 0), 0u) << caption;
        EXPECT_NE(caption.find("Resolution:1920x1080"), std::string::npos) << caption;
        // A press at the fitted size starts no drag; at 200 % it does.
        Mouse(dlg, MSG_LBUTTONDOWN, 600, 400);
        EXPECT_EQ(v.capturing, 0);
        for (int i = 0; i < 20; i++) Mouse(dlg, MSG_WHEELFORWARD, 640, 424);
        EXPECT_EQ(v.src.right - v.src.left, 2496);
        const int ox = v.src.left, oy = v.src.top;
        Mouse(dlg, MSG_LBUTTONDOWN, 600, 400);
        EXPECT_EQ(v.capturing, 1);
        Mouse(dlg, MSG_MOUSEMOVE, 580, 390);
        Mouse(dlg, MSG_LBUTTONUP, 570, 380);
        EXPECT_EQ(v.capturing, 0);
        EXPECT_EQ(v.src.left, ox + 30);
        EXPECT_EQ(v.src.top, oy + 20);
        // Previous at the first picture stays; next steps up to the found count.
        backend.ClearCalls();
        Command(dlg, PLAYPIC_PREV);
        EXPECT_EQ(g_playpic_index, 1);
        EXPECT_EQ(backend.Calls(sc_search_get_picture), 0u);
        g_playpic_index = 23;
        Command(dlg, PLAYPIC_NEXT);
        EXPECT_EQ(g_playpic_index, 24);
        EXPECT_EQ(backend.LastArg(sc_search_get_picture, 0)->number, 24);
        EXPECT_EQ(g_playpic_view.fit_w, 1248) << "the new picture fitted again";
        Command(dlg, PLAYPIC_NEXT);
        EXPECT_EQ(g_playpic_index, 24) << "the last found picture";
        Command(dlg, PLAYPIC_PREV);
        EXPECT_EQ(g_playpic_index, 23);
        // A double click on the picture closes the viewer.
        Mouse(dlg, MSG_LBUTTONDBLCLK, 600, 400);
    });
    EXPECT_EQ(gui_playpic_open(1, Owner()), 0);
    EXPECT_EQ(g_playpic_win, HWND_INVALID);
    EXPECT_EQ(g_pic_recv_callback, gui_result_picture_receiver) << "the result list receives thumbnails again";
}

TEST_F(PictureViewer, OnTheSimulatedDeviceNoPictureComesAndTheViewerStillCloses) {
    Inside([&] {
        EXPECT_EQ(g_playpic_view.held, 0);
        // Its controls carry the style words they are made with.
        ExpectPrintedStyles(g_playpic_win, {{16896, 0x48000a0e, 0xf00020, SS_NOTIFY},
                                            {16897, 0x48004000, 0xf00020, SS_NOTIFY},
                                            {16898, 0x48000d0a, 0},
                                            {16899, 0x48000d0a, 0},
                                            {16900, 0x48000d0a, 0},
                                            {16901, 0x48000d0a, 0}});
        // Keys other than Esc do nothing.
        mg_SendMessage(g_playpic_win, MSG_KEYDOWN, 28, 0);
        EXPECT_NE(g_playpic_win, HWND_INVALID);
        Command(g_playpic_win, PLAYPIC_CLOSE);
    });
    EXPECT_EQ(gui_playpic_open(1, Owner()), 0);
    EXPECT_EQ(g_playpic_win, HWND_INVALID);
}

}  // namespace
