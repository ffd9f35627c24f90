/*
 * Keeps the single prompt installed by the shell and runs it for Connect; without one, Connect
 * sees a cancel.
 */
#include "IdInputPrompt.h"

#include "framework/UiConstants.h"

namespace {

IdInputPrompt installedPrompt = nullptr;

} // namespace

void SetIdInputPrompt(IdInputPrompt prompt) {
    installedPrompt = prompt;
}

int RunIdInputPrompt(bool& idEnabled, int& idByte, int& idWord) {
    if (installedPrompt == nullptr) {
        return framework::IDCANCEL;
    }
    return installedPrompt(idEnabled, idByte, idWord);
}
