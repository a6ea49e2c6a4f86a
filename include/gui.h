// Starting and stopping the GUI. InitGUI brings the toolkit up in a fixed
// order and starts the service threads ("DesktopMain", "TimerEntry",
// "EventLoop", "KeyLoop", "RefreshLoop", "ScrolledLoop"); TerminateGUI stops
// and joins them all and frees what start-up made.
#pragma once

#include <cstdint>

#include "mg_types.h"

// InitGUI's results: 0, or the step that failed.
enum {
    INITGUI_OK = 0,
    INITGUI_ENGINE = 1,        // graphics engine; without local GUI: configuration file
    INITGUI_NOLOCAL_RES = 2,   // without local GUI: resource database or captions
    INITGUI_ETC = 3,           // configuration file
    INITGUI_FONTS = 5,
    INITGUI_DC = 6,
    INITGUI_COLORS = 7,
    INITGUI_EXTRACOLORS = 8,
    INITGUI_IME = 9,
    INITGUI_RESOURCES = 10,
    INITGUI_INPUT = 11,
    INITGUI_CURSORS = 12,
    INITGUI_MENUS = 13,
    INITGUI_CONTROLS = 14,
    INITGUI_ACCELERATORS = 15,
    INITGUI_THREADS = 16,      // desktop, service threads, the caller's queue, captions
    INITGUI_FIXSTR = 17,       // the fixed-string heap
};

// 0, or the code of the failed step; a failed step undoes every step before it.
int InitGUI(void);
// InitGUI's configuration step: chooses the configuration files, creates the
// "text" clipboard once they are chosen, and loads the main configuration
// (LoadMgEtc); 1 on success, 0 when hMgEtc stays null.
int InitMgEtc(void);
// A step code's name ("fonts", "cursors", ...; code 1 names the configuration
// file on a device without local GUI), and why the last InitGUI
// failed: which file, section or key was missing or unreadable ("" after a
// success). The program reports both when it cannot start.
const char* InitGUIStepName(int code);
const char* InitGUIFailureCause(void);
// Stops and joins every service thread, then frees what InitGUI made. A
// negative argument does not wait for the desktop to end by itself: the
// desktop is told to quit and joined like the others.
void TerminateGUI(int rcByGUI);
// TerminateGUI with the argument when it is 0 or negative, else with its negation.
void ExitGUISafely(int exitCode);
// Has the desktop reload its system texts; 1 when it answered 0.
int ReinitDesktopEx(BOOL flag);
// Always 2.
int dave_get_galengin(void);

// The power-off flag: 1 while a shutdown question is open and after it was
// answered yes (the device is going down). The desktop never reads it.
extern int32_t g_power_key_down;
void SetPowerKeyDownFlag(int flag);

// The languages this device offers: bit n for toolkit language id n.
extern uint64_t g_LanguageMask;

// ---- outputs and display modes ------------------------------------------
// 1 when the main output is standard-definition, the auxiliary one is not and
// the device ability's second output-count byte is 1.
int IsDualOutputMode(void);
// 1 when the device ability's local-GUI flag is 0.
int IsNoLocalGui(void);
// Display-mode codes: 16 bits per pixel for 1 and 2, 24 for 3, else 32.
int BitsPerPixelOfMode(int mode);
int BytesPerPixelOfMode(int mode);

// Calls the window's procedure on the calling thread; -1 for a bad handle or
// a window without procedure.
LRESULT InvokeWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Makes the records of `count` more controls ready now, for a burst of
// windows known to come (while the program waits for its user): the burst
// then finds their memory real instead of making it so a few at a time.
void ReadyControlRecords(int count);

// ---- input-method tests of the soft keyboard ----------------------------
int IsImeAvailable(void);  // always 1
// 1 when the main output's configured language code is 2.
int IsImeLanguage(void);

// Copies a rectangle of 32-bit pixels through a temporary buffer, so source
// and destination may overlap; 0, -1 for a null pointer or no memory.
int MoveScreenPixels(const uint8_t* src, int srcPitch, uint8_t* dst, int dstPitch, int width,
                     int rows);

// ---- the refresh scaler -------------------------------------------------
// A 32-bit picture as the refresh thread scales it: rows of pitch bytes.
struct RefreshBitmap {
    int width;
    int height;
    int pitch;
    uint8_t* bits;  // owned by whoever filled the record
};
// dst gets a new picture of width x height (free dst->bits with free()):
// each pixel the average of the source pixels it covers, each by the share
// of it covered, so that no line of the source is lost; a copy at the same
// size. 0, or -1 for a null or empty argument or no memory.
int ScaleRefreshBitmap(RefreshBitmap* dst, const RefreshBitmap* src, int width, int height);
