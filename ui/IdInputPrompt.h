#pragma once

// The Connect dialog belongs to the application shell; the window asks for the ID through the
// prompt that the shell installs at start.
//
// A prompt edits the switch and the two ID values in place and returns IDOK when the user
// confirmed them; on anything else they are left as they were.
using IdInputPrompt = int (*)(bool& idEnabled, int& idByte, int& idWord);

void SetIdInputPrompt(IdInputPrompt prompt);
// Runs the installed prompt; IDCANCEL when none is installed.
int RunIdInputPrompt(bool& idEnabled, int& idByte, int& idWord);
