// Accelerator tables: keys (with a modifier combination) of one window mapped
// to command messages for that window. A message loop that owns a table
// passes each key message to mg_TranslateAccelerator.
#pragma once

#include <cstdint>

#include "message.h"
#include "mg_types.h"

typedef uintptr_t HACCEL;

#define ACCEL_MARKER 3
// Key codes: a key-down's scan code with this bit, or a character's low byte.
#define ACCEL_KEYDOWN_BIT 0x100

// Errors (negative results).
#define ACCEL_ERR_NOTTABLE -3
#define ACCEL_ERR_NOMEM -7
#define ACCEL_ERR_PRESENT -12
#define ACCEL_ERR_NONE -13        // no such entry, or not a key message
#define ACCEL_ERR_OTHERWINDOW -14

struct AccelItem {
    int32_t key;
    // Three 2-bit groups of the key state (bits 0-1, 2-3, 4-5): a group of 3
    // matches either key of the group; 0, 1 or 2 must equal the state's bits.
    uint32_t mask;
    WPARAM wParam;  // of the command
    LPARAM lParam;
    AccelItem* next;
};

struct AccelTable {
    uint16_t marker;  // ACCEL_MARKER while valid
    HWND hwnd;
    AccelItem* first;
};

int InitAcceleratorHeaps(void);  // always 1
void TerminateAcceleratorHeaps(void);

HACCEL mg_CreateAcceleratorTable(HWND hwnd);  // 0 when no record can be had
int mg_DestroyAcceleratorTable(HACCEL table);
// Adds at the head: 0, -3, -12 (an entry with that key already matches the
// mask taken as a key state), -7.
int AddAccelerators(HACCEL table, int key, uint32_t mask, WPARAM wParam, LPARAM lParam);
// Removes the first entry with that key that matches the mask taken as a
// key state: 0, -3, -13.
int DeleteAccelerators(HACCEL table, int key, uint32_t mask);
// A new table for the same window; its entries in reverse order; 0 on failure.
HACCEL mg_CopyAcceleratorTable(HACCEL table);
// Key-down (21) and menu key-down (24) messages, and characters (22, 25):
// the matching entry's command is notified to the window (MSG_COMMAND, or
// MSG_SYSCOMMAND for 24 and 25); the notification's result, -14 for a
// message to another window, -13 for no match or another message.
int mg_TranslateAccelerator(HACCEL table, const MessageRecord* msg);
// Whether a key state matches a modifier mask.
bool AccelModifiersMatch(uint32_t mask, uint32_t state);
