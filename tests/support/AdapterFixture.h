#pragma once

// A fixture that binds theAdapter to the simulated driver and opens it, with the simulation reset
// before and the adapter closed after each test; and the same over each link to the simulated
// servo, for tables of cases that run on both.

#include "device/Dovan.h"
#include "servo/ChannelStream.h"
#include "support/AdapterLinks.h"
#include "support/SimDriver.h"

#include <gtest/gtest.h>

class SimAdapterTest : public ::testing::Test {
protected:
    void SetUp() override { OpenOn(Link::library); }

    void TearDown() override {
        StopChannelStream();
        theAdapter.Close();
        link.Stop();
    }

    void OpenOn(Link kind) {
        StopChannelStream();
        theAdapter.Close();
        sim_reset();
        link.Start(kind);
        theAdapter.Initialize();
        theAdapter.Open();
        sim_clear_logs();
    }

    LinkUnderTest link;
};

class LinkedAdapterTest : public SimAdapterTest, public ::testing::WithParamInterface<Link> {
protected:
    void SetUp() override { OpenOn(GetParam()); }
};
