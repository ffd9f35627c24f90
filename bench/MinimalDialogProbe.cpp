// The yardstick for the program's start-up: a minimal Qt dialog program, built the same way, that
// prints the monotonic time at which its dialog was shown and ends there.

#include "bench/QtProbe.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel("Hello"));
    layout->addWidget(new QPushButton("OK"));
    ShowUntilExposed(&dialog);
    ReportShown();
    return 0;
}
