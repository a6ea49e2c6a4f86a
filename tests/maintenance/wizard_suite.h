// The set-up wizard's tests: the wizard opened as start-up opens it, its
// pages reached through its container, their buttons pressed and the boxes
// they show answered.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/kit/output_context.h"
#include "app/maintenance/setup_wizard.h"
#include "app_support/frame_gui_support.h"
#include "backend/device_ability.h"
#include "button.h"
#include "combobox.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "outputs.h"
#include "property_sheet.h"
#include "window.h"
#include "window_attributes.h"

class WizardTest : public FrameGuiSuite {
protected:
    // The wizard leaves the date format and the display copy as the device
    // stores them: the next test finds them as they were.
    void SetUp() override {
        FrameGuiSuite::SetUp();
        dateFormat_ = g_date_format;
        vout_ = g_vout_cfg;
    }
    void TearDown() override {
        if (saved_) *g_device_ability = *saved_;
        g_date_format = dateFormat_;
        g_vout_cfg = vout_;
        FrameGuiSuite::TearDown();
    }
    // The device changed for one test, given back after it.
    DeviceAbility& Device() {
        if (!saved_) saved_ = std::make_unique<DeviceAbility>(*g_device_ability);
        return *g_device_ability;
    }
    void AllowPlatform(uint32_t bits = 0x3400) { Device().net_flags |= bits; }
    uint8_t dateFormat_ = 0;
    VoutCfg vout_{};

    // Opens the wizard and runs check inside it; ends it when check left it
    // open. The wizard's end code.
    static int Run(std::function<void(HWND wizard)> check) {
        Inside([check] {
            const HWND wizard = g_wizard_hwnd;
            check(wizard);
            if (mg_IsWindow(wizard)) EndSheet(wizard, 99);
        });
        return gui_wizard_open(Owner());
    }
    static HWND Container(HWND wizard) { return mg_GetDlgItem(wizard, WIZARD_PAGES); }
    static int ActiveStep(HWND wizard) {
        return static_cast<int>(mg_SendMessage(Container(wizard), PROPSHEET_GETACTIVEINDEX, 0, 0));
    }
    static HWND Page(HWND wizard, int step) {
        return static_cast<HWND>(mg_SendMessage(Container(wizard), PROPSHEET_GETPAGE, static_cast<WPARAM>(step), 0));
    }
    // Shows step and its page.
    static HWND Show(HWND wizard, int step) {
        gui_wizard_step(step);
        Pump();
        return Page(wizard, step);
    }
    static void Command(HWND window, int id, int code = 0) {
        mg_SendMessage(window, MSG_COMMAND, static_cast<WPARAM>(id | code << 16), 0);
        Pump();
    }
    // Presses the button and answers the box it shows; what the box said.
    static std::vector<std::string> PressAnswering(HWND window, int id, int answer = IDOK, int code = 0) {
        std::vector<std::string> seen;
        Inside([&seen, answer] { seen = AnswerActiveBox(answer); });
        Command(window, id, code);
        return seen;
    }
    static std::string Text(HWND window, int id) {
        char text[256] = "";
        mg_GetWindowText(mg_GetDlgItem(window, id), text, sizeof text);
        return text;
    }
    static bool Said(const std::vector<std::string>& seen, const std::string& text) {
        return std::find(seen.begin(), seen.end(), text) != seen.end();
    }
    static void Choose(HWND page, int id, int value) {
        mg_SendMessage(mg_GetDlgItem(page, id), COMBOBOX_SETSELECTED, static_cast<WPARAM>(value), 0);
        Command(page, id, COMBOBOX_N_SELECTED);
    }
    static int Chosen(HWND page, int id) {
        return static_cast<int>(mg_SendMessage(mg_GetDlgItem(page, id), COMBOBOX_GETSELECTED, 0, 0));
    }
    static bool Enabled(HWND page, int id) { return mg_IsWindowEnabled(mg_GetDlgItem(page, id)); }

    std::unique_ptr<DeviceAbility> saved_;
};
