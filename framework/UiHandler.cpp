/*
 * Keeps the current UiHandler, a built-in default until one is installed.
 */
#include "UiHandler.h"

namespace framework {

namespace {

UiHandler defaultHandler;
UiHandler* currentHandler = &defaultHandler;

} // namespace

UiHandler* SetUiHandler(UiHandler* handler) {
    // Null stands for the default, so passing the result back restores it.
    UiHandler* previous = currentHandler == &defaultHandler ? nullptr : currentHandler;
    currentHandler = handler != nullptr ? handler : &defaultHandler;
    return previous;
}

UiHandler& GetUiHandler() {
    return *currentHandler;
}

} // namespace framework
