#pragma once

#include <functional>

class CTarnwickDlg;

// Runs the real main window offscreen, connected to the simulated servo by its factory ID, and
// calls the body while it is open. Returns false when it could not connect.
bool RunConnectedWindow(char* programName, const std::function<void(CTarnwickDlg&)>& body);
