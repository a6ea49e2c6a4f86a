// The message numbers shared by every window of the toolkit. Control-class
// messages (0xF000 and up) and notification codes belong to each control
// class. Numbers below 0xF000 not listed here carry no meaning.
#pragma once

// ---- mouse in the client area (1..12); lParam y << 16 | x, wParam shift status
#define MSG_LBUTTONDOWN 1
#define MSG_FIRSTMOUSEMSG MSG_LBUTTONDOWN
#define MSG_LBUTTONUP 2
#define MSG_LBUTTONDBLCLK 3
#define MSG_MOUSEMOVE 4
#define MSG_RBUTTONDOWN 5
#define MSG_RBUTTONUP 6
#define MSG_RBUTTONDBLCLK 7
#define MSG_WHEELBACK 8
#define MSG_WHEELFORWARD 9
#define MSG_MBUTTONDOWN 10
#define MSG_MBUTTONUP 11
#define MSG_MBUTTONDBLCLK 12

// ---- mouse on the non-client area (13..20); wParam the hit-test code
#define MSG_NCLBUTTONDOWN 13
#define MSG_NCLBUTTONUP 14
#define MSG_NCLBUTTONDBLCLK 15
#define MSG_NCMOUSEMOVE 16
#define MSG_LASTMOUSEMSG 20

// ---- keys (21..31); wParam scan code, lParam shift status
#define MSG_KEYDOWN 21
#define MSG_FIRSTKEYMSG MSG_KEYDOWN
#define MSG_KEYCHAR 22
#define MSG_INPUTCHAR MSG_KEYCHAR  // one whole character, from the keys or the soft keyboard
#define MSG_KEYUP 23
#define MSG_MENUKEYDOWN 24
#define MSG_SYSKEYDOWN MSG_MENUKEYDOWN  // the system-key path's key
#define MSG_SYSCHAR 25                  // a character typed with Alt held
#define MSG_MENUKEYUP 26
#define MSG_CHAR 27
#define MSG_KEYLONGPRESS 28
#define MSG_KEYREPEAT 29
#define MSG_LASTKEYMSG 31

// ---- window state (32..95)
#define MSG_SETCURSOR 32
#define MSG_HITTEST 33
#define MSG_SIZECHANGED 34
#define MSG_GETWINDOWRECT 35
#define MSG_GETCLIENTRECT 36
#define MSG_SIZECHANGING 37
#define MSG_ADJUSTCLIENTRECT 38
#define MSG_CALCCLIENTRECT MSG_ADJUSTCLIENTRECT  // as the controls hear it
#define MSG_CLIENTSIZECHANGED 39
#define MSG_IMETARGET 40
#define MSG_OPENIME MSG_IMETARGET  // an edit asks for the soft keyboard
#define MSG_DESKTOP_REDRAW_TOP 41
#define MSG_SETFOCUS 48
#define MSG_KILLFOCUS 49
#define MSG_ACTIVATECHILD 50
#define MSG_ACTIVE 51
#define MSG_POPUPHIDDEN 52  // to the parent of the pop-up child the desktop hid
#define MSG_POWERKEY 53
#define MSG_SHUTDOWN_QUERY MSG_POWERKEY  // as the activation sheets hear it
#define MSG_PREVREFRESH 54
#define MSG_INITMENUPOPUP 64  // to a menu's owner before its first popup opens
#define MSG_ACTIVEMENU 65
#define MSG_HSCROLL 66
#define MSG_VSCROLL 67
#define MSG_NCSETCURSOR 68
#define MSG_SCROLL_STEP 69
#define MSG_SMOOTHSCROLL MSG_SCROLL_STEP  // as the lists hear it
#define MSG_MOUSELEAVE 80
// As the controls hear it: first parameter 1 to the control the mouse
// enters, 0 to the one it leaves.
#define MSG_MOUSEMOVEIN MSG_MOUSELEAVE
// As the application's pages hear it.
#define MSG_MOUSEINOUT MSG_MOUSELEAVE
#define MSG_MOVEWINDOW 81

