// The control-class registry: controls are created by class name and take
// their procedure, colours, cursor and class style bits from the class.
// Classes live in 26 buckets by first letter; the desktop thread alone
// changes the registry (other threads ask it through window.h's wrappers).
#pragma once

#include "mg_types.h"

#define MAX_CLASSNAME_LEN 15

#define CLASS_MASK_STYLE 0x01u    // style and extended style
#define CLASS_MASK_CURSOR 0x02u
#define CLASS_MASK_BKCOLOR 0x04u
#define CLASS_MASK_PROC 0x08u
#define CLASS_MASK_ADDDATA 0x10u

// Class style bit: every control of the class gets a private DC.
#define CLASS_STYLE_OWNDC 0x20u

// What a caller fills to register, read or change a class.
struct WindowClassInfo {
    const char* spClassName;
    DWORD opMask;  // CLASS_MASK_*: what ControlClassDataOp copies
    DWORD dwStyle;
    DWORD dwExStyle;
    HCURSOR hCursor;
    DWORD iBkColor;
    WNDPROC WinProc;
    DWORD_PTR dwAddData;
};

// The registry's record; the name comes first, so a pointer to the record
// is a pointer to the class name.
struct ControlClassInfo {
    char name[MAX_CLASSNAME_LEN + 1];  // first letter upper case
    DWORD dwStyle;
    DWORD dwExStyle;
    HCURSOR hCursor;
    DWORD iBkColor;
    WNDPROC ControlProc;
    DWORD_PTR dwAddData;
    int nUseCount;  // controls of the class now linked to a parent
    ControlClassInfo* next;
};

// 0, -8 bad name or already registered, -9 name too long, -10 no memory.
int AddNewControlClass(const WindowClassInfo* info);
// 0, or -8 bad name, no such class, or the class is in use.
int DeleteControlClass(const char* className);
ControlClassInfo* GetControlClassInfo(const char* className);
// The class's record and a copy of what a new control takes of it (style,
// extended style, cursor, background colour, procedure, additional data),
// read together, so that a control is made without a round trip to the
// desktop thread; null when there is no such class.
ControlClassInfo* ReadControlClass(const char* className, ControlClassInfo* fields);
// Mode 1 copies the masked fields from the class into info, any other mode
// from info into the class; 0, or -8 when there is no such class.
int ControlClassDataOp(WindowClassInfo* info, int mode);
// Clears the registry and registers the toolkit's classes in their fixed
// start-up order (the controls' table, toolkit/controls/control_classes.cpp):
// 1 when all were registered; 0 at the first that fails.
int InitControlClasses(void);
// Shut-down: frees every class record.
void TerminateControlClasses(void);

// Replaces the extended style word of a main window or a control without
// repainting; 1, or 0 for any other handle.
BOOL SetWindowExStyle(HWND hwnd, DWORD exStyle);
