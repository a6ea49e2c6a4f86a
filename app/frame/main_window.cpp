// The program's main function, the main window and the start-up sequence.
#include "app/frame/main_window.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <set>
#include <string>

#include "app/camera/camera_page.h"
#include "app/events/smartanalysis_page.h"
#include "app/files/filemanage_page.h"
#include "app/frame/all_window.h"
#include "app/frame/device_activation.h"
#include "app/frame/device_start.h"
#include "app/frame/frame_services.h"
#include "app/frame/login_sheet.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_widgets.h"
#include "app/frame/unlock_pattern.h"
#include "app/frame/unlock_setup.h"
#include "app/kit/value_formats.h"
#include "app/liveview/digit_keys.h"
#include "app/liveview/patrol_store.h"
#include "app/liveview/preview_page.h"
#include "app/maintenance/setup_wizard.h"
#include "app/maintenance/systemmaintenance_page.h"
#include "app/playback/playback_page.h"
#include "app/settings/systemmanage_page.h"
#include "app/storage/storemanage_page.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "bubble_tip.h"
#include "charset.h"
#include "clipbox.h"
#include "cursor.h"
#include "etc_file.h"
#include "font.h"
#include "gal.h"
#include "gui.h"
#include "mybitmap.h"
#include "input_event.h"
#include "input_hook.h"
#include "keyboard_layout.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "outputs.h"
#include "resource.h"
#include "soft_keyboard.h"
#include "text.h"
#include "timer.h"
#include "window_attributes.h"

// The toolkit exports the ClipBox window beside its creator.
extern HWND g_ClipBoxWindow;

MainMenuPageTable g_mainmenu_pages;
HWND g_main_hwnd = HWND_INVALID;
DeviceInfo g_device_info;
UserTable g_user_table;
pthread_mutex_t g_objdetect_mutex;

namespace {

constexpr DWORD kVisible = 0x08000000u;
constexpr int kStartupActivationMode = 20;
constexpr int kWizardMode = 1;

bool HasLocalDisplay() { return g_device_ability && g_device_ability->local_gui != 0; }

// The frame every start-up sheet runs in: while it runs, the output counts
// one more modal sheet (no idle logout) and the owner takes no input.
template <typename Sheet>
void RunStartupSheet(HWND owner, Sheet sheet) {
    const int output = g_CurOutput;
    gui_modal_level_lower(output);
    mg_EnableWindow(owner, FALSE);
    sheet();
    mg_EnableWindow(owner, TRUE);
    gui_modal_level_raise(output);
}

// The pop-up threads start-up began; the program joins them before the
// toolkit stops.
void StopPopupThreads() {
    StopSoftKeyboardThread();
    if (g_BubbleTipWindow != HWND_INVALID) DestroyBubbleTipWindow();
    DestroyClipBoxWindow();
}

// Byte length of the UTF-8 character starting with lead.
int Utf8CharLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;  // a stray continuation byte: the converter judges it alone
}

void RunMessageLoop(HWND main) {
    MessageRecord msg;
    while (PeekMessageEx(&msg, main, 0, 0, TRUE, 1)) {
        mg_TranslateMessage(&msg);
        mg_DispatchMessage(&msg);
    }
}

}  // namespace

void gui_mainmenu_pages_init(void) {
    g_mainmenu_pages = MainMenuPageTable{{
        gui_sheet_preview_ctrlwin_proc,
        gui_sheet_playback_proc,
        gui_sheet_filemanage_proc,
        gui_sheet_smartanalysis_proc,
        gui_sheet_camera_proc,
        gui_sheet_storemanage_proc,
        gui_sheet_systemmanage_proc,
        gui_sheet_systemmaintenance_proc,
    }};
}

void gui_mainwin_fill_create_info(MainWindowCreateInfo* info) {
    if (!info) return;
    ScreenSize screen{};
    GetScreenExtentEx(g_CurOutput, &screen);
    *info = MainWindowCreateInfo{};
    info->dwStyle = kVisible;
    info->dwExStyle = EXSTYLE_FULLSCREEN;
    info->spCaption = "TAG-Main Window";
    info->hMenu = 0;
    info->hCursor = GetSystemCursor(0);
    info->hIcon = 0;
    info->hHosting = __mg_hwnd_desktop;
    info->MainWindowProc = gui_mainwin_proc;
    info->lx = 0;
    info->ty = 0;
    info->rx = screen.cx;
    info->by = screen.cy;
    info->iBkColor = SysPixelIndex[0];  // the key pixel: the video layer shows through
    info->dwAddData = 0;
}

