/*
 * Shows a message box through the current UiHandler, captioned with ApplicationName.
 */
#include "MessageBox.h"

#include "CApplication.h"
#include "UiHandler.h"

namespace framework {

int AfxMessageBox(const std::string& text, unsigned flags) {
    return GetUiHandler().ShowMessageBox({text, ApplicationName(), flags, nullptr});
}

} // namespace framework
