#include "Accelerators.h"

#include "CDialog.h"
#include "DialogImpl.h"
#include "res/ResourceLookup.h"

namespace framework {

HACCEL LoadAccelerators(unsigned id) {
    return res::FindAcceleratorTable(id);
}

bool TranslateAccelerator(CDialog& window, HACCEL table, const KeyMessage& message) {
    if (table == nullptr || !message.control || message.shift || message.alt) {
        return false;
    }
    for (const res::Accelerator& entry : table->entries) {
        if (entry.key != message.virtualKey) {
            continue;
        }
        // A greyed command is not given; the key is still the accelerator's, as on Windows.
        if (window.impl().MenuItemEnabled(entry.command).value_or(true)) {
            window.SendCommand(entry.command);
        }
        return true;
    }
    return false;
}

} // namespace framework
