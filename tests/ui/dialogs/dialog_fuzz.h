// Random keys and clicks into a profile dialog run over random profiles: the command
// must come back (no crash, no hang) and store nothing that was not finite.
//
//   class ConditionsFuzz : public kv::ui::testing::DialogFuzz {};
//   TEST_F(ConditionsFuzz, RandomInput) { fuzz(edit_conditions, {.seed = 7}); }
//
// Each round builds a random vehicle, runs the command on it on a headless desktop and
// feeds it random input whenever it waits; once a round's events are spent, a mouse
// release and Escape follow until the command returns. The seed and round of a failure
// are reported.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cfenv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "model/vehicle.h"
#include "platform/tv/app_fixture.h"
#include "platform/term/keys.h"
#include "ui/app_hooks.h"

namespace kv::ui::testing {

// Thrown from the input hook when a command keeps waiting after every Escape.
struct FuzzHang : std::runtime_error {
    FuzzHang() : std::runtime_error("the dialog does not close") {}
};

class DialogFuzz : public tv::testing::AppTest {
public:
    struct TOptions {
        unsigned seed = 1;
        int rounds = 40;   // random vehicles
        int events = 150;  // random events per round
        // Byte runs the command may change; empty: any. Bytes outside must survive.
        std::vector<model::TByteRun> may_change = {};
        // Reals a model routine computes from whatever the profile holds (the effective
        // masses of absurd ratios): there the largest Real is the routine's answer.
        std::vector<model::TByteRun> may_saturate = {};
        // Seconds a round may take before the test is stopped as hung.
        int watchdog_s = 60;
    };

    void SetUp() override {
        AppTest::SetUp();
        start();
        install_app_hooks();
    }
    void TearDown() override {
        kv::hooks::install(nullptr);
        AppTest::TearDown();
    }

    // The software build runs many times slower: fewer rounds there keep the test short.
    static int scaled(int rounds) { return soft_float_build ? (rounds + 3) / 4 : rounds; }

    void fuzz(const std::function<void(model::TVehicle&)>& command, TOptions o) {
        std::mt19937 rng(o.seed);
        const int rounds = scaled(o.rounds);
        for (int round = 0; round < rounds; ++round) {
            SCOPED_TRACE("seed " + std::to_string(o.seed) + " round " + std::to_string(round));
            model::TVehicle v;
            v.data = random_profile(rng);
            const model::TVehicleData before = v.data;
            run_round(command, v, rng, o, round);
            if (::testing::Test::HasFatalFailure()) return;
            check_stored(before, v.data, o);
            if (::testing::Test::HasFailure()) return;
        }
    }

    // Mostly a new vehicle with a few fields set to values from the edges; now and then
    // 2048 random bytes.
    static model::TVehicleData random_profile(std::mt19937& rng) {
        model::TVehicleData d;
        if (rng() % 5 == 0) {
            for (auto& b : d.bytes) b = static_cast<std::uint8_t>(rng());
            return d;
        }
        model::TVehicle v;
        v.Init("");
        d = v.data;
        const int changes = static_cast<int>(rng() % 8);
        for (int k = 0; k < changes; ++k) {
            const auto& run = real_runs[rng() % std::size(real_runs)];
            const std::size_t at = run.offset + model::real_size * (rng() % run.size);
            d.set_real_at(at, awkward(rng));
        }
        if (rng() % 6 == 0) d.set_trans_type(static_cast<model::TTransType>(rng() % 3));
        if (rng() % 6 == 0) d.set_tire_type(static_cast<model::TTireType>(rng() % 4));
        if (rng() % 6 == 0) d.set_drive_type(static_cast<model::TDriveType>(rng() % 4));
        if (rng() % 8 == 0) d.set_torque_points(static_cast<std::int16_t>(rng() % 12));
        return d;
    }

