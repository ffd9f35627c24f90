#pragma once

#include "framework/CApplication.h"

// The application: it runs the main window modally and ends when the window closes.
class CTarnwickApp : public framework::CApplication {
public:
    bool StartApplication() override;
    bool OnCommand(unsigned id) override;
};

extern CTarnwickApp theApp;
