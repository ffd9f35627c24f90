/*
 * Keeps the registered application in a file-local pointer that each new object overwrites, and
 * gives defaults that start successfully, handle no command and answer help with the guide.
 */
#include "CApplication.h"

#include "Help.h"

namespace framework {

namespace {

CApplication* registered = nullptr;

} // namespace

CApplication::CApplication() {
    registered = this;
}

CApplication::~CApplication() {
    // A later object may already have taken the registration, which must then stay.
    if (registered == this) {
        registered = nullptr;
    }
}

bool CApplication::StartApplication() {
    return true;
}

bool CApplication::OnCommand(unsigned /*id*/) {
    return false;
}

void CApplication::OnHelp() {
    ShowGuide();
}

void CApplication::SetMainWindow(CDialog* window) {
    mainWindow_ = window;
}

CDialog* CApplication::GetMainWindow() const {
    return mainWindow_;
}

CApplication* CApplication::Instance() {
    return registered;
}

} // namespace framework