LRESULT gui_mainwin_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_CREATE:
        gui_mainwin_on_create(hwnd);
        break;
    case MSG_CLOSE:
        gui_mainwin_on_close(hwnd);
        return 0;
    case MSG_TIMER:
        if (wParam >= LOGIN_LOCK_TIMER_FIRST)
            gui_login_lock_timer(static_cast<int>(wParam), g_login_hwnd[gui_output_cur_slot()]);
        break;
    default:
        break;
    }
    return DefaultWindowProc(hwnd, message, wParam, lParam);
}

int gui_startup_load_cfg(void) {
    gui_output_ctx_select(g_MainOutput);
    sc_get_device_info(&g_device_info);
    gui_output_ctx_select(g_MainOutput);
    VoutCfg cfg{};
    sc_if_get_vout_cfg(&cfg);
    VoutCfgStore(cfg);
    gui_output_ctx_select(g_MainOutput);
    sc_if_get_user_cfg(&g_user_table);

    if (!g_vout_cfg.operation_passwd) {
        int32_t handle = -1;
        const UserRecord& admin = g_user_table.user[0];
        if (sc_user_login(&handle, admin.name, admin.password) == 0) {
            g_login_user[0] = 0;
            g_login_handle[0] = handle;
        }
    } else {
        for (int slot : {0, 1}) {
            g_login_user[slot] = LOGIN_NOBODY;
            g_login_handle[slot] = LOGIN_NOBODY;
        }
    }
    for (int output : {g_MainOutput.load(), g_AuxOutput.load()})
        if (output >= 0 && output <= 3) g_last_login_user[output] = 0;

    const int scale = g_vout_cfg.mouse_speed[0], threshold = g_vout_cfg.mouse_speed[1];
    if (IsValidMouseSpeed(scale, threshold)) SetMouseSpeed(scale, threshold);

    gui_output_ctx_select(g_MainOutput);
    TimeCfg time{};
    sc_if_get_time_cfg(&time);
    gui_timezone_set_index(time);

    g_date_format = g_vout_cfg.date_format;
    return 1;
}

void gui_resolution_remind(HWND owner) {
    const char* text = gui_res_caption_found("commons", "resolution_remind");
    if (!text) return;
    RunStartupSheet(owner, [&] { mg_MessageBox(owner, text, nullptr, 64); });
}

void gui_startup_activate(HWND owner) {
    // The output is busy with activation while its sheets run, and only then:
    // whatever ends them, its mode comes back.
    const int output = g_CurOutput;
    const int saved = gui_output_mode_get(output);
    gui_output_mode_set(output, kStartupActivationMode);
    g_activation_mode = 0;
    RunStartupSheet(owner, [&] {
        if (gui_activate_dev_open(owner) == 1) gui_unlockset_open(owner, 1);
    });
    gui_output_mode_set(output, saved);
}

void gui_startup_wizard(HWND owner) {
    gui_output_ctx_select(g_CurOutput);
    GuiCfg cfg{};
    sc_if_get_gui_cfg(&cfg);
    if (cfg.startup_wizard == 0) return;
    const int output = g_CurOutput;
    const int saved = gui_output_mode_get(output);
    gui_output_mode_set(output, kWizardMode);
    gui_allwin_ready_ahead(owner);
    RunStartupSheet(owner, [&] { gui_wizard_open(owner); });
    gui_output_mode_set(output, saved);
}

int gui_mainwin_on_create(HWND hwnd) {
    g_main_hwnd = hwnd;
    if (HasLocalDisplay() && !gui_startup_load_cfg()) return 0;
    pthread_mutex_init(&g_objdetect_mutex, nullptr);
    gui_mainmenu_pages_init();

    if (StartSoftKeyboardThread() != HWND_INVALID) {
        mg_SendMessage(__mg_hwnd_desktop, MSG_IME_SETMODE, 4, 0);
        mg_SendMessage(__mg_hwnd_desktop, MSG_IME_SETMODE, 2, 1);
    }
    if (g_BubbleTipWindow == HWND_INVALID) CreateBubbleTipWindow();
    if (g_ClipBoxWindow == HWND_INVALID) CreateClipBoxWindow();

    gui_load_listv_bitmaps();
    gui_load_listv_page_bitmaps();
    gui_load_pushbtn_bitmaps();
    gui_digitkey_reset(hwnd);
    gui_patrol_tables_alloc();

    gui_resolution_remind(hwnd);
    gui_startup_activate(hwnd);
    gui_startup_wizard(hwnd);
    return gui_allwin_open(hwnd);
}

