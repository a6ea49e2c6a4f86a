// Messages and message queues. Every GUI thread owns one queue; messages are
// posted into its ring, queued as notifications, sent synchronously (a direct
// call on the owning thread, otherwise a queued record the sender waits on),
// or made from state bits (quit, paint, timers). Message numbers are in
// message_numbers.h.
#pragma once

#include "message_numbers.h"
#include "mg_types.h"

#ifndef HWND_INVALID
#define HWND_INVALID (static_cast<HWND>(-1))  // the no-window value
#endif

struct SyncMessageRecord;

// One message, as queues hold it and as PeekMessageEx hands it out.
struct MessageRecord {
    HWND hwnd;  // HWND_INVALID: thrown away
    const char* caption;  // the target's caption when queued; informational
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;  // tick count when an input event was queued, else 0
    SyncMessageRecord* sync;  // set when the message is a synchronous send
};

#define PM_NOREMOVE 0
#define PM_REMOVE 1

// Takes the next message of the calling thread's queue in priority order:
// synchronous sends, notifications, posted messages, paint, timers. The
// filter (lowest, highest) takes all when both are 0 or less. 1 when a
// message was taken; 0 for MSG_QUIT or when nothing was found without waiting.
int PeekMessageEx(MessageRecord* msg, HWND hwnd, int lowest, int highest, BOOL wait, UINT remove);
int mg_GetMessage(MessageRecord* msg, HWND hwnd);
int mg_PeekMessage(MessageRecord* msg, HWND hwnd, int lowest, int highest, UINT remove);
// Waits until the window's queue holds something; 0 for a bad record or window.
int mg_WaitMessage(MessageRecord* msg, HWND hwnd);
// A null window asks about the calling thread's queue.
int HavePendingMessage(HWND hwnd);
// Looks only at the head of the posted ring.
int PeekPostMessage(MessageRecord* msg, HWND hwnd, int lowest, int highest, UINT remove);

// 0, -1 bad window or no queue, -2 the ring is full. MSG_PAINT only sets the paint bit.
int mg_PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// 0, -1 bad window or no queue, -7 no notification node.
int mg_SendNotifyMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The procedure's result; -1 for a bad window, one without procedure or a
// queue that is gone; -2 when the message was thrown away or refused.
LRESULT mg_SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
int mg_PostQuitMessage(HWND hwnd);
LRESULT mg_DispatchMessage(const MessageRecord* msg);
// Marks every queued message for the main window and its windows as thrown
// away (releasing waiting senders with -2); the number marked, -1 for a bad window.
int ThrowAwayMessages(HWND mainWindow);
// Has the desktop post the message to every main window; the count.
int BroadcastMessage(UINT message, WPARAM wParam, LPARAM lParam);