    static Float awkward(std::mt19937& rng) {
        static const Float values[] = {0_fl,      1_fl,      -1_fl,    0.001_fl, 0.5_fl,    9.999_fl, 99.99_fl,
                                       100_fl,    999.9_fl,  1000_fl,  -459.67_fl, -460_fl, 35001_fl, -20001_fl,
                                       65536_fl,  1e10_fl,   -1e10_fl, 1e-30_fl, real_min(), real_max(),
                                       -real_max()};
        if (rng() % 3 == 0) {
            Real48 r;
            for (auto& b : r.bytes) b = static_cast<std::uint8_t>(rng());
            return r.decode();
        }
        if (rng() % 3 == 0) return Float(static_cast<long long>(rng() % 20001) - 5000) / 10;
        return values[rng() % std::size(values)];
    }

    // The Real fields of the record, as runs of adjacent Reals.
    static constexpr model::TByteRun real_runs[] = {
        {0x000, 8},  {0x059, 9},  {0x0AB, 7},  {0x0D7, 12}, {0x133, 4}, {0x151, 4}, {0x181, 6}, {0x1AF, 8},
        {0x1FD, 35}, {0x2F5, 22}, {0x37A, 2},  {0x386, 4},  {0x3F5, 4},
    };

private:
    static std::uint16_t random_key(std::mt19937& rng) {
        static const std::uint16_t keys[] = {
            tv::kbTab,   tv::kbShiftTab, tv::kbEnter, tv::kbEsc,  tv::kbUp,    tv::kbDown, tv::kbLeft, tv::kbRight,
            tv::kbHome,  tv::kbEnd,      tv::kbBack,  tv::kbDel,  tv::kbIns,   tv::kbF1,   tv::kbF10,  tv::kbCtrlY,
            tv::kbPgUp,  tv::kbPgDn,     ' ',         '.',        '-',         '+',        'e',        'y',
            'n',         tv::kbAlt0,     tv::kbAlt1,  tv::kbAlt2, tv::kbAltF3,
        };
        static const std::uint16_t alt_letters[] = {
            tv::kbAltA, tv::kbAltB, tv::kbAltC, tv::kbAltD, tv::kbAltE, tv::kbAltF, tv::kbAltG, tv::kbAltH, tv::kbAltI,
            tv::kbAltJ, tv::kbAltK, tv::kbAltL, tv::kbAltM, tv::kbAltN, tv::kbAltO, tv::kbAltP, tv::kbAltQ, tv::kbAltR,
            tv::kbAltS, tv::kbAltT, tv::kbAltU, tv::kbAltV, tv::kbAltW, tv::kbAltX, tv::kbAltY, tv::kbAltZ,
        };
        switch (rng() % 4) {
        case 0:
        case 1: return static_cast<std::uint16_t>('0' + rng() % 10);
        case 2: return keys[rng() % std::size(keys)];
        default: return alt_letters[rng() % std::size(alt_letters)];
        }
    }

    // A point inside the modal view most of the time, else anywhere on the screen.
    static tv::TPoint random_point(std::mt19937& rng) {
        tv::TView* top = tv::TView::theTopView;
        if (top != nullptr && rng() % 5 != 0) {
            const tv::TPoint o = top->MakeGlobal({0, 0});
            return {o.x + static_cast<int>(rng() % std::max(1, top->size.x)),
                    o.y + static_cast<int>(rng() % std::max(1, top->size.y))};
        }
        return {static_cast<int>(rng() % 80), static_cast<int>(rng() % 25)};
    }

    static void push_random_event(std::mt19937& rng) {
        if (rng() % 4 != 0) {
            tv::push_key(random_key(rng));
            return;
        }
        const tv::TPoint p = random_point(rng);
        tv::push_mouse(tv::evMouseDown, tv::mbLeftButton, p, rng() % 8 == 0);
        if (rng() % 6 == 0) {
            const tv::TPoint q = random_point(rng);
            tv::push_mouse(tv::evMouseMove, tv::mbLeftButton, q);
            tv::push_mouse(tv::evMouseUp, 0, q);
        } else {
            tv::push_mouse(tv::evMouseUp, 0, p);
        }
    }

