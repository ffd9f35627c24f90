#pragma once

// A fixture that binds theAdapter to the simulated driver and opens it, with the simulation reset
// before and the adapter closed after each test.

#include "device/Dovan.h"
#include "servo/ChannelStream.h"
#include "support/SimDriver.h"

#include <gtest/gtest.h>

class SimAdapterTest : public ::testing::Test {
protected:
    void SetUp() override {
        StopChannelStream();
        theAdapter.Close();
        sim_reset();
        theAdapter.Initialize();
        theAdapter.Open();
        sim_clear_logs();
    }

    void TearDown() override {
        StopChannelStream();
        theAdapter.Close();
    }
};
