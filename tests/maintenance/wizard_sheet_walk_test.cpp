// The sheet walk of the set-up wizard (app_support/sheet_walk.h), at both
// screens: each page over the test back end, the platform page on a device
// that offers platform access.
#include <memory>

#include "app/maintenance/setup_wizard.h"
#include "app_support/control_sweep.h"
#include "app_support/sheet_walk.h"
#include "backend/device_ability.h"
#include "support/backend_fixture.h"

namespace {

// The test back end, on a device offering every platform type.
std::shared_ptr<void> TestDevice() {
    struct State {
        FixtureBackend backend;
        DeviceAbility saved = *g_device_ability;
        State() { g_device_ability->net_flags |= 0x3400; }
        ~State() { *g_device_ability = saved; }
    };
    return std::make_shared<State>();
}

std::function<void(HWND)> Step(int step) {
    return [step](HWND) { gui_wizard_step(step); };
}

const SheetRow kSheets[] = {
    {"wizard_time", gui_wizard_open, nullptr, TestDevice},
    {"wizard_network", gui_wizard_open, Step(WIZARD_STEP_NETWORK), TestDevice},
    {"wizard_disk", gui_wizard_open, Step(WIZARD_STEP_DISK), TestDevice},
    {"wizard_camera", gui_wizard_open, Step(WIZARD_STEP_CAMERA), TestDevice},
    {"wizard_platform", gui_wizard_open, Step(WIZARD_STEP_PLATFORM), TestDevice},
    {"wizard_password", gui_wizard_open, Step(WIZARD_STEP_PASSWORD), TestDevice},
    // The simulated device: no platform step, five numbers.
    {"wizard_simulated", gui_wizard_open, nullptr, nullptr},
};

class WizardSheetGallery : public SheetWalkTest, public ::testing::WithParamInterface<SheetRow> {};

TEST_P(WizardSheetGallery, OpensWithEveryKeyAndClosesCleanly) { Walk(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sheets, WizardSheetGallery, ::testing::ValuesIn(kSheets), SheetRowName);

// Every control of these views used by pointer and keys (control_sweep.h).
class WizardSweep : public SheetSweepTest {};

TEST_F(WizardSweep, EveryControlAnswersItsGestures) {
    Sweep(kSheets);
}

}  // namespace
