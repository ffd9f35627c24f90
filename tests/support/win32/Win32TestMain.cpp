// The main of test programs that show windows on Windows: the common controls registered as the
// program registers them, then the tests, on the thread whose message loop the windows use.

#include "framework/CApplication.h"
#include "framework/win32/WindowsApi.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    framework::InitCommonControlsEx(framework::ICC_WIN95_CLASSES);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
