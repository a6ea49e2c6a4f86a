// The control-class registry: names, errors, look-up without regard to case,
// the mask of ControlClassDataOp, use counts and the desktop requests.
#include "control_class.h"

#include <gtest/gtest.h>

#include <cstring>

#include "cursor.h"
#include "element_colors.h"
#include "support/gui_window_support.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// Adds nothing of its own; it gives the tests a procedure address they can recognise.
LRESULT NullProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultControlProc(hwnd, message, wParam, lParam);
}

// Sets only the name and the procedure. The zero after the name is the mask, which matters to
// ControlClassDataOp.
WindowClassInfo Named(const char* name) { return WindowClassInfo{name, 0, 0, 0, 0, 0, NullProc, 0}; }

// The registry alone: no GUI, so each test starts from an empty registry.
class RegistryTest : public ::testing::Test {
protected:
    // The registry is shared by the whole process, so it is emptied before the test as well as
    // after, in case an earlier suite left classes in it.
    void SetUp() override { TerminateControlClasses(); }
    void TearDown() override { TerminateControlClasses(); }
};

TEST_F(RegistryTest, NamesAreCheckedInOrder) {
    // The rows run in order against one registry, and the order matters: the second is a duplicate
    // only because the first was added. A result of -8 covers bad and duplicate names alike, while
    // -9 is kept for names that are too long.
    struct Case {
        const char* name;
        int result;
    } cases[] = {
        {"static", 0},
        {"static", -8},            // duplicate
        {"Static", -8},            // the first letter is stored upper case
        {"9lives", -8},            // not a letter
        {"_under", -8},            // not a letter
        {"", -8},                  // no first letter
        {"abcdefghijklmno", 0},    // 15 characters
        {"abcdefghijklmnop", -9},  // 16
        {"7abcdefghijklmnopq", -8},  // the letter test comes first
    };
    for (const Case& c : cases) {
        WindowClassInfo info = Named(c.name);
        EXPECT_EQ(AddNewControlClass(&info), c.result) << c.name;
    }
    WindowClassInfo none = Named(nullptr);
    EXPECT_EQ(AddNewControlClass(&none), -8);
    EXPECT_EQ(AddNewControlClass(nullptr), -8);
    // Registered as "static", the name is kept as "Static", yet it is found in any case.
    EXPECT_STREQ(GetControlClassInfo("STATIC")->name, "Static");
    EXPECT_NE(GetControlClassInfo("abcdefghijklmno"), nullptr);
}

// Registration compares names exactly once the first letter is raised. "static" becomes "Static"
// and "sTATIC" becomes "STATIC", so both are accepted. Look-up ignores case, so either name
// matches both entries and the one registered first wins.
TEST_F(RegistryTest, LaterLettersMakeAnotherClassButLookUpFindsTheFirst) {
    WindowClassInfo a = Named("static");
    a.iBkColor = 1;
    WindowClassInfo b = Named("sTATIC");
    b.iBkColor = 2;
    ASSERT_EQ(AddNewControlClass(&a), 0);
    ASSERT_EQ(AddNewControlClass(&b), 0);
    for (const char* key : {"static", "STATIC", "sTATIC", "StAtIc"}) {
        ASSERT_NE(GetControlClassInfo(key), nullptr) << key;
        EXPECT_EQ(GetControlClassInfo(key)->iBkColor, 1u) << key;
    }
    // Removal compares exactly (after the first letter): "StAtic" names
    // neither; "sTATIC" is the second, which goes while the first stays.
    EXPECT_EQ(DeleteControlClass("StAtic"), -8);
    EXPECT_EQ(DeleteControlClass("sTATIC"), 0);
    // The key spells the removed class exactly, but ignoring case it still matches the first one,
    // whose colour is 1.
    EXPECT_EQ(GetControlClassInfo("STATIC")->iBkColor, 1u);
    EXPECT_EQ(DeleteControlClass("static"), 0);
    EXPECT_EQ(GetControlClassInfo("static"), nullptr);
    EXPECT_EQ(DeleteControlClass("static"), -8);
    EXPECT_EQ(DeleteControlClass(nullptr), -8);
    EXPECT_EQ(DeleteControlClass("1x"), -8);
}