// ---- creation, destruction, closing, caption buttons (96..159)
#define MSG_CREATE 96
#define MSG_PRECREATE 97
#define MSG_DESTROY 100
#define MSG_CLOSE 102
#define MSG_CAPBUTTON1 104
#define MSG_CAPBUTTON2 105

// ---- showing and painting (160..207)
#define MSG_SHOWWINDOW 160
#define MSG_ERASEBKGND 176
#define MSG_PAINT 177
#define MSG_DESKTOP_REFRESH_RECT MSG_PAINT  // as the desktop reads it
#define MSG_NCPAINT 178
#define MSG_NCACTIVATE 179
#define MSG_REDRAWFRAME 180
#define MSG_PREVVIDEOCHANGED 183

// ---- desktop housekeeping (208..239); 225..233 carry raw mouse message n as 224 + n
#define MSG_DESKTOP_CREATE 208
#define MSG_DESKTOP_CLOSE 210
#define MSG_DESKTOP_RESET_SYSTEXT 211
#define MSG_DESKTOP_ERASE 223
#define MSG_RAWMOUSE_BASE 224

// ---- desktop requests about main windows (240..271)
#define MSG_DESKTOP_ADD_MAINWIN 240
#define MSG_DESKTOP_REMOVE_MAINWIN 241
#define MSG_DESKTOP_RAISE 242
#define MSG_DESKTOP_SET_ACTIVE 243
#define MSG_DESKTOP_GET_ACTIVE 244
#define MSG_DESKTOP_SHOW_MAINWIN 245
#define MSG_DESKTOP_HIDE_MAINWIN 246
#define MSG_DESKTOP_MOVE_WINDOW 247
#define MSG_DESKTOP_SET_CAPTURE 248
#define MSG_DESKTOP_GET_CAPTURE 249
#define MSG_DESKTOP_END_POPUPMENU 250
#define MSG_DESKTOP_CLOSEMENU MSG_DESKTOP_END_POPUPMENU  // the menus' name of it
#define MSG_DESKTOP_OPEN_POPUPMENU 251
#define MSG_DESKTOP_TRACKMENU MSG_DESKTOP_OPEN_POPUPMENU  // the menus' name of it
#define MSG_DESKTOP_CLOSE_MENUS 252
#define MSG_DESKTOP_ENDTRACKMENU MSG_DESKTOP_CLOSE_MENUS  // the menus' name of it
#define MSG_DESKTOP_SCROLL_WINDOW 253
#define MSG_DESKTOP_SET_CARETWIN 254
#define MSG_DESKTOP_CLEAR_CARETWIN 255
#define MSG_DESKTOP_ENABLE_WINDOW 256
#define MSG_DESKTOP_IS_ENABLED 257
#define MSG_DESKTOP_SET_CURSOR 258
#define MSG_DESKTOP_GET_NEXT_MAINWIN 259
#define MSG_DESKTOP_ADD_MIRRORWIN 260
#define MSG_DESKTOP_SHOW_DROPDOWN 266
#define MSG_DESKTOP_HIDE_DROPDOWN 267
#define MSG_DESKTOP_BEGIN_DRAGFRAME 268
#define MSG_DESKTOP_CANCEL_DRAGFRAME 269

// ---- commands, dialogs, pages, text and fonts (288..319)
#define MSG_COMMAND 288  // wParam id | code << 16, lParam the control
#define MSG_SYSCOMMAND 289
#define MSG_GETDLGCODE 290
#define MSG_INITDIALOG 291
#define MSG_GETDEFPUSHBUTTON 294  // answer: the default push button's id, 0 when none
#define MSG_SETDEFPUSHBUTTON 295  // first parameter an id; answer: the previous default push button
#define MSG_ISDIALOG 296
#define MSG_INITPAGE 297
#define MSG_SHOWPAGE 298
#define MSG_PAGE_COMMAND 299
#define MSG_FREEZECTRL 302  // wParam non-zero: an item view stops redrawing while it fills
#define MSG_SETDLGCODE 303  // wParam the new dialog code of a control
#define MSG_FONTCHANGING 304
#define MSG_FONTCHANGED 305
#define MSG_GETTEXTLENGTH 306
#define MSG_GETTEXT 307
#define MSG_SETTEXT 308
#define MSG_ENABLE 309
#define MSG_SETBKCOLOR 310  // lParam the new background pixel

