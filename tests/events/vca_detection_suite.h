// The smart event page reached through its opener in the event tabs' host
// (where the system management page shows it), with the test back end:
// every camera the test names supports every type.
// The page opens on no camera (the camera list names none for smart
// events), so its opening hint is answered first.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/events/layout_keys.h"
#include "app/events/vca_detection_page.h"
#include "app/kit/sheet.h"
#include "app_support/frame_gui_support.h"
#include "backend/records_camera.h"
#include "events/event_tab_host.h"
#include "message.h"
#include "message_box.h"
#include "window_attributes.h"
#include "support/backend_fixture.h"

class VcaDetectionSuite : public FrameGuiSuite {
protected:
    void SetUp() override {
        FrameGuiSuite::SetUp();
        backend_ = std::make_unique<FixtureBackend>();
    }
    void TearDown() override {
        backend_.reset();
        FrameGuiSuite::TearDown();
    }
    // The camera's analysis offers every type.
    void SupportEveryType() {
        backend_->Override(sc_get_vca_chan_abi, [](VcaChanAbility* a) {
            *a = VcaChanAbility{};
            for (int t = 0; t < VCADET_TYPES; t++) a->data[t] = 1;
            return 0;
        });
    }
    static std::string Longest(const std::vector<std::string>& texts) {
        std::string shown;
        for (const std::string& t : texts)
            if (t.size() > shown.size()) shown = t;
        return shown;
    }
    // Opens the page, answers its opening hint (into opening_), runs step
    // on the page and closes it.
    void WithPage(const std::function<void(HWND page)>& step) {
        auto opening = std::make_shared<std::string>();
        auto answered = std::make_shared<bool>(false);
        InsideWhen([] { return gui_window_valid(EventTabHost()) && mg_GetActiveWindow() != EventTabHost(); },
                   [opening, answered] {
                       *opening = Longest(AnswerActiveBox(IDOK));
                       *answered = true;
                   });
        InsideWhen([answered] { return *answered && mg_GetActiveWindow() == EventTabHost(); },
                   [step] {
                       step(EventTabHostPage());
                       EndSheet(EventTabHost());
                   });
        SystemPageHostOpen(Owner(), gui_sheet_systemmanage_vcadetectionset_proc,
                           layout::vcadetectionset::vcadetectionset_);
        opening_ = *opening;
    }
    // The text of the box call showed over the page (none: empty).
    static std::string BoxOf(const std::function<void()>& call) {
        auto shown = std::make_shared<std::string>();
        auto live = std::make_shared<bool>(true);
        InsideWhen([live] { return *live && mg_GetActiveWindow() != EventTabHost(); },
                   [shown] { *shown = Longest(AnswerActiveBox(IDOK)); }, 1, false);
        call();
        Pump();
        *live = false;
        return *shown;
    }
    // Sends command (id, code) to page; the text of the box it showed.
    static std::string Command(HWND page, int id, int code = 0) {
        return BoxOf([page, id, code] { mg_SendMessage(page, MSG_COMMAND, static_cast<WPARAM>(id | code << 16), 0); });
    }
    std::unique_ptr<FixtureBackend> backend_;
    std::string opening_;
};
