// The toolkit's control classes, one row each control contributes, in their
// start-up order, which is also the order of the preparation each class does
// first (the list box needs a stock bitmap that later classes may share).
// The registry below the controls names none of them; start-up fills it
// from this table.
#include "button.h"
#include "button_container.h"
#include "combine.h"
#include "combobox.h"
#include "container.h"
#include "control_class.h"
#include "datetime_picker.h"
#include "edit.h"
#include "ip_edit.h"
#include "listbox.h"
#include "listview.h"
#include "month_calendar.h"
#include "progressbar.h"
#include "property_sheet.h"
#include "scroll_view.h"
#include "segrate.h"
#include "static.h"
#include "time_spin.h"
#include "toolkit/base/startup_cause.h"
#include "trackbar.h"
#include "treeview.h"

namespace {

using RegisterProc = BOOL (*)(void);
const RegisterProc kStartupClasses[] = {
    RegisterStaticControl,
    RegisterButtonControl,
    RegisterContainerBtsControl,
    RegisterSLEditControl,
    RegisterProgressBarControl,
    RegisterListBoxControl,
    RegisterTrackBarControl,
    RegisterSegRateControl,
    RegisterComboBoxControl,
    RegisterIPEditControl,
    RegisterCombineControl,
    RegisterPropSheetControl,
    RegisterScrollViewControl,
    RegisterScrollWndControl,
    RegisterSpinTimeControl,
    RegisterDateTimeControl,
    RegisterMonthCalendarControl,
    RegisterTreeViewControl,
    RegisterListViewControl,
};

}  // namespace

int InitControlClasses(void) {
    TerminateControlClasses();
    for (RegisterProc reg : kStartupClasses) {
        // The classes registered before a failing one stay registered.
        if (!reg()) {
            SetStartupCause("a control class could not be registered");
            return 0;
        }
    }
    return 1;
}
