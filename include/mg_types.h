// Basic types shared by the toolkit's public interface and the platform layer.
// Handles are the addresses of their records, so every handle and message
// parameter is pointer-sized.
#pragma once

#include <cstddef>
#include <cstdint>

typedef uintptr_t HWND;
typedef uintptr_t HDC;
typedef uintptr_t HMENU;
typedef uintptr_t HICON;
typedef uintptr_t HCURSOR;

typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;

typedef int BOOL;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef unsigned int UINT;
// An additional data word: controls keep pointers to their records in it.
typedef uintptr_t DWORD_PTR;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Every window procedure: (window, message, first parameter, second parameter).
typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
