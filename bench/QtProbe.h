#pragma once

class QWidget;

// What the Qt start-up probes share: showing the window and the report that a probe prints once
// the window is on the screen.

// Shows the window and returns once the display server has exposed it.
void ShowUntilExposed(QWidget* window);

// Prints "shown <ns>", the monotonic clock's time now, on stdout.
void ReportShown();
