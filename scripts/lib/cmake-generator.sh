# Sourced by the scripts that configure a build folder. A new folder is made for Ninja, which keeps
# every core busy across targets where Make waits for each library to link; a folder made before
# keeps its generator, as CMake requires. CMAKE_GENERATOR, when set, chooses another.
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