TEST_F(RegistryTest, LookUpIgnoresCaseAndRefusesBadNames) {
    WindowClassInfo lv = Named("ListView");
    ASSERT_EQ(AddNewControlClass(&lv), 0);
    for (const char* key : {"ListView", "listview", "LISTVIEW", "lIsTvIeW"})
        EXPECT_NE(GetControlClassInfo(key), nullptr) << key;
    EXPECT_EQ(GetControlClassInfo(nullptr), nullptr);
    EXPECT_EQ(GetControlClassInfo("_listview"), nullptr);
    // A key must match the whole name; the beginning of one is not enough.
    EXPECT_EQ(GetControlClassInfo("list"), nullptr);
    // Look-up cuts the key to 15 characters, as registration keeps them.
    WindowClassInfo longest = Named("abcdefghijklmno");
    ASSERT_EQ(AddNewControlClass(&longest), 0);
    EXPECT_NE(GetControlClassInfo("ABCDEFGHIJKLMNOxyz"), nullptr);
}

// Look-ups of one name buffer as its text and the registry change: each
// answer is the registry's as it stands, never a class that went.
TEST_F(RegistryTest, LookUpFollowsTheNameAndTheRegistryAsTheyChange) {
    // The same buffer is passed throughout, so its address stays the same while its text changes.
    // An answer remembered by address alone would be wrong from the next look-up on.
    char name[16] = "gauge";
    WindowClassInfo gauge = Named("gauge");
    gauge.iBkColor = 1;
    ASSERT_EQ(AddNewControlClass(&gauge), 0);
    ASSERT_NE(GetControlClassInfo(name), nullptr);
    EXPECT_EQ(GetControlClassInfo(name)->iBkColor, 1u);
    std::strcpy(name, "meter");
    // "meter" is not registered yet, so the class found for the old text must not come back. The
    // miss must not stick either, as the name is added just below.
    EXPECT_EQ(GetControlClassInfo(name), nullptr);
    WindowClassInfo meter = Named("meter");
    meter.iBkColor = 2;
    ASSERT_EQ(AddNewControlClass(&meter), 0);
    EXPECT_EQ(GetControlClassInfo(name)->iBkColor, 2u);
    std::strcpy(name, "GAUGE");
    // The text differs from the registered "gauge" in case only, so this is the first class again.
    EXPECT_EQ(GetControlClassInfo(name)->iBkColor, 1u);
    ASSERT_EQ(DeleteControlClass("gauge"), 0);
    // Neither the buffer nor its text changed here, only the registry, so a remembered answer has
    // to be dropped on removal too.
    EXPECT_EQ(GetControlClassInfo(name), nullptr);
    gauge.iBkColor = 3;
    ASSERT_EQ(AddNewControlClass(&gauge), 0);
    // Colour 3 shows that this is the new entry and not the removed one, which had 1.
    EXPECT_EQ(GetControlClassInfo(name)->iBkColor, 3u);
    EXPECT_EQ(GetControlClassInfo("Meter")->iBkColor, 2u);
}

// Every field gets a value of its own, so a field copied against the mask shows up as a wrong
// number. Operation 1 reads from the class into the caller's record and 2 writes the record into
// the class.
TEST_F(RegistryTest, DataOpCopiesOnlyTheMaskedFields) {
    WindowClassInfo info{"trackbar", 0, 0x11, 0x22, 7, 0x333, NullProc, 44};
    ASSERT_EQ(AddNewControlClass(&info), 0);

    WindowClassInfo read{"TRACKBAR", CLASS_MASK_STYLE, 1, 2, 3, 4, nullptr, 5};
    EXPECT_EQ(ControlClassDataOp(&read, 1), 0);
    // One mask bit covers both style words; the fields after them keep the 3, 4, null and 5 they
    // were given.
    EXPECT_EQ(read.dwStyle, 0x11u);
    EXPECT_EQ(read.dwExStyle, 0x22u);
    EXPECT_EQ(read.hCursor, 3u);
    EXPECT_EQ(read.iBkColor, 4u);
    EXPECT_EQ(read.WinProc, nullptr);
    EXPECT_EQ(read.dwAddData, 5u);

    // The nines sit in the fields outside the mask, so a 9 found in the class afterwards would
    // mean that too much was written.
    WindowClassInfo write{"trackbar", CLASS_MASK_CURSOR | CLASS_MASK_ADDDATA | CLASS_MASK_PROC, 9, 9, 8, 9,
                          nullptr, 66};
    EXPECT_EQ(ControlClassDataOp(&write, 2), 0);
    const ControlClassInfo* c = GetControlClassInfo("trackbar");
    EXPECT_EQ(c->dwStyle, 0x11u);
    EXPECT_EQ(c->iBkColor, 0x333u);
    EXPECT_EQ(c->hCursor, 8u);
    // A null procedure is stored as given: the mask alone decides, not the value.
    EXPECT_EQ(c->ControlProc, nullptr);
    EXPECT_EQ(c->dwAddData, 66u);

    WindowClassInfo missing{"nosuch", CLASS_MASK_STYLE, 0, 0, 0, 0, nullptr, 0};
    EXPECT_EQ(ControlClassDataOp(&missing, 1), -8);
    EXPECT_EQ(ControlClassDataOp(nullptr, 1), -8);
}

