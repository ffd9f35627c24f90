// Start-up without the driver library: this program runs with the loader's search path on an
// empty folder, so the adapter cannot be bound.

#include "app/CTarnwickApp.h"
#include "device/Dovan.h"
#include "platform/GlobalOrder.h"
#include "platform/Locale.h"
#include "platform/SerialPort.h"
#include "servo/ChannelState.h"
#include "support/NoSerialPorts.h"
#include "support/ScriptedUi.h"
#include "ui/CTarnwickDlg.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The order in which the globals go at exit, as the probes and the adapter's close record it. Plain
// data, so that it outlives every global with a destructor.
constinit const char* teardown[8] = {};
constinit int teardownCount = 0;
constinit bool teardownWatched = false;

void RecordTeardown(const char* what) {
    if (teardownCount < 8) {
        teardown[teardownCount++] = what;
    }
}

// Stands in for the driver's close, so that the adapter's destruction leaves its mark.
d2xx::FT_STATUS D2XX_API RecordAdapterClose(d2xx::FT_HANDLE) {
    RecordTeardown("adapter");
    return d2xx::FT_OK;
}

// Constructed between the application object and the channel state, it sees which of them
// already exist; destroyed between them, it sees that the application object still does.
struct GlobalsProbe {
    GlobalsProbe()
        : applicationBefore(framework::CApplication::Instance() == &theApp),
          channelStateBefore(theChannelState.timerResolution != 0) {}
    ~GlobalsProbe() {
        if (framework::CApplication::Instance() != &theApp) {
            std::abort(); // the application object went before the channel state
        }
        RecordTeardown("after the channel state");
    }
    bool applicationBefore;
    bool channelStateBefore;
};

// Between the adapter and the application object: destroyed after the application object.
struct AfterApplicationProbe {
    ~AfterApplicationProbe() {
        RecordTeardown(framework::CApplication::Instance() == nullptr ? "after the application"
                                                                      : "before the application");
    }
};

// Before every ordered global: destroyed last, it checks what the others left.
struct LastProbe {
    ~LastProbe() {
        if (!teardownWatched) {
            return;
        }
        const char* const expected[] = {"after the channel state", "after the application",
                                        "adapter"};
        bool same = teardownCount == 3;
        for (int i = 0; same && i < 3; ++i) {
            same = std::strcmp(teardown[i], expected[i]) == 0;
        }
        if (!same) {
            std::fprintf(stderr, "globals torn down in this order:");
            for (int i = 0; i < teardownCount; ++i) {
                std::fprintf(stderr, " [%s]", teardown[i]);
            }
            std::fprintf(stderr, "\n");
            std::abort();
        }
    }
};

LastProbe lastProbe TARNWICK_GLOBAL_ORDER(-1);
AfterApplicationProbe afterApplicationProbe TARNWICK_GLOBAL_ORDER(5);
GlobalsProbe probe TARNWICK_GLOBAL_ORDER(15);

TEST(Globals, AdapterThenApplicationThenChannelState) {
    EXPECT_TRUE(probe.applicationBefore);
    EXPECT_FALSE(probe.channelStateBefore);
    EXPECT_NE(theChannelState.timerResolution, 0u) << "the timer period was read at start";
}

// The check itself runs at exit, in the last probe's destructor: a wrong order aborts the process.
TEST(Globals, TornDownChannelStateThenApplicationThenAdapter) {
    ASSERT_EQ(theAdapter.driver.FT_Close, nullptr) << "no driver in this program";
    theAdapter.driver.FT_Close = RecordAdapterClose;
    teardownWatched = true;
}

class CountingDlg : public CTarnwickDlg {
public:
    void CloseWithOk() override {
        ++okCloses;
        CTarnwickDlg::CloseWithOk();
    }
    void CloseWithCancel() override {
        ++cancelCloses;
        CTarnwickDlg::CloseWithCancel();
    }
    int okCloses = 0;
    int cancelCloses = 0;
};

// Nor a serial port of the adapter: no real one of this machine counts.
void WithoutSerialPorts() {
    ShowNoSerialPorts();
}

// What is missing without the library and without the adapter's port, in each language: where
// the system drives the adapter's chip itself, the adapter; elsewhere the driver.
struct MissingCase {
    platform::LANGID language;
    const char* caption;
    const char* noAdapter;
    const char* noDriver;
    const char* Text() const {
        return platform::SystemDrivesUsbSerialChips() ? noAdapter : noDriver;
    }
};
const MissingCase kEnglish{1033, "Error", "A Dovan is not connected.",
                           "The device driver for Dovan is not installed."};
const MissingCase kGerman{1031, "Fehler", "Dovan Einheit nicht angeschlossen.",
                          "KeineTreibersoftware für Dovan Einheit installiert."};
const MissingCase kJapanese{1041, "エラー", "Dovanが接続されていません",
                            "Dovanのデバイスドライバが見つかりません"};

TEST(StartWithoutDriver, ShowsOneBoxAndEndsThroughCancel) {
    WithoutSerialPorts();
    for (const MissingCase& c : {kEnglish, kGerman, kJapanese}) {
        SCOPED_TRACE(c.caption);
        platform::SetThreadUILanguage(c.language);
        ScriptedUi ui;
        CountingDlg dlg;
        EXPECT_EQ(dlg.DoModal(), framework::IDCANCEL);
        ASSERT_EQ(ui.boxes.size(), 1u) << "no second box: the adapter was not opened";
        EXPECT_EQ(ui.boxes[0].text, c.Text());
        EXPECT_EQ(ui.boxes[0].caption, c.caption);
        EXPECT_EQ(ui.boxes[0].flags, 16u);
        EXPECT_TRUE(ui.boxes[0].ownedByWindow);
        EXPECT_EQ(dlg.cancelCloses, 1);
        EXPECT_EQ(dlg.okCloses, 0);
        EXPECT_EQ(ui.CountRuns(res::IDD_TARNWICK_DIALOG), 0) << "the window never ran";
        EXPECT_EQ(theAdapter.driver.module, nullptr);
    }
    platform::SetThreadUILanguage(0);
}

TEST(StartWithoutDriver, TheApplicationEndsWithItsWindow) {
    WithoutSerialPorts();
    platform::SetThreadUILanguage(kGerman.language);
    ScriptedUi ui;
    EXPECT_EQ(framework::CApplication::Instance(), &theApp);
    EXPECT_FALSE(theApp.StartApplication()) << "no message loop after the dialog";
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, kGerman.Text());
    EXPECT_EQ(theChannelState.positionTimer, 0u);
    platform::SetThreadUILanguage(0);
}

} // namespace
