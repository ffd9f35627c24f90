// The main of the framework's GUI tests: a QApplication named as the program is, on the platform
// that CTest sets (offscreen); listing the tests needs no screen.

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName("Tarnwick");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
