// What the dialog sources share: making a template's controls and the
// template a modeless constructor is creating.
#pragma once

#include "dialog.h"

// Creates the template's controls inside parent in array order. A dialog's
// own creation (dialogCreate) stops at a null class name and moves every
// "button" to the dialog's button row; elsewhere a null class name is a
// control that cannot be made. One failure destroys the controls made so far
// and gives false.
bool CreateTemplateControls(HWND parent, const DialogTemplate* t, bool dialogCreate);

// Set on the calling thread while CreateMainWindowIndirectParam creates its
// window: the dialog procedure then leaves the controls to the constructor.
extern thread_local const DialogTemplate* g_ModelessTemplate;

// Scan codes of the dialog keys; 178 and 179 are the dialogs' own forward
// and backward keys.
constexpr int kScanEsc = 1;
constexpr int kScanTab = 15;
constexpr int kScanEnter = 28;
constexpr int kScanUp = 103;
constexpr int kScanLeft = 105;
constexpr int kScanRight = 106;
constexpr int kScanDown = 108;
constexpr int kScanForward = 178;
constexpr int kScanBackward = 179;

// True when the child, asked about key (its scan code, in the first
// parameter), answers MSG_GETDLGCODE with DLGCODE_TYPING or DLGCODE_ACTIVE:
// that key-down is then left to it.
bool KeysBelongToChild(HWND child, WPARAM key);
// -1 backward (up, left; 179 with dialogKeys), 1 forward (down, right; 178
// with dialogKeys), 0 for other keys.
int ArrowDirection(int key, bool dialogKeys);
// The arrow-key move: the next group item of parent becomes the focus
// child, unless the focus child is missing or static or nothing else can
// take the focus; with focusRedraw an edit about to take it is told first.
void MoveDialogFocus(HWND parent, bool backward, bool focusRedraw);
// MSG_SETDEFPUSHBUTTON: the previous default push button (0 when none), or
// -1 when the child of that id is not a push button.
LRESULT SetDefPushButton(HWND parent, WPARAM id);
