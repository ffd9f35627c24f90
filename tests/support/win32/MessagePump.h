#pragma once

// The thread's message loop as the window driver runs it between the user's actions.

namespace framework {
class CDialog;
}

namespace test_support {

// Runs the messages that wait in this thread's queue now (and those that they post in turn), each
// as the framework's modal loop runs it: a key press for the window of `keysFor` or one of its
// controls is offered to that dialog first; then the dialog manager has the message, else it is
// translated and dispatched.
void PumpMessages(framework::CDialog* keysFor = nullptr);

} // namespace test_support