void gui_mainwin_on_close(HWND hwnd) {
    pthread_mutex_destroy(&g_objdetect_mutex);
    g_main_hwnd = HWND_INVALID;
    gui_patrol_tables_free();
    DestroyMainWindow(hwnd);
    mg_PostQuitMessage(hwnd);
}

int gui_lang_convert_char(const char* text) {
    if (!text || !*text) return -1;
    const int cur = g_CurOutput;
    if (cur >= 0 && cur <= 3) gui_output_ctx_select(cur);
    VoutCfg cfg{};
    sc_if_get_vout_cfg(&cfg);
    VoutCfgStore(cfg);
    const int charset = gui_lang_charset_id(LanguageCodeToId(cfg.language));
    const int length = static_cast<int>(strnlen(text, Utf8CharLength(static_cast<unsigned char>(*text))));
    int converted = 0;
    if (ConvertUTF8ToCharset(text, length, charset, &converted) < 0) return -1;
    unsigned char* buffer = GetCharsetConvBuffer();
    if (converted < CHARSET_CONV_BUFFER_SIZE) {
        buffer[converted] = 0;
        return converted;
    }
    buffer[CHARSET_CONV_BUFFER_SIZE - 1] = 0;
    return converted - 1;
}

namespace {

// The files the program's look needs, as either screen's configuration
// names them, are checked before the first sheet opens: the application's
// pictures (guiRes/40Res/app), which InitGUI reads none of, and the
// toolkit's own pictures ([bitmapinfo]) and raw-bitmap fonts, which it
// passes over when one is missing or damaged, and the on-screen keyboard's
// pictures and input method tables, read as it first opens. Without one a
// sheet would open without its banner or buttons (the activation sheet a
// white title on white, without Activate), a control without its picture, a
// text in another font, a keyboard without its keys, and nothing would say
// why. A file missing, cut short or damaged stops the start with its name
// and why.
bool IsAppPicture(const char* value) {
    return std::strstr(value, "/40Res/app/bmp/") || std::strstr(value, "/40Res/app/bmp_sd/");
}

// The files of one kind that cannot be used: the first with why, and how
// many in all.
struct Unusable {
    const char* group;  // "the application's pictures"
    const char* kind;   // "picture file"
    std::string first;
    std::set<std::string> files;