// ---- quit, timers, auto-repeat, input method, classes, hooks (320..383)
#define MSG_QUIT 320
#define MSG_AUTOREPEAT 322
#define MSG_INPUTEVENT 323
#define MSG_TIMER 324  // wParam the timer id
#define MSG_CARETBLINK 325
#define MSG_DESKTOP_CLOSE_ALL 330
#define MSG_WANTIME 336
#define MSG_IME_QUERYINPUT MSG_WANTIME  // as the soft keyboard's target hears it
#define MSG_DESKTOP_REGISTER_IMEWIN 337
#define MSG_DESKTOP_UNREGISTER_IMEWIN 338
#define MSG_IME_SHOW 339
#define MSG_IME_CLOSE 340
#define MSG_IME_SETMODE 342
#define MSG_DESKTOP_SET_IME_STATUS MSG_IME_SETMODE  // as the desktop reads it
#define MSG_DESKTOP_IME_STATUS 343
#define MSG_IME_OPEN 344
#define MSG_IME_SETTARGET MSG_IME_OPEN  // as the soft keyboard reads it
#define MSG_IME_GETTARGET 345
#define MSG_DESKTOP_SET_IME_INFO 348
#define MSG_IME_TARGETINFO MSG_DESKTOP_SET_IME_INFO  // posted to the soft keyboard
#define MSG_DESKTOP_GET_IME_INFO 349
#define MSG_IME_GETTARGETINFO MSG_DESKTOP_GET_IME_INFO
#define MSG_MENUCLOSED 361
#define MSG_DESKTOP_BROADCAST 374
#define MSG_DESKTOP_ADD_CONTROL_CLASS 375
#define MSG_DESKTOP_DELETE_CONTROL_CLASS 376
#define MSG_DESKTOP_ADD_CONTROL 377
#define MSG_DESKTOP_REMOVE_CONTROL 378
#define MSG_DESKTOP_GET_CONTROL_CLASS 379
#define MSG_DESKTOP_CONTROL_CLASS_OP 380
// The class registry's names of 375, 376 and 380.
#define MSG_DESKTOP_REGISTER_CLASS MSG_DESKTOP_ADD_CONTROL_CLASS
#define MSG_DESKTOP_UNREGISTER_CLASS MSG_DESKTOP_DELETE_CONTROL_CLASS
#define MSG_DESKTOP_CLASS_INFO MSG_DESKTOP_CONTROL_CLASS_OP
#define MSG_DESKTOP_SET_KEYHOOK 381
#define MSG_DESKTOP_SET_MOUSEHOOK 382

// ---- the pop-up windows (400..419)
#define MSG_BUBBLETIP_SHOW 400
#define MSG_BUBBLETIP_HIDE 401
#define MSG_DESKTOP_REGISTER_BUBBLETIP 402
#define MSG_DESKTOP_UNREGISTER_BUBBLETIP 403
// The Bubble Tip window's names of 402 and 403.
#define MSG_DESKTOP_REGISTER_TIPWIN MSG_DESKTOP_REGISTER_BUBBLETIP
#define MSG_DESKTOP_UNREGISTER_TIPWIN MSG_DESKTOP_UNREGISTER_BUBBLETIP
#define MSG_TIP_QUERY 404    // lParam the pointer, y << 16 | x; > 0: the control has a tip
#define MSG_TIP_GETTEXT 405  // wParam a TipTextRequest (bubble_tip.h); the bytes copied
#define MSG_FOCUSREDRAW 406  // wParam 1 focus gained, 0 lost: redraw the focus look
#define MSG_BUBBLETIP_GETANCHOR 407
#define MSG_DESKTOP_REGISTER_THIRDWIN 410
#define MSG_DESKTOP_UNREGISTER_THIRDWIN 411
#define MSG_CLIPBOX_SHOW 416
#define MSG_CLIPBOX_HIDE 417
#define MSG_DESKTOP_REGISTER_CLIPBOX 418
#define MSG_DESKTOP_UNREGISTER_CLIPBOX 419

// Control-class messages start here.
#define MSG_FIRSTCONTROLMSG 0xF000
