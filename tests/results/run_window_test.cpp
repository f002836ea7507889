/*
 * Checks the run window from its opening to its closing: its subviews, the panes a run fills, and
 * the globals through which the run finds them. Opening a window publishes its views in
 * run_outputs and opens the chronology on its terminal; run_vehicle_in_window then runs the
 * vehicle and leaves the window in run_window. Other tests abort a run, close windows in turn, or
 * let the program refuse a view or the whole window. The fixture's silent user interface stands in
 * for the keyboard.
 */
#include "results/run_window.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "platform/tv/controls/scroll_bar.h"
#include "platform/tv/controls/static_text.h"
#include "platform/tv/views/frame.h"
#include "results/acceleration_data_window.h"
#include "results/run_status_text.h"
#include "results/run_window_fixture.h"
#include "results/time_slip_window.h"

namespace kv::results::test {
namespace {

using tv::TRect;

// The whole window, 80 columns by 23 rows, with its line characters turned into ASCII.
std::vector<std::string> window_rows() { return RunWindowTest::plain_rows(0, 0, 22, 80); }

TEST_F(RunWindowTest, BeforeTheRunShowsTheHeadingsAndTheBannerButNoPane) {
    vehicle.data.set_profile_name("DRAGSTER.PRO");
    TRunWindow* w = open_window();

    // Subviews in insertion order, with their bounds.
    std::vector<std::pair<const std::type_info*, TRect>> expected = {
        {&typeid(tv::TFrame), TRect(0, 0, 80, 23)},
        {&typeid(tv::TScrollBar), TRect(79, 1, 80, 22)},
        {&typeid(tv::TTerminal), TRect(25, 3, 79, 22)},
        {&typeid(tv::TStaticText), TRect(42, 1, 79, 2)},
        {&typeid(tv::TStaticText), TRect(25, 2, 78, 3)},
        {&typeid(TTimeSlipWindow), TRect(1, 1, 23, 10)},
        {&typeid(TAccelerationDataWindow), TRect(1, 10, 23, 20)},
        {&typeid(TRunStatusText), TRect(1, 20, 22, 22)},
    };
    std::vector<std::pair<const std::type_info*, TRect>> got;
    // typeid of the dereferenced pointer gives the view's actual class, so a subclass in place of
    // the expected type would fail.
    for (tv::TView* p : w->Subviews()) got.emplace_back(&typeid(*p), p->GetBounds());
    // The loop indexes both lists, so unequal lengths must end the test here.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        // Compare the type_info objects, not their addresses, which need not be the same for one
        // type.
        EXPECT_EQ(*got[i].first, *expected[i].first) << i;
        EXPECT_EQ(got[i].second, expected[i].second) << i;
    }

    EXPECT_EQ(w->GetBounds(), desk()->GetExtent());
    EXPECT_EQ(w->title, "DRAGSTER.PRO");
    EXPECT_EQ(w->flags, tv::wfMove | tv::wfClose | tv::wfZoom);
    EXPECT_EQ(w->helpCtx, hcRunWindow);
    EXPECT_EQ(w->Terminal->buffer.capacity(), 8192u);
    // Subview 1 is the scroll bar on the window's right edge.
    EXPECT_EQ(w->Terminal->vScrollBar, w->Subviews()[1]);
    EXPECT_FALSE(w->Terminal->GetState(tv::sfCursorVis));
    EXPECT_EQ(w->current, w->Terminal);  // the only view that can be selected

    // The window's own copy of the vehicle.
    ASSERT_TRUE(w->Vehicle);
    // A separate object with equal contents, so later changes to the caller's vehicle do not reach
    // the window.
    EXPECT_NE(w->Vehicle.get(), &vehicle);
    EXPECT_EQ(w->Vehicle->data, vehicle.data);

