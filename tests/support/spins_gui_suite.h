// The GUI started once per suite for the tests of the time spin, calendar,
// date-time picker and track bar controls: InitGUI from a temporary tree
// whose "guiRes" links to the repository's resource tree, a main window on
// the test thread to hold the controls, and a recorder of the notifications
// the controls send through their notification callbacks.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/frame/device_start.h"
#include "gui.h"
#include "element_colors.h"
#include "message.h"
#include "paint.h"
#include "window.h"
#include "window_attributes.h"

struct SpinsNotice {
    int id;
    int code;
    DWORD_PTR data;
    bool operator==(const SpinsNotice& o) const { return id == o.id && code == o.code && data == o.data; }
};

class SpinsGuiSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char templ[] = "/tmp/spinsguiXXXXXX";
        root_ = new std::string(mkdtemp(templ));
        std::filesystem::create_directories(*root_ + "/run");
        const char* repo = std::getenv("NVR_SOURCE_DIR");
        std::filesystem::create_directory_symlink(
            std::filesystem::absolute(std::string(repo ? repo : "..") + "/guiRes"), *root_ + "/guiRes");
        gui_start_device_ability();
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        ASSERT_EQ(chdir((*root_ + "/run").c_str()), 0);
        const int rc = InitGUI();
        ASSERT_EQ(chdir(cwd), 0);
        ASSERT_EQ(rc, 0);
        MainWindowCreateInfo info{};
        info.dwStyle = 0x08000000;
        info.spCaption = "spins";
        info.MainWindowProc = DefaultWindowProcForTests;
        info.lx = 0;
        info.ty = 0;
        info.rx = 1200;
        info.by = 800;
        main_ = CreateMainWindow(&info);
        ASSERT_NE(main_, HWND_INVALID);
    }
    static void TearDownTestSuite() {
        if (main_ != HWND_INVALID) {
            DestroyMainWindow(main_);
            MainWindowThreadCleanup(main_);
        }
        TerminateGUI(0);
        std::error_code ec;
        std::filesystem::remove_all(*root_, ec);
        delete root_;
    }
    void SetUp() override { notices().clear(); }

    static LRESULT DefaultWindowProcForTests(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // A control of the class on the main window, recording its notifications.
    static HWND Make(const char* cls, DWORD style, int x, int y, int w, int h, int id = 7, HWND parent = 0) {
        HWND hwnd = mg_CreateWindowEx(cls, "", style, 0, id, x, y, w, h, parent ? parent : main_, 0);
        if (hwnd != HWND_INVALID) SetNotificationCallback(hwnd, Record);
        return hwnd;
    }
    static void Record(HWND, int id, int code, DWORD_PTR data) { notices().push_back({id, code, data}); }
    static std::vector<SpinsNotice>& notices() {
        static std::vector<SpinsNotice> list;
        return list;
    }
    static std::vector<int> codes() {
        std::vector<int> out;
        for (const SpinsNotice& n : notices()) out.push_back(n.code);
        return out;
    }
    // Runs what the main window's queue holds (paints, posted messages).
    static void Pump() {
        MessageRecord msg;
        while (mg_PeekMessage(&msg, main_, 0, 0, PM_REMOVE)) mg_DispatchMessage(&msg);
    }
    static LPARAM Point(int x, int y) { return static_cast<LPARAM>((y & 0xFFFF) << 16 | (x & 0xFFFF)); }

    static inline std::string* root_ = nullptr;
    static inline HWND main_ = HWND_INVALID;
};

#include "input_hook.h"
inline LRESULT SpinsGuiSuite::DefaultWindowProcForTests(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultWindowProc(hwnd, message, wParam, lParam);
}
