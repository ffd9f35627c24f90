// Binding of an incomplete or missing driver library. Each case runs in its own process with the
// loader's search path pointing at one variant of the simulated library (see CMakeLists.txt).

#include "device/D2xxLibrary.h"
#include "device/Dovan.h"
#include "support/D2xxEntries.h"
#include "support/NoSerialPorts.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// How many entries, from the first in lookup order, are bound; and that none after them is.
size_t BoundPrefix(const D2xxLibrary& d) {
    const auto entries = EntriesInLookupOrder(d);
    size_t bound = 0;
    while (bound < entries.size() && entries[bound] != nullptr) {
        ++bound;
    }
    for (size_t i = bound; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i], nullptr) << "entry " << i + 1 << " bound after a missing one";
    }
    return bound;
}

// Without a usable library and without the adapter's serial port: the system that drives the
// adapter's chip itself lacks the adapter, which opening says; another lacks the driver.
void ExpectNoLibraryAndNoPort() {
    ShowNoSerialPorts();
    Dovan adapter;
    if (platform::SystemDrivesUsbSerialChips()) {
        EXPECT_NO_THROW(adapter.Initialize());
        EXPECT_THROW(adapter.Open(), Dovan::OpenError);
    } else {
        EXPECT_THROW(adapter.Initialize(), Dovan::InitializeError);
    }
}

TEST(BindingComplete, AllEntriesBound) {
    D2xxLibrary d;
    EXPECT_TRUE(d.Load());
    EXPECT_NE(d.module, nullptr);
    EXPECT_EQ(BoundPrefix(d), 35u);
}

TEST(BindingWithoutLibrary, LoadFailsWithNothingBound) {
    D2xxLibrary d;
    EXPECT_FALSE(d.Load());
    EXPECT_EQ(d.module, nullptr);
    EXPECT_EQ(BoundPrefix(d), 0u);
    ExpectNoLibraryAndNoPort();
}

TEST(BindingWithoutWrite, LoadFailsWithModuleSetAndNoEntryBound) {
    D2xxLibrary d;
    EXPECT_FALSE(d.Load());
    EXPECT_NE(d.module, nullptr);
    EXPECT_EQ(BoundPrefix(d), 0u);
}

TEST(BindingWithoutLibraryVersion, LoadFailsWithTheOther34Bound) {
    D2xxLibrary d;
    EXPECT_FALSE(d.Load());
    EXPECT_NE(d.module, nullptr);
    EXPECT_EQ(BoundPrefix(d), 34u);
    ExpectNoLibraryAndNoPort();
}

TEST(BindingWithoutUnusedEntry, LoadFailsAllTheSame) {
    D2xxLibrary d;
    EXPECT_FALSE(d.Load());
    EXPECT_NE(d.module, nullptr);
    // FT_EE_UAWrite is the 27th name looked up.
    EXPECT_EQ(BoundPrefix(d), 26u);
}

TEST(BindingWithoutClose, CloseDeviceMakesNoCall) {
    D2xxLibrary d;
    d.handle = reinterpret_cast<d2xx::FT_HANDLE>(0x1);
    d.CloseDevice();
    EXPECT_EQ(d.handle, reinterpret_cast<d2xx::FT_HANDLE>(0x1)) << "the handle is not touched";
}

} // namespace
