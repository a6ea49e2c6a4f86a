// The "scrollwnd" control: a scrolled window whose content is an inner
// "container" that holds the application's controls, gives them the dialog
// keys, and passes their commands to the page holding the scroll window.
#pragma once

#include <cstdint>

#include "dialog.h"
#include "mg_types.h"
#include "scrolled_window.h"

// Styles of "scrollwnd" beyond the scrolled-window ones.
#define SCROLLWND_FOCUSFOLLOW 0x8000u  // Up/Down move the focus; no frame

#define SCROLLWND_ADDCTRLS 0xF303      // count, CtrlTemplate array
#define SCROLLWND_GETCTRL 0xF308       // id: the container's control
#define SCROLLWND_RESETCONTENT 0xF309  // destroy the controls, reset the content
#define SCROLLWND_SETCALLBACK 0xF329   // -, procedure of the container
#define SCROLLWND_GETFOCUS 0xF32A      // the container's focus child

#define MSG_INITCONTAINER 300      // to the new container: 0, the create info's parameter
#define MSG_CONTAINER_COMMAND 301  // to the scroll window's parent: MSG_COMMAND's parameters

#define CONTAINER_FOCUSED 0x10u

struct ContainerData {
    HWND owner;      // the scroll window; HWND_INVALID when not a window
    uint32_t flags;  // CONTAINER_FOCUSED
};

struct ScrollWndData {
    ScrollData scrdata;  // first, for DefaultScrolledProc
    HWND hContainer;     // HWND_INVALID when its creation failed
    ContainerData* container;
};

// Optional additional data of a "scrollwnd" at creation.
struct ScrollWndCreateInfo {
    WNDPROC proc;  // non-null: the container's procedure
    int32_t count;
    CtrlTemplate* controls;  // positions in content coordinates
    DWORD_PTR param;         // MSG_INITCONTAINER's second parameter
};

// The dialog-code word every scroll window answers (Enter toggles
// DLGCODE_ACTIVE, Esc clears it); 0x11 at start.
extern DWORD g_ScrollWndDlgCode;

LRESULT DefaultContainerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ScrollWndCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void ScrollWndMoveContent(HWND hwnd, ScrollData* data, int flag);
BOOL RegisterContainerControl(void);
// "container", then "scrollwnd" when that succeeded: 1 when both are registered.
BOOL RegisterScrollWndControl(void);
