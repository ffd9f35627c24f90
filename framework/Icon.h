#pragma once

namespace framework {

// An icon of the resources, loaded once and kept for the whole run.
struct IconResource;
using HICON = const IconResource*;

// The icon with this id; null when there is none.
HICON LoadIconW(unsigned id);

// SM_CXICON and SM_CYICON: the size in pixels of a large icon; 0 for other indexes.
int GetSystemMetrics(int index);

} // namespace framework
