// The e-mail tab's Apply armed by a hand through the program's event path
// (app_support/hand_walk.h), at both screens: the SSL box ticked, the
// picture interval turned by the wheel, and a receiver switch refused for
// the bad address of the receiver shown.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "app/settings/network_email_tab.h"
#include "app/settings/network_frames.h"
#include "app/settings/systemmanage_page.h"
#include "app_support/hand_walk.h"
#include "support/backend_fixture.h"
#include "window_attributes.h"

namespace {

using namespace hand;

constexpr int kEmailTab = 1;
// The way to the tab is nested from the outside in: top page 6, the network page in
// SYSMANAGE_SHEET, then tab 1 in NETSET_FRAME_SHEET. It is kept as a callable, so a walk can
// change the device's records first and open the tab afterwards.
const auto kEmail = TabOf(TabOf([] { return TopPage(6); }, SYSMANAGE_SHEET, SYSMANAGE_NETWORK_ADVANCED),
                          NETSET_FRAME_SHEET, kEmailTab);

// Builds the description of a step. The returned function reads the controls when it is called,
// not when the step is set up, so it tells the state at that moment; the handles are captured by
// value.
std::function<std::string()> Shows(HWND control, HWND apply) {
    return [control, apply] {
        return "\"" + Text(control) + "\", " + (Checked(control) ? "ticked" : "not ticked") + ", Apply " +
               (Enabled(apply) ? "armed" : "off") + ", the keys on \"" + Text(KeyTarget()) + "\"";
    };
}

TEST_F(HandWalkTest, EmailTabChangesArmApply) {
    Play({
        {"check box", "System > Advanced network > E-mail", "SSL clicked", kEmail,
         [](HWND page) -> Steps {
             const HWND ssl = Ctrl(page, EMAIL_SSL), apply = Ctrl(page, EMAIL_APPLY);
             // Read before any step runs, because the click turns over whatever was stored; the
             // check asks for a change, not for a fixed state.
             const bool was = Checked(ssl);
             // The first step has no action and only checks: if Apply were on already, the second
             // step would prove nothing about the click.
             return {{"Apply off as the tab opens", nullptr, [apply] { return !Enabled(apply); }, Shows(ssl, apply)},
                     {"SSL turned over, Apply armed", [ssl] { return Click(Middle(ssl)); },
                      [ssl, apply, was] { return Checked(ssl) != was && Enabled(apply); }, Shows(ssl, apply)}};
         }},
        {"drop-down list", "System > Advanced network > E-mail", "picture interval wheeled", kEmail,
         [](HWND page) -> Steps {
             const HWND box = Ctrl(page, EMAIL_INTERVAL), apply = Ctrl(page, EMAIL_APPLY);
             // The steps run after this function has returned, so the old text is shared with them
             // and not referred to as a local.
             auto was = std::make_shared<std::string>(Text(box));
             return {{"the next interval shown, Apply armed",
                      [box] { return Rest(Middle(EditOf(box))) + Wheel(Middle(EditOf(box)), -1); },
                      [box, apply, was] { return Text(box) != *was && Enabled(apply); }, Shows(box, apply)}};
         }},
        {"drop-down list", "System > Advanced network > E-mail", "receiver switch refused",
         [] {
             // The first receiver was stored with an address the tab refuses.
             std::strcpy(Device().records().email.receiver[0].address, "security");
             // The tab is opened only after the record is changed, so it comes up showing the bad
             // address.
             return kEmail();
         },
         [](HWND page) -> Steps {
             const HWND box = Ctrl(page, EMAIL_RECSELECT), apply = Ctrl(page, EMAIL_APPLY);
             const HWND address = Ctrl(page, EMAIL_RECADDR);
             auto first = std::make_shared<std::string>(Text(box));
             // The refusal is recognised by the active window: another one than this while the
             // message is up, this one again once it is answered.
             const HWND main = GetMainWindowHandle(page);
             // Rows count from 0, so row 1 is the second receiver.
             return {ListOpened(box, apply, "the list open"),
                     {"the second receiver clicked: refused", [box] { return Click(RowPoint(ListOf(box), 1)); },
                      [main] { return Active() != main; }, Shows(box, apply)},
                     {"the refusal answered: the first receiver kept, its address focused, Apply armed",
                      [] { return Key("Return"); },
                      [main, box, apply, address, first] {
                          return Active() == main && Text(box) == *first && Text(address) == "security" &&
                                 KeyTarget() == address && Enabled(apply);
                      },
                      Shows(box, apply)}};
         }},
    });
}

}  // namespace
