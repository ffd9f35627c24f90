# 32-bit Windows, built with mingw-w64. Its programs need a 32-bit Wine, which a machine whose
# kernel refuses 32-bit programs cannot run: there the build is only built and linked.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TARNWICK_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