// Classes whose names share a first letter hang on one chain, linked by next in the order they
// were registered. That order decides which class a look-up finds when several names differ only
// in case.
TEST_F(RegistryTest, BucketsKeepRegistrationOrderAcrossLetters) {
    const char* names[] = {"alpha", "Apple", "avocado", "zulu", "Zebra"};
    for (const char* n : names) {
        WindowClassInfo info = Named(n);
        ASSERT_EQ(AddNewControlClass(&info), 0) << n;
    }
    const ControlClassInfo* a = GetControlClassInfo("alpha");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->next, nullptr);
    EXPECT_STREQ(a->next->name, "Apple");
    ASSERT_NE(a->next->next, nullptr);
    EXPECT_STREQ(a->next->next->name, "Avocado");
    // Removing the middle one keeps the chain.
    EXPECT_EQ(DeleteControlClass("Apple"), 0);
    // Alpha now links straight to Avocado, so unlinking a middle entry loses none of those behind
    // it.
    EXPECT_STREQ(GetControlClassInfo("alpha")->next->name, "Avocado");
    // Zebra was added after Zulu, so the look-up has to walk past the first entry of its chain.
    EXPECT_STREQ(GetControlClassInfo("ZEBRA")->name, "Zebra");
}

// Through the desktop, with controls linked under a main window.
class ClassRequestTest : public GuiSuiteTest {};

// A class counts the controls made from it and can be removed only at zero. Otherwise a live
// control would be left with a class that is gone.
TEST_F(ClassRequestTest, ClassInUseCannotBeRemoved) {
    WindowClassInfo info{"gadget", 0, 0x1, 0, 0, 0x123, NullProc, 0};
    ASSERT_TRUE(RegisterWindowClass(&info));
    // The wrapper turns the registry's -8 for a duplicate into false.
    EXPECT_FALSE(RegisterWindowClass(&info));
    HWND w = NewPlainWindow("classes", Rect{0, 0, 100, 100});
    ASSERT_NE(w, HWND_INVALID);
    HWND c = mg_CreateWindowEx("GADGET", "x", 0x2, 0, 1, 0, 0, 10, 10, w, 0);
    ASSERT_TRUE(IsControl(c));
    // A control's style joins the class's 0x1 with the 0x2 asked for at creation, and STYLE_CHILD
    // is added though neither names it.
    EXPECT_EQ(GetWindowStyle(c), 0x1u | 0x2u | STYLE_CHILD);
    EXPECT_EQ(GetControlClassInfo("gadget")->nUseCount, 1);
    EXPECT_FALSE(UnregisterWindowClass("gadget"));
    EXPECT_NE(GetControlClassInfo("gadget"), nullptr);
    // Destroying the control gives back its use of the class, which is what lets the removal below
    // succeed.
    EXPECT_EQ(mg_DestroyWindow(c), 1);
    EXPECT_EQ(GetControlClassInfo("gadget")->nUseCount, 0);
    EXPECT_TRUE(UnregisterWindowClass("gadget"));
    // With the class gone, creation fails with HWND_INVALID, not 0.
    EXPECT_EQ(mg_CreateWindowEx("gadget", "x", 0, 0, 1, 0, 0, 10, 10, w, 0), HWND_INVALID);
    DestroyAndCleanUp(w);
}

