// Input engines: the layer between the source of mouse and key input and the
// window system's event collection. An engine is a plain record of
// operations; g_CurInputEngine is the one in use. "Win" reads the host
// window, "dummy" produces nothing.
#pragma once

#include <sys/select.h>
#include <sys/time.h>

#include <atomic>
#include <cstdint>

#define IAL_NAME_LEN 16
#define IAL_MDEV_LEN 1024

// Button bits of GetMouseButton.
#define IAL_MOUSE_LEFTBUTTON 4
#define IAL_MOUSE_RIGHTBUTTON 1
#define IAL_MOUSE_MIDDLEBUTTON 2
#define IAL_MOUSE_WHEELBACK 8
#define IAL_MOUSE_WHEELFORWARD 16

// Sources in the WaitEvent mask and result.
#define IAL_MOUSEEVENT 1
#define IAL_KEYEVENT 2
#define IAL_OTHEREVENT 4

struct IalInputEngine {
    char name[IAL_NAME_LEN];
    // Starts the engine and fills the operation slots; non-zero on success.
    int (*InitInput)(IalInputEngine* engine, const char* mdev, const char* mtype);
    void (*TermInput)(void);
    // Non-zero when mouse data is available.
    int (*UpdateMouse)(void);
    void (*GetMouseXY)(int* x, int* y);
    void (*SetMouseXY)(int x, int y);  // may be null
    int (*GetMouseButton)(void);
    void (*SetMouseRange)(int minx, int miny, int maxx, int maxy);  // may be null
    // The number of leading key-state entries to scan; 0 when no key data.
    int (*UpdateKeyboard)(void);
    // One byte per scan code, non-zero while the key is down.
    const unsigned char* (*GetKeyStateArray)(void);
    void (*SetLeds)(unsigned int leds);  // may be null
    int (*UpdateOther)(void);
    // Mask of ready sources (IAL_*EVENT), 0 after the time-out, < 0 on error.
    int (*WaitEvent)(int which, int maxfd, fd_set* in, fd_set* out, fd_set* except,
                     struct timeval* timeout);
    char mdev[IAL_MDEV_LEN];
};

// "Win" first, "dummy" second.
extern IalInputEngine IalEngineTable[2];
extern IalInputEngine* g_CurInputEngine;

// Reads "ial_engine", "mdev" and "mtype" of section "system" and starts the
// engine: 0, -18 when a key cannot be read, -21 when the engine refuses.
int InitIalEngine(void);
// Stops the current engine, if any.
void TermIalEngine(void);
// Ends a wait in progress on the current engine (shut-down of the thread
// that waits); the wait then reports input or a time-out.
void WakeIalEngine(void);

// ---- mouse calibration -------------------------------------------------
// Four affine fits: x' = xa·x + xb·y + xc, y' = ya·x + yb·y + yc, each
// coefficient in units of 1/1024.
struct MouseCalibrationFit {
    int32_t xa, xb, xc, ya, yb, yc;
};
typedef void (*MouseCalibrationHook)(int* x, int* y);

// Null until a calibration succeeds, then ApplyMouseCalibration. The cursor
// code passes every raw position through it.
extern std::atomic<MouseCalibrationHook> g_MouseCalibrationHook;

// raw and screen: five points as x, y pairs, the first four around the
// screen and the fifth in its middle. 1 on success; 0 when a fit is
// impossible (three collinear points, coordinates beyond ±1048575, or a
// mapping too steep for 32-bit coefficients), and the stored fits then stay.
int SetMouseCalibrationParameters(const int* raw, const int* screen);
void ApplyMouseCalibration(int* x, int* y);
// The current fits (for inspection); 1 when a calibration succeeded.
int GetMouseCalibrationFits(MouseCalibrationFit fits[4]);
