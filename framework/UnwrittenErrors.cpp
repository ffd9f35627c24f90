#include "UnwrittenErrors.h"

#include "MessageBox.h"
#include "platform/ConsoleStreams.h"

#include <string>

namespace framework {

void ShowUnwrittenErrors() {
    std::string text = platform::TakeUnwrittenErrors();
    // The box ends the last line itself.
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    if (!text.empty()) {
        AfxMessageBox(text, MB_ICONERROR);
    }
}

} // namespace framework
