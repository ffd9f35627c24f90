// The main of test programs that show windows: a QApplication on the offscreen platform unless
// one is chosen, named as the program is, so application-owned boxes carry its caption.

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tarnwick");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
