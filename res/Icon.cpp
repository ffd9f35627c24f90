#include "res/ResourceIds.h"
#include "res/ResourceTypes.h"

// The application icon: the same picture drawn for three sizes, embedded as PNG images.

namespace res {

namespace {

constexpr IconImage kImages[] = {
    {48, "tarnwick-48.png"},
    {32, "tarnwick-32.png"},
    {16, "tarnwick-16.png"},
};

} // namespace

extern const Icon applicationIcon;
const Icon applicationIcon{IDR_MAINFRAME, kImages};

} // namespace res
