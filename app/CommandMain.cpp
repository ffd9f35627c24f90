#include "app/ProgramCommand.h"

// The command line alone, without the dialog framework: the same commands as the program's, for a
// machine that has no window system at all.
int main(int argc, char** argv) {
    return *RunProgramCommand(argc, argv, nullptr);
}