    void run_round(const std::function<void(model::TVehicle&)>& command, model::TVehicle& v, std::mt19937& rng,
                   const TOptions& o, int round) {
        int sent = 0;
        int escapes = 0;
        tv::set_headless_idle([&] {
            if (sent >= o.events) {
                if (++escapes > 200) throw FuzzHang();
                // A release first, as the user's hand gives one: a view still tracking a
                // press whose release went to a message box stops there.
                tv::push_mouse(tv::evMouseUp, 0, {0, 0});
                tv::push_key(tv::kbEsc);
                return;
            }
            const int burst = 1 + static_cast<int>(rng() % 8);
            for (int i = 0; i < burst && sent < o.events; ++i, ++sent) push_random_event(rng);
        });

        std::mutex m;
        std::condition_variable cv;
        bool finished = false;
        std::thread watchdog([&] {
            std::unique_lock<std::mutex> lock(m);
            if (!cv.wait_for(lock, std::chrono::seconds(o.watchdog_s), [&] { return finished; })) {
                std::fprintf(stderr, "dialog fuzz: seed %u round %d still running after %d s\n", o.seed, round,
                             o.watchdog_s);
                std::_Exit(3);
            }
        });

        if constexpr (!soft_float_build) std::feclearexcept(FE_INVALID | FE_DIVBYZERO);
        bool unwound = false;
        try {
            command(v);
        } catch (const FuzzHang&) {
            std::string screen;
            for (int y = 0; y < 25; ++y) screen += row(y) + "\n";
            ADD_FAILURE() << "the dialog did not close after " << o.events << " events and 200 Escapes:\n" << screen;
            unwound = true;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the command threw: " << e.what();
            unwound = true;
        }
        if constexpr (!soft_float_build) {
            EXPECT_FALSE(std::fetestexcept(FE_INVALID)) << "an invalid operation (NaN, or a value too large to convert)";
            EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO)) << "a division by zero";
        }
        {
            std::lock_guard<std::mutex> lock(m);
            finished = true;
        }
        cv.notify_one();
        watchdog.join();
        tv::set_headless_idle([] { throw tv::testing::InputExhausted(); });
        tv::clear_input();
        if (unwound) {
            // The modal loops were left by the exception: what they would have restored is
            // gone, and the views still open go with the desktop.
            tv::TView::theTopView = nullptr;
            return;
        }
        EXPECT_EQ(tv::TView::theTopView, nullptr) << "a modal view was left open";
    }

    // A Real that held an ordinary value must not come back as the saturated largest
    // Real, which is what a stored infinity becomes; bytes outside may_change stay.
    static void check_stored(const model::TVehicleData& before, const model::TVehicleData& after, const TOptions& o) {
        for (const auto& run : real_runs)
            for (std::size_t k = 0; k < run.size; ++k) {
                const std::size_t at = run.offset + model::real_size * k;
                const Float b = before.real_at(at), a = after.real_at(at);
                const bool was_max = b == real_max() || b == -real_max();
                const bool is_max = a == real_max() || a == -real_max();
                if (inside(o.may_saturate, at)) continue;
                EXPECT_FALSE(is_max && !was_max) << "offset 0x" << std::hex << at << " overflowed";
            }
        if (o.may_change.empty()) return;
        for (std::size_t i = 0; i < model::vehicle_record_size; ++i) {
            if (inside(o.may_change, i)) continue;
            EXPECT_EQ(before.bytes[i], after.bytes[i]) << "byte 0x" << std::hex << i << " changed";
        }
    }
    static bool inside(const std::vector<model::TByteRun>& runs, std::size_t i) {
        for (const auto& r : runs)
            if (i >= r.offset && i < r.offset + r.size) return true;
        return false;
    }
};

}  // namespace kv::ui::testing
