/*
 * Stands in as the UI handler while it lives and puts back the previous one when destroyed, so
 * nested instances must end in reverse order.
 */
#include "ConsoleUi.h"

#include "framework/UiConstants.h"

#include <ostream>

using namespace platform;

ConsoleUi::ConsoleUi(std::ostream& out, std::ostream& err)
    : out_(out), err_(err), previous_(SetUiHandler(this)) {}

ConsoleUi::~ConsoleUi() {
    SetUiHandler(previous_);
}

int ConsoleUi::ShowMessageBox(const MessageBoxRequest& request) {
    // Only the icon bits are compared, so other style flags beside MB_ICONERROR still send the
    // text to err.
    const unsigned icon = request.flags & MB_ICONMASK;
    std::ostream& stream = icon == MB_ICONERROR || icon == MB_ICONWARNING ? err_ : out_;
    stream << request.text << std::endl;
    return (request.flags & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
}

bool ConsoleUi::ShowFileDialog(FileDialogRequest& /*request*/) {
    return false;
}

int ConsoleUi::RunModal(CDialog& /*dialog*/) {
    return IDCANCEL;
}
