#include "File.h"

namespace platform {

FileError::FileError(Cause cause, const std::string& path)
    : std::runtime_error(path), cause_(cause) {}

} // namespace platform