    // Published for the run, the chronology open on the terminal.
    EXPECT_EQ(slip(), w->Subviews()[5]);
    EXPECT_EQ(accel(), w->Subviews()[6]);
    EXPECT_EQ(status(), w->Subviews()[7]);
    // Both panes exist from the start but stay hidden until a run has something to show in them.
    EXPECT_FALSE(slip()->GetState(tv::sfVisible));
    EXPECT_FALSE(accel()->GetState(tv::sfVisible));
    EXPECT_TRUE(chronology.is_open());
    EXPECT_EQ(chronology.device(), w->Terminal);
    EXPECT_EQ(kv::run::run_outputs.chronology, &chronology);

    // The # at the end is the scroll bar, which covers the frame's right side on rows 1 to 21.
    const std::string blank = "|" + std::string(78, ' ') + "#";
    std::vector<std::string> screen = {
        "+-[#]---------------------------- DRAGSTER.PRO ----------------------------[#]-+",
        "|                                            RUN CHRONOLOGY                    #",
        "|                             EVENT         TIME  DISTANCE  SPEED    G's   RPM #",
    };
    while (screen.size() < 20) screen.push_back(blank);
    screen.push_back("|   Kestrelvane(tm)                                                            #");
    screen.push_back("|    Version v3.0f                                                             #");
    screen.push_back("+------------------------------------------------------------------------------+");
    EXPECT_EQ(window_rows(), screen);
}

TEST_F(RunWindowTest, TheDefaultQuarterMileFillsBothPanes) {
    // Taken before the run, because the run changes the vehicle it is given.
    const model::TVehicleData before = vehicle.data;
    ASSERT_TRUE(run_vehicle_in_window(vehicle));
    TRunWindow* w = run_window;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(desk()->current, w);

    const std::vector<std::string> left = {
        "|+---- Time Slip -----+",
        "||   60FT. ...  2.321 |",
        "||  330FT. ...  6.267 |",
        "||  660FT. ...  9.575 |",
        "||    MPH. ...  74.09 |",
        "|| 1000FT. ... 12.407 |",
        "||    E.T. ... 14.791 |",
        "||    MPH. ...  94.36 |",
        "|+--------------------+",
        "|+--- Acceleration ---+",
        "||SPEED   TIME   DIST.|",
        "||0- 30   2.60    55.8|",
        "||0- 60   6.55   322.0|",
        "||                    |",
        "||                    |",
        "||--------------------|",
        "||0- 38   3.47   100  |",
        "||0- 69   8.43   500  |",
        "|+--------------------+",
        "|   Kestrelvane(tm)    ",
        "|    Version v3.0f     ",
    };
    // Window row 1 is the first string, hence y - 1: nine rows of time slip, ten of acceleration,
    // two of status text.
    for (int y = 1; y <= 21; ++y) EXPECT_EQ(plain_at(0, y, 23), left[static_cast<std::size_t>(y - 1)]) << y;

    const std::string finish = "Finish Line      15.164   1320     95.00   0.12  5417";
    const tv::TTerminalBuffer& b = w->Terminal->buffer;
    EXPECT_EQ(b.line(b.line_count() - 1), finish);
    // The terminal is 54 columns wide and ends at window row 21, so the newest line, 53 characters
    // long, shows there with one blank after it.
    EXPECT_EQ(text_at(25, 21, 54), finish + " ");
    EXPECT_EQ(text_at(25, 20, 54), "                 14.687   1254     93.71   0.13  5349 ");

    // The chronology is closed after the run; the window's copy keeps the vehicle as it
    // was, while the run has written its results back into the vehicle it ran.
    EXPECT_FALSE(chronology.is_open());
    EXPECT_EQ(kv::run::run_outputs.chronology, nullptr);
    EXPECT_EQ(w->Vehicle->data, before);
    EXPECT_NE(vehicle.data, before);
}

TEST_F(RunWindowTest, ATopSpeedRunShowsItsTopSpeedRowAndHighlightsTheStatusMeanwhile) {
    // The fixture puts the run parameters back to their defaults afterwards.
    kv::run::run_parameters.run_type = kv::run::run_top_speed;
    std::vector<std::string> during;
    // The run polls the keyboard while it calculates, which is the chance to look at the screen in
    // mid-run. The first poll that finds the status text selected is kept, and later ones leave it
    // alone.
    ui.on_poll = [&] {
        if (during.empty() && status() && status()->GetState(tv::sfSelected))
            during = {text_at(1, 20, 21), text_at(1, 21, 21)};
    };
    ASSERT_TRUE(run_vehicle_in_window(vehicle));
    EXPECT_EQ(during, (std::vector<std::string>{"     Calculating     ", "      Top Speed      "}));

    EXPECT_EQ(plain_at(1, 11, 22), "|SPEED   TIME   DIST.|");
    EXPECT_EQ(plain_at(1, 12, 22), "|0- 30   2.60    55.8|");
    EXPECT_EQ(plain_at(1, 13, 22), "|0- 60   6.55   322.0|");
    // Rows 14 and 15 are blank after the default quarter mile; here they hold the 0-100 row and
    // the top speed row.
    EXPECT_EQ(plain_at(1, 14, 22), "|0-100  17.46  1648.3|");
    EXPECT_EQ(plain_at(1, 15, 22), "|0-135  84.52 14343  |");
    EXPECT_EQ(plain_at(0, 20, 23), "|   Kestrelvane(tm)    ");
    // The selection must be taken back along with the text, or the banner would stay highlighted.
    EXPECT_FALSE(status()->GetState(tv::sfSelected));
    const tv::TTerminalBuffer& b = run_window->Terminal->buffer;
    EXPECT_EQ(b.line(b.line_count() - 1).substr(0, 9), "Top Speed");
}

TEST_F(RunWindowTest, AnAbortedRunLeavesBothPanesHidden) {
    // Set before the run starts, so that its first look at the keyboard finds Escape.
    ui.escape = true;
    // An aborted run still counts as run: the result is true and the window stays open.
    ASSERT_TRUE(run_vehicle_in_window(vehicle));
    EXPECT_FALSE(slip()->GetState(tv::sfVisible));
    EXPECT_FALSE(accel()->GetState(tv::sfVisible));
    // Rows 1 to 19 are the area of the two panes, so blanks there mean neither has drawn.
    for (int y = 1; y <= 19; ++y) EXPECT_EQ(plain_at(0, y, 23), "|" + std::string(22, ' ')) << y;
    EXPECT_FALSE(ui.escape);  // the run read the key
    EXPECT_FALSE(chronology.is_open());
}

// Every global and every entry the run uses points at the newest window's views, and
// at nothing once that window is closed.
TEST_F(RunWindowTest, ClosingAWindowLeavesNothingPointingAtItsViews) {
    TRunWindow* older = open_window();
    // Leaves the chronology closed, as after a run, before the second window opens it on its own
    // terminal.
    chronology.close();
    TRunWindow* newer = open_window();
    // open_window does not set this global, so the test does it by hand.
    run_window = newer;
    // A copy of the entries as the newer window published them, to compare with after the older
    // one closes.
    const kv::run::TRunOutputs published = kv::run::run_outputs;
    ASSERT_EQ(slip()->owner, newer);

    // Closing a window may clear just those entries that point at its own views; these belong to
    // the newer one.
    older->Close();
    EXPECT_EQ(kv::run::run_outputs.time_slip_window, published.time_slip_window);
    EXPECT_EQ(kv::run::run_outputs.acceleration_data_window, published.acceleration_data_window);
    EXPECT_EQ(kv::run::run_outputs.run_status_text, published.run_status_text);
    EXPECT_EQ(kv::run::run_outputs.chronology, &chronology);
    EXPECT_EQ(run_window, newer);
    EXPECT_EQ(chronology.device(), newer->Terminal);

    newer->Close();
    EXPECT_EQ(run_window, nullptr);
    EXPECT_EQ(kv::run::run_outputs.time_slip_window, nullptr);
    EXPECT_EQ(kv::run::run_outputs.acceleration_data_window, nullptr);
    EXPECT_EQ(kv::run::run_outputs.run_status_text, nullptr);
    EXPECT_EQ(kv::run::run_outputs.chronology, nullptr);
    EXPECT_EQ(chronology.device(), nullptr);
    EXPECT_FALSE(chronology.is_open());
}

// The program refuses one view of a second run window: the run goes on without it and
// writes nothing into the first window.
template <class Refused>
bool is_a(tv::TView* p) {
    // Also matches classes derived from Refused. Each instance is an ordinary function, which the
    // case table can hold as a pointer.
    return dynamic_cast<Refused*>(p) != nullptr;
}

TEST_F(RunWindowTest, ARefusedViewNeverLeavesTheRunWritingIntoAnotherWindow) {
    struct Case {
        const char* name;
        bool (*refused)(tv::TView*);
        bool terminal, slip, accel;  // what the second window has
    };
    const Case cases[] = {
        {"terminal", is_a<tv::TTerminal>, false, true, true},
        {"time slip", is_a<TTimeSlipWindow>, true, false, true},
        {"acceleration data", is_a<TAccelerationDataWindow>, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first run reads this Escape and so clears it, which lets the second run go on to its
        // end.
        ui.escape = true;  // the first window's panes stay empty
        // The case before left its refusal in place, and the first window needs all its views.
        program->refuse = nullptr;
        ASSERT_TRUE(run_vehicle_in_window(vehicle));
        TRunWindow* first = run_window;
        // The aborted run may already have written lines, so the count is compared, not taken to
        // be zero.
        const int first_lines = first->Terminal->buffer.line_count();

        program->refuse = c.refused;
        model::TVehicle second_vehicle;
        second_vehicle.Init("");
        ASSERT_TRUE(run_vehicle_in_window(second_vehicle));
        TRunWindow* second = run_window;

        EXPECT_EQ(first->Terminal->buffer.line_count(), first_lines);
        // The panes are the subviews that are windows themselves; a visible one would mean the
        // second run had shown its results there.
        for (tv::TView* p : first->Subviews()) {
            if (dynamic_cast<tv::TWindow*>(p) != nullptr) {
                EXPECT_FALSE(p->GetState(tv::sfVisible));
            }
        }
        // A refused terminal leaves a null pointer, which must be checked before the buffer is
        // read.
        EXPECT_EQ(second->Terminal != nullptr, c.terminal);
        if (c.terminal) {
            // More lines than ten show that the run really wrote its chronology into the second
            // window.
            EXPECT_GT(second->Terminal->buffer.line_count(), 10);
        }
        // The refused pane's entry stays empty rather than pointing at the first window's.
        EXPECT_EQ(slip() != nullptr, c.slip);
        EXPECT_EQ(accel() != nullptr, c.accel);
        if (c.slip) {
            EXPECT_TRUE(slip()->GetState(tv::sfVisible));
        }
        if (c.accel) {
            EXPECT_TRUE(accel()->GetState(tv::sfVisible));
        }
        // Both windows go before the next case, so that it starts with an empty desktop and
        // cleared entries.
        first->Close();
        second->Close();
    }
}

// A desktop view that will not give up the focus, as a field holding a value it
// rejects.
class TStubbornView : public tv::TView {
public:
    // ofValidate makes the view's Valid be asked before it loses the focus, and ofSelectable lets
    // it have the focus at all.
    TStubbornView() : tv::TView(TRect(0, 0, 1, 1)) { options |= tv::ofSelectable | tv::ofValidate; }
    // Refuses just the release of the focus; other commands, such as those for closing, pass.
    bool Valid(std::uint16_t command) override { return command != tv::cmReleasedFocus; }
};

TEST_F(RunWindowTest, AWindowTheProgramRefusesRunsNothing) {
    // The desktop owns the view and deletes it with the program. It holds the focus, so the new
    // run window cannot take it.
    desk()->Insert(new TStubbornView);
    const model::TVehicleData before = vehicle.data;
    EXPECT_FALSE(run_vehicle_in_window(vehicle));
    // The refused window had already published its views while being built, so these checks also
    // cover the clearing when it goes.
    EXPECT_EQ(run_window, nullptr);
    EXPECT_EQ(kv::run::run_outputs.time_slip_window, nullptr);
    EXPECT_EQ(kv::run::run_outputs.chronology, nullptr);
    // Equal data shows that the run never started.
    EXPECT_EQ(vehicle.data, before);
}

}  // namespace
}  // namespace kv::results::test
