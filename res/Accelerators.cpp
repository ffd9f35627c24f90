#include "res/ResourceIds.h"
#include "res/ResourceTypes.h"

// The main window's keyboard accelerators, one table for every language; each with Ctrl held.

namespace res {

namespace {

constexpr Accelerator kEntries[] = {
    {'C', ID_CONNECTION_CONNECT}, {'D', ID_CONNECTION_DISCONNECT},
    {'R', ID_CONNECTION_RECALL},  {'W', ID_CONNECTION_WRITE},
    {'O', ID_FILE_OPEN},          {'S', ID_FILE_SAVE},
};

} // namespace

extern const AcceleratorTable mainAccelerators;
const AcceleratorTable mainAccelerators{IDR_ACCELERATOR, kEntries};

} // namespace res
