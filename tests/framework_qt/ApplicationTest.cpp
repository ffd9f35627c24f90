// The framework's entry starts the one application object with the name of its executable.

#include "framework/CApplication.h"
#include "framework/CDialog.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

class TestApplication : public framework::CApplication {
public:
    // Records each start, the name and whether a QApplication existed, then returns false;
    // RunApplication returns 0 afterwards, as the test below checks.
    bool StartApplication() override {
        ++starts;
        name = framework::ApplicationName();
        hadUserInterface = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
        return false;
    }

    int starts = 0;
    std::string name;
    bool hadUserInterface = false;
};

TEST(ApplicationTest, RunsTheRegisteredApplicationOnceUnderTheExecutablesName) {
    TestApplication application;
    EXPECT_EQ(framework::CApplication::Instance(), &application);
    char program[] = "/opt/servo/bin/Tarnwick.exe";
    char* argv[] = {program, nullptr};
    EXPECT_EQ(framework::RunApplication(1, argv), 0);
    EXPECT_EQ(application.starts, 1);
    EXPECT_EQ(application.name, "Tarnwick");
    EXPECT_TRUE(application.hadUserInterface);
    EXPECT_EQ(QCoreApplication::instance(), nullptr) << "the user interface ends with it";
}

// The main window set on the object is what Instance hands back; once the object is destroyed
// Instance returns nullptr.
TEST(ApplicationTest, TheApplicationObjectKeepsItsMainWindowAndIsForgottenWhenItGoes) {
    {
        TestApplication application;
        framework::CDialog window(4711);
        EXPECT_EQ(application.GetMainWindow(), nullptr);
        application.SetMainWindow(&window);
        EXPECT_EQ(framework::CApplication::Instance()->GetMainWindow(), &window);
    }
    EXPECT_EQ(framework::CApplication::Instance(), nullptr);
}

} // namespace