    template <class Usable>
    void Check(const std::string& file, std::set<std::string>& seen, Usable usable) {
        if (!seen.insert(file).second) return;
        const char* why = nullptr;
        if (usable(file, &why)) return;
        if (files.empty()) first = std::string(kind) + " " + file + " cannot be read (" + (why ? why : "") + ")";
        files.insert(file);
    }
    // "Cannot start: ..." without its line end, or "" when all are usable.
    std::string Said() const {
        if (files.empty()) return "";
        std::string said = std::string(group) + ": " + first;
        if (files.size() > 1) said += ", nor can " + std::to_string(files.size() - 1) + " more";
        return said;
    }
};

bool UsablePicture(const std::string& file, const char** why) { return CheckMyBitmapFile(file.c_str(), why) != FALSE; }

const char* Value(const EtcSection& section, const char* key) {
    for (int k = 0; k < section.keyCount; k++)
        if (section.keys[k] && section.values[k] && std::strcmp(section.keys[k], key) == 0) return section.values[k];
    return nullptr;
}

// What keeps the start from its first sheet, or "" when nothing does.
std::string StartFilesUnusable() {
    Unusable app{"the application's pictures", "picture file", {}, {}};
    Unusable system{"the toolkit's pictures", "bitmap file", {}, {}};
    Unusable fonts{"the raw-bitmap fonts", "font file", {}, {}};
    Unusable keyboard{"the on-screen keyboard's pictures", "picture file", {}, {}};
    std::set<std::string> seen;
    // The keyboard loads its pictures as it first opens and stops at the
    // first it cannot read, drawing no key after it.
    for (int i = 0; const char* file = SoftKeyboardImageFile(i); i++)
        keyboard.Check(std::string(SOFTKBD_PATH) + file, seen, UsablePicture);
    // The PinYin keyboard's tables, read as it first opens: without one it
    // offers no word.
    Unusable ime{"the input method's tables", "table file", {}, {}};
    for (int i = 0; const char* name = GetIMETableName(i); i++)
        ime.Check(std::string(GetIMETablePath()) + name + ".tab", seen,
                  [](const std::string& f, const char** why) { return CheckIMETableFile(f.c_str(), why); });
    for (const char* path : {static_cast<const char*>(ETCFILEPATH), static_cast<const char*>(AUXSETCFILEPATH)}) {
        EtcHandle* etc = *path ? LoadEtcFile(path) : nullptr;
        if (!etc) continue;
        for (int s = 0; s < etc->sectionCount; s++) {
            const EtcSection& section = etc->sections[s];
            if (!section.name) continue;
            if (std::strcmp(section.name, "bitmapinfo") == 0) {
                const char* dir = Value(section, "bitmappath");
                for (int k = 0; k < section.keyCount && dir; k++) {
                    const char* key = section.keys[k];
                    const char* file = section.values[k];
                    if (!key || !file || !std::strcmp(key, "bitmappath") || !std::strcmp(key, "bitmapnumber") ||
                        !std::strcmp(file, "none"))
                        continue;
                    system.Check(std::string(dir) + file, seen, UsablePicture);
                }
            } else if (std::strcmp(section.name, "rawbitmapfonts") == 0) {
                const char* number = Value(section, "font_number");
                for (int i = 0; number && i < std::atoi(number); i++) {
                    const std::string index = std::to_string(i);
                    const char* name = Value(section, ("name" + index).c_str());
                    const char* file = Value(section, ("fontfile" + index).c_str());
                    if (!name || !file) continue;  // the font loader says what the configuration misses
                    fonts.Check(file, seen, [name](const std::string& f, const char** why) {
                        return CheckRawBitmapFontFile(name, f.c_str(), why) != FALSE;
                    });
                }
            }
            for (int k = 0; k < section.keyCount; k++) {
                const char* file = section.values[k];
                if (file && IsAppPicture(file)) app.Check(file, seen, UsablePicture);
            }
        }
        UnloadEtcFile(etc);
    }
    for (const Unusable* u : {&system, &fonts, &keyboard, &ime, &app})
        if (const std::string said = u->Said(); !said.empty()) return said;
    return "";
}

}  // namespace

int gui_program_main(void) {
    gui_frame_services_register();
    gui_start_device_ability();
    g_CurOutput = 2;
    g_MainOutput = 2;
    g_AuxOutput = 1;

    std::printf("~~~~~~~~~~~~InitGUI Start!\n");
    if (const int step = InitGUI(); step != 0) {
        // Whoever started the program learns which step stopped it and why.
        std::fflush(stdout);
        std::fprintf(stderr, "Cannot start: InitGUI step %d (%s) failed: %s\n", step, InitGUIStepName(step),
                     InitGUIFailureCause());
        return 1;
    }
    std::printf("~~~~~~~~~~~~InitGUI End!\n");
    std::fflush(stdout);
    if (const std::string unusable = StartFilesUnusable(); !unusable.empty()) {
        std::fprintf(stderr, "Cannot start: %s\n", unusable.c_str());
        TerminateGUI(0);
        return 1;
    }
    if (!HasLocalDisplay()) {
        TerminateGUI(0);
        return 0;
    }

    MainWindowCreateInfo info;
    gui_mainwin_fill_create_info(&info);
    const HWND main = CreateMainWindow(&info);
    if (main == HWND_INVALID) {
        std::printf("Create Preview Window Failure!\n");
        StopPopupThreads();
        TerminateGUI(0);
        return 3;
    }

    RunMessageLoop(main);
    // A quit message ends the loop without the window's close: close it the
    // usual way, so that what start-up made is released all the same.
    if (g_main_hwnd == main) {
        mg_PostMessage(main, MSG_CLOSE, 0, 0);
        RunMessageLoop(main);
    }
    StopPopupThreads();
    MainWindowThreadCleanup(main);
    TerminateGUI(0);
    return 0;
}