// The desktop requests pass on the registry's own codes, 0 and -8, where the wrapper functions
// answer only true or false.
TEST_F(ClassRequestTest, RequestsAnswerWithTheOperationsResults) {
    WindowClassInfo info{"widget", 0, 0, 0, 0, 0, NullProc, 0};
    EXPECT_EQ(mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_REGISTER_CLASS, 0, reinterpret_cast<LPARAM>(&info)),
              0);
    EXPECT_EQ(mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_REGISTER_CLASS, 0, reinterpret_cast<LPARAM>(&info)),
              -8);
    // The answer is the address of the registry's entry itself, not a copy, so it holds only as
    // long as the class stays registered.
    EXPECT_EQ(mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_GET_CONTROL_CLASS, 0,
                             reinterpret_cast<LPARAM>("WIDGET")),
              reinterpret_cast<LRESULT>(GetControlClassInfo("widget")));
    WindowClassInfo read{"widget", CLASS_MASK_PROC, 0, 0, 0, 0, nullptr, 0};
    // wParam picks the operation, here 1 for reading, and the mask inside the record picks the
    // fields.
    EXPECT_EQ(mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_CLASS_INFO, 1, reinterpret_cast<LPARAM>(&read)), 0);
    EXPECT_EQ(read.WinProc, NullProc);
    EXPECT_EQ(mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_UNREGISTER_CLASS, 0,
                             reinterpret_cast<LPARAM>("widget")),
              0);
    // A class that is not there answers 0, a null pointer to the caller, and not the -8 of the
    // other requests.
    EXPECT_EQ(mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_GET_CONTROL_CLASS, 0,
                             reinterpret_cast<LPARAM>("widget")),
              0);
    EXPECT_FALSE(UnregisterWindowClass(nullptr));
    EXPECT_FALSE(GetWindowClassInfo(nullptr));
}

TEST_F(ClassRequestTest, StartUpRegistersTheToolkitClasses) {
    for (const char* name : {"static", "progressbar", "segrate"}) {
        const ControlClassInfo* c = GetControlClassInfo(name);
        ASSERT_NE(c, nullptr) << name;
        // The toolkit's classes share the system cursor 0 and the normal control background, and
        // bring no style bits of their own. A control of such a class therefore has only the
        // styles given at its creation and those the toolkit adds.
        EXPECT_EQ(c->hCursor, GetSystemCursor(0)) << name;
        EXPECT_EQ(c->iBkColor, WinElementColors[WEC_BKC_CONTROL_NORMAL]) << name;
        EXPECT_EQ(c->dwStyle, 0u) << name;
        EXPECT_EQ(c->dwExStyle, 0u) << name;
        EXPECT_EQ(c->dwAddData, 0u) << name;
    }
    // InitControlClasses starts over from an empty registry.
    WindowClassInfo extra = Named("extra");
    // Added straight to the registry without the desktop, just to have something that the restart
    // must remove.
    ASSERT_EQ(AddNewControlClass(&extra), 0);
    // The restart drops every class the process has added, not only "extra", so later code that
    // needs one must register it again.
    EXPECT_EQ(InitControlClasses(), 1);
    EXPECT_EQ(GetControlClassInfo("extra"), nullptr);
    EXPECT_NE(GetControlClassInfo("Static"), nullptr);
}

// The new word replaces the old one and is not merged with it: the window starts with
// EXSTYLE_TOPMOST and ends with exactly 0x20.
TEST_F(ClassRequestTest, SetWindowExStyleReplacesTheWordOfWindowsOnly) {
    HWND w = NewPlainWindow("exstyle", Rect{0, 0, 50, 50}, STYLE_VISIBLE, EXSTYLE_TOPMOST);
    ASSERT_NE(w, HWND_INVALID);
    EXPECT_TRUE(SetWindowExStyle(w, 0x20));
    EXPECT_EQ(GetWindowExStyle(w), 0x20u);
    // The desktop has a valid handle but is refused just like 0 and HWND_INVALID.
    EXPECT_FALSE(SetWindowExStyle(__mg_hwnd_desktop, 0x20));
    EXPECT_FALSE(SetWindowExStyle(0, 0x20));
    EXPECT_FALSE(SetWindowExStyle(HWND_INVALID, 0x20));
    DestroyAndCleanUp(w);
}

}  // namespace
