#pragma once

#include <string>

// Runs the start-up probes: programs that print "shown <ns>", the monotonic time at which their
// window was shown, and end there.

struct ProbeRun {
    double startupMs = 0;
    double peakMemoryMb = 0;
    // The probe's own processor time, user and system, to its end: less bent by the machine's
    // load than the time to its window.
    double processorMs = 0;
};

// The toolkit of the minimal dialog program, for the table's title ("Qt", "Win32").
extern const char* const kMinimalDialogKind;
// What the peak memory is on this system ("max RSS", "peak working set").
extern const char* const kPeakMemoryName;
// How the probes run and how their memory is counted, for the table's note.
extern const char* const kProbeConditions;

// Sets up what the probes inherit: the display they use, the driver library they find.
void PrepareProbes();

// Starts the program, with one argument if given, reads the time it showed its window and waits
// for its end. Ends the benchmark when it showed none.
ProbeRun RunProbe(const std::string& program, const std::string& argument = {});
