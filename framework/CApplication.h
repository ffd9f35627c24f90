#pragma once

#include <string>
#include <string_view>

namespace framework {

class CDialog;

// The application object. The program defines exactly one, as a global; its constructor makes it
// the one that RunApplication starts.
class CApplication {
public:
    CApplication();
    virtual ~CApplication();
    CApplication(const CApplication&) = delete;
    CApplication& operator=(const CApplication&) = delete;

    // Called once after the framework's start-up. false ends the application at once; true runs
    // the event loop until the last window closes.
    virtual bool StartApplication();

    // A command that no window handled comes to the application; true when it was handled.
    virtual bool OnCommand(unsigned id);
    // The framework's default help: the user guide in the interface's language.
    void OnHelp();

    void SetMainWindow(CDialog* window);
    CDialog* GetMainWindow() const;

    // The registered application object; null when there is none.
    static CApplication* Instance();

private:
    CDialog* mainWindow_ = nullptr;
};

// The framework's entry: starts the user interface, with the application's name taken from the
// executable's file name without its extension, and calls StartApplication. Returns the exit
// code.
int RunApplication(int argc, char** argv);

// Whether the window system has a display to open windows on, found before RunApplication
// (which ends the process where there is none): with Qt on X11 or Wayland a display must be named
// (DISPLAY, WAYLAND_DISPLAY); other Qt platforms ("-platform offscreen", QT_QPA_PLATFORM) and
// Windows always have one.
bool HasDisplay(int argc, char** argv);

// How many values the window system's own command-line option takes (0 or 1), as RunApplication
// takes it from the arguments ("-platform offscreen" with Qt); -1 for an argument that is none of
// its options, as every argument is on Windows.
int WindowSystemOptionValues(std::string_view argument);

// The application's name: the executable's file name without its extension ("Tarnwick").
std::string ApplicationName();

// The folder of the running executable, UTF-8.
std::string ExecutableDirectory();

// The platform's common controls need no set-up here; kept for the program's start-up sequence.
void InitCommonControlsEx(unsigned classes);

} // namespace framework
