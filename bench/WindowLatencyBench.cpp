// How long the user waits: from a setting change (a slider step or a radio click) to its apply
// packet and its frame on the wire, and from a move of the position slider to the first frame
// that carries the new position. The real window runs offscreen against the simulated servo.

#include "bench/CommandLine.h"
#include "bench/ConnectedWindow.h"
#include "bench/ResultTable.h"
#include "bench/Statistics.h"
#include "res/ResourceIds.h"
#include "sim/SimControl.h"
#include "ui/CTarnwickDlg.h"

#include <QAbstractButton>
#include <QTest>

#include <iostream>
#include <random>

namespace {

struct Write {
    std::vector<std::uint8_t> bytes;
    std::int64_t timeNs;
};

std::vector<Write> WritesSince(std::size_t first) {
    std::vector<Write> writes;
    for (std::size_t i = first; i < sim_write_count(); ++i) {
        Write w{std::vector<std::uint8_t>(64), 0};
        int ok = 0;
        w.bytes.resize(sim_write_get(i, w.bytes.data(), w.bytes.size(), &w.timeNs, &ok));
        if (ok != 0) {
            writes.push_back(std::move(w));
        }
    }
    return writes;
}

// Channel 1's value in a frame: the servo of this run listens there.
int FirstChannel(const std::vector<std::uint8_t>& frame) {
    return frame[1] | (frame[2] & 0x07) << 8;
}

QWidget* Item(CTarnwickDlg& d, int id) {
    return d.GetDlgItem(id)->GetSafeHwnd();
}

struct Samples {
    std::vector<double> applyMs;
    std::vector<double> frameMs;
    std::vector<double> positionMs;
};

void Measure(CTarnwickDlg& d, int changes, std::mt19937& random, Samples& samples) {
    for (int i = 0; i < changes; ++i) {
        // A setting change: a radio click or a slider step, in turn.
        std::size_t first = sim_write_count();
        std::int64_t t0 = sim_now_ns();
        if (i % 2 == 0) {
            static_cast<QAbstractButton*>(
                Item(d, i % 4 == 0 ? res::IDC_REVERSE_REVERSE : res::IDC_REVERSE_NORMAL))
                ->click();
        } else {
            QTest::keyClick(Item(d, res::IDC_BOOST_SLIDER),
                            i % 4 == 1 ? Qt::Key_Right : Qt::Key_Left);
        }
        auto writes = WritesSince(first);
        if (writes.size() >= 2 && writes[0].bytes.size() == 17 && writes[1].bytes.size() == 25) {
            samples.applyMs.push_back(static_cast<double>(writes[0].timeNs - t0) / 1e6);
            samples.frameMs.push_back(static_cast<double>(writes[1].timeNs - t0) / 1e6);
        }

        // A move of the position slider at a random point of the stream's period.
        QTest::qWait(static_cast<int>(random() % 50));
        const int target = 200 + static_cast<int>(random() % 1600);
        d.m_positionSlider.SetPos(target - 1);
        first = sim_write_count();
        t0 = sim_now_ns();
        QTest::keyClick(Item(d, res::IDC_POSITION_SLIDER), Qt::Key_Right);
        for (int wait = 0; wait < 200; ++wait) {
            writes = WritesSince(first);
            const auto carrying = std::find_if(writes.begin(), writes.end(), [&](const Write& w) {
                return w.bytes.size() == 25 && FirstChannel(w.bytes) == target;
            });
            if (carrying != writes.end()) {
                samples.positionMs.push_back(static_cast<double>(carrying->timeNs - t0) / 1e6);
                break;
            }
            QTest::qWait(1);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    const CommandLine options(argc, argv, {"--changes", "--markdown"});
    const int changes = static_cast<int>(options.Number("--changes", 200));
    Samples samples;
    std::mt19937 random(7);
    if (!RunConnectedWindow(argv[0],
                            [&](CTarnwickDlg& dlg) { Measure(dlg, changes, random, samples); })) {
        std::cerr << "could not connect to the simulated servo\n";
        return 1;
    }

    ResultTable table("Latency of the window (ms)", {"From", "To", "samples", "median", "p99"});
    const auto row = [&](const char* from, const char* to, const std::vector<double>& s) {
        if (s.empty()) {
            table.AddRow({from, to, "0", "-", "-"});
            return;
        }
        table.AddRow({from, to, std::to_string(s.size()), Fixed(Median(s), 3),
                      Fixed(Percentile(s, 0.99), 3)});
    };
    row("setting change", "apply packet written", samples.applyMs);
    row("setting change", "its frame written", samples.frameMs);
    row("position slider move", "first frame carrying it", samples.positionMs);
    table.AddNote("A setting change alternates radio clicks and steps of the Boost slider; the "
                  "position moves come at random points of the 50 ms stream period, so their "
                  "latency is bounded by one period.");
    table.Publish(options.Text("--markdown", ""));
    return 0;
}
