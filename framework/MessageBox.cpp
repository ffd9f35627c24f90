#include "MessageBox.h"

#include "CApplication.h"
#include "UiHandler.h"

namespace platform {

int AfxMessageBox(const std::string& text, unsigned flags) {
    return GetUiHandler().ShowMessageBox({text, ApplicationName(), flags, nullptr});
}

} // namespace platform
