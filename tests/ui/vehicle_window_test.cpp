#include "ui/vehicle_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/tv/app_fixture.h"
#include "platform/tv/controls/button.h"
#include "platform/tv/controls/label.h"
#include "platform/tv/controls/registrations.h"
#include "platform/tv/objects/dos_stream.h"
#include "platform/tv/stream_error_recorder.h"
#include "platform/tv/views/view_stream.h"
#include "ui/app_commands.h"
#include "temp_dir.h"

namespace kv::ui {
namespace {

using tv::TPoint;
using tv::TRect;

// A program that closes the front vehicle window on the Close command, as the
// application does, and remembers where the command came from.
struct TCloser : tv::TProgram {
    void HandleEvent(tv::TEvent& event) override {
        TProgram::HandleEvent(event);
        if (event.what == tv::evCommand && event.message.command == cmCloseProfile) {
            sender = event.message.infoPtr;
            delete find_vehicle_window(deskTop);
            ClearEvent(event);
        }
    }
    void* sender = nullptr;
};

class VehicleWindowTest : public tv::testing::AppTest {
public:
    void SetUp() override {
        AppTest::SetUp();
        cascade_counter = 0;
    }
    TVehicleDialog* open(std::string_view title = "") {
        return static_cast<TVehicleDialog*>(app->InsertWindow(new TVehicleDialog(title)));
    }
    static tv::TButton* button(TVehicleDialog* w, int i) {
        return dynamic_cast<tv::TButton*>(w->Subviews()[static_cast<std::size_t>(i + 1)]);  // after the frame
    }
    static void keys(TVehicleDialog* w, std::initializer_list<std::uint16_t> codes) {
        for (std::uint16_t c : codes) {
            tv::TEvent e;
            e.what = tv::evKeyDown;
            e.keyDown.keyCode = c;
            w->HandleEvent(e);
        }
    }
};

TEST_F(VehicleWindowTest, LayoutAndTheStateItOpensIn) {
    start();
    // As with no window, or a run window, in front: the new window's buttons work all the same.
    tv::TView::DisableCommands(tv::TCommandSet{cmSaveProfile, cmCloseProfile, cmRunVehicle, cmConditions, cmChassis,
                                               cmTransmission, cmTires, cmDriverOptions, cmEngine, cmAdvancedOptions});
    TVehicleDialog* w = open();
    EXPECT_EQ(w->GetBounds(), TRect(0, 0, 56, 12));
    EXPECT_EQ(w->title, "");
    EXPECT_EQ(w->number, 1);
    EXPECT_EQ(w->helpCtx, hcVehicleWindow);
    struct Row {
        TRect bounds;
        const char* title;
        std::uint16_t command;
    } rows[] = {
        {TRect(2, 2, 18, 4), "~C~onditions", cmConditions},   {TRect(19, 2, 34, 4), "C~h~assis", cmChassis},
        {TRect(35, 2, 53, 4), "~T~ransmission", cmTransmission}, {TRect(2, 4, 18, 6), "Ti~r~es", cmTires},
        {TRect(19, 4, 34, 6), "~E~ngine", cmEngine},          {TRect(35, 4, 53, 6), "Dri~v~er Options", cmDriverOptions},
        {TRect(15, 6, 38, 8), "~A~dvanced Options", cmAdvancedOptions},
    };
    for (int i = 0; i < 7; ++i) {
        tv::TButton* b = button(w, i);
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(b->GetBounds(), rows[i].bounds) << i;
        EXPECT_EQ(b->title, rows[i].title);
        EXPECT_EQ(b->command, rows[i].command);
        EXPECT_FALSE(b->flags & tv::bfDefault);
        EXPECT_EQ(b->helpCtx, tv::hcNoContext);
        EXPECT_FALSE(b->GetState(tv::sfDisabled)) << i;
        EXPECT_TRUE(tv::TView::CommandEnabled(b->command)) << i;
    }
    ASSERT_EQ(w->Subviews().size(), 10u);
    EXPECT_EQ(w->Subviews()[8], w->notes_memo);
    EXPECT_EQ(w->notes_memo->GetBounds(), TRect(2, 8, 54, 11));
    EXPECT_EQ(w->notes_memo->helpCtx, hcNotes);
    EXPECT_FALSE(w->notes_memo->text.can_undo);
    auto* label = dynamic_cast<tv::TLabel*>(w->Subviews()[9]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetBounds(), TRect(2, 7, 9, 8));
    EXPECT_EQ(label->link, w->notes_memo);
    EXPECT_EQ(w->current, button(w, 1));  // "C~h~assis"
    for (std::uint16_t c : {cmSaveProfile, cmCloseProfile, cmRunVehicle}) EXPECT_TRUE(tv::TView::CommandEnabled(c));
}

// Ten positions on the diagonal, numbered 1 to 9 and then 0 (no Alt+digit).
TEST_F(VehicleWindowTest, WindowsCascadeAndAreNumbered) {
    start();
    for (int k = 0; k < 12; ++k) {
        TVehicleDialog* w = open();
        EXPECT_EQ(w->origin, (TPoint{k % 10, k % 10})) << k;
        EXPECT_EQ(w->number, (k + 1) % 10) << k;
    }
}

TEST_F(VehicleWindowTest, ArrowsMoveBetweenTheButtonsButEditTheNotes) {
    start();
    TVehicleDialog* w = open();
    keys(w, {tv::kbDown});
    EXPECT_EQ(w->current, button(w, 2));
    keys(w, {tv::kbRight});
    EXPECT_EQ(w->current, button(w, 3));
    keys(w, {tv::kbUp, tv::kbLeft});
    EXPECT_EQ(w->current, button(w, 1));
    keys(w, {tv::kbLeft, tv::kbLeft});  // back past the first button to the memo
    EXPECT_EQ(w->current, w->notes_memo);
    keys(w, {'o', 'n', 'e', tv::kbEnter, 't', 'w', 'o', tv::kbUp, tv::kbDown, tv::kbLeft, tv::kbRight});
    EXPECT_EQ(w->current, w->notes_memo);
    EXPECT_EQ(w->notes_memo->text.text(), "one\r\ntwo");
}

// The notes reach the record when the memo releases the focus, and when a command
// flushes them while they are being typed, even with no other control to move to.
TEST_F(VehicleWindowTest, NotesReachTheRecord) {
    for (bool buttons_enabled : {true, false}) {
        SCOPED_TRACE(buttons_enabled);
        start();
        if (!buttons_enabled)
            tv::TView::DisableCommands(tv::TCommandSet{cmConditions, cmChassis, cmTransmission, cmTires,
                                                       cmDriverOptions, cmEngine, cmAdvancedOptions});
        TVehicleDialog* w = open();
        w->notes_memo->Select();
        keys(w, {'f', 'a', 's', 't'});
        EXPECT_EQ(w->VehilceObj->data.notes_text(), "");
        w->flush_notes();
        EXPECT_EQ(w->VehilceObj->data.notes_text(), "fast");
        EXPECT_EQ(w->current, w->notes_memo);
        if (buttons_enabled) {
            keys(w, {'e', 'r', tv::kbTab});
            EXPECT_EQ(w->VehilceObj->data.notes_text(), "faster");
            EXPECT_EQ(w->current, button(w, 0));
        }
        delete app;
        app = nullptr;
    }
}

// Notes bytes past the text survive a flush that finds the memo without the focus.
TEST_F(VehicleWindowTest, FlushLeavesTheRecordAloneWhenNothingIsTyped) {
    start();
    TVehicleDialog* w = open();
    w->VehilceObj->data.bytes[model::TVehicleData::notes_at + 100] = 0x5A;
    w->flush_notes();
    EXPECT_EQ(w->current, button(w, 1));
    EXPECT_EQ(w->VehilceObj->data.bytes[model::TVehicleData::notes_at + 100], 0x5A);
}

TEST_F(VehicleWindowTest, TheFrontWindowAnswersTheSearch) {
    start();
    EXPECT_EQ(find_vehicle_window(app), nullptr);
    TVehicleDialog* a = open();
    TVehicleDialog* b = open();
    EXPECT_EQ(find_vehicle_window(app), b);
    a->Select();
    EXPECT_EQ(find_vehicle_window(tv::TProgram::deskTop), a);
}

// The close box becomes the program's Close command with the window as its
// information; the program disposes of the window while the window handles the click.
TEST_F(VehicleWindowTest, CloseBoxClosesThroughTheProgram) {
    auto* closer = new TCloser;
    start(closer);
    TVehicleDialog* back = open();
    TVehicleDialog* front = open();
    front->MoveTo(10, 5);
    int step = 0;
    tv::set_headless_idle([&] {
        switch (step++) {
        case 0: click(TPoint{13, 6}); break;  // the close icon: screen row 6 = desktop row 5
        case 1:
            EXPECT_EQ(closer->sender, front);
            EXPECT_EQ(find_vehicle_window(app), back);
            {  // the window's close command
                tv::TEvent e;
                e.what = tv::evCommand;
                e.message.command = tv::cmClose;
                app->PutEvent(e);
            }
            break;
        case 2:
            EXPECT_EQ(closer->sender, back);
            EXPECT_EQ(find_vehicle_window(app), nullptr);
            key(tv::kbAltX);
            break;
        default: throw tv::testing::InputExhausted();
        }
    });
    app->Run();
    EXPECT_EQ(step, 3);
}

TEST_F(VehicleWindowTest, OpensAProfileAndRefusesAMissingOne) {
    start();
    test::TempDir dir;
    model::TVehicle v;
    v.Init("");
    v.data.set_notes("from disk");
    v.write_profile(dir.file("CAR.PRO"));
    TVehicleDialog* w = open(dir.file("CAR.PRO"));
    EXPECT_EQ(w->title, dir.file("CAR.PRO"));
    EXPECT_EQ(w->VehilceObj->data, v.data);
    EXPECT_EQ(w->notes_memo->text.text(), "from disk");
    EXPECT_THROW(TVehicleDialog(dir.file("NONE.PRO")), model::ProfileError);
    EXPECT_EQ(cascade_counter, 1);  // the refused one took no place
}

// A path too wide for the frame keeps its end, the file name, behind "...", a space away
// from the close icon and the number; one that fits is drawn whole. The window is 56 wide:
// its title has 44 columns.
TEST_F(VehicleWindowTest, LongPathKeepsItsFileNameInTheTitle) {
    start();
    // Names relative to the temporary folder, whose own path may be wider than the frame.
    test::TWorkDir in_temp;
    model::TVehicle v;
    v.Init("");
    const std::size_t room = 44;
    const auto padded = [](std::size_t length, std::string_view name) {
        return std::string(length - name.size() - 1, 'd') + "/" + std::string(name);
    };
    struct {
        const char* what;
        std::string relative;
    } cases[] = {
        {"fits", padded(room, "CAR.PRO")},
        {"one too wide", padded(room + 1, "CAR.PRO")},
        {"much too wide", padded(room + 60, "DEFAULT.PRO")},
        {"a name alone wider than the frame", "d/" + std::string(60, 'n') + ".PRO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string& path = c.relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        v.write_profile(path);
        cascade_counter = 0;
        TVehicleDialog* w = open(path);
        const std::string shown = path.size() <= room ? path : "..." + path.substr(path.size() - (room - 3));
        std::string top(56, '\xCD');
        top[0] = '\xC9';
        top.replace(2, 3, "[\xFE]");
        top.replace(6 - 1, room + 2, " " + shown + " ");
        top[53] = '1';
        top[55] = '\xBB';
        EXPECT_EQ(row(1).substr(0, 56), top);
        delete w;
    }
}

TEST_F(VehicleWindowTest, StreamFormKeepsTheRecordAndAWindowWithoutOneIsAStreamError) {
    start();
    tv::RegisterViews();
    tv::RegisterDialogs();
    tv::RegisterEditors();
    register_vehicle_types();
    test::TempDir dir;
    const std::string name = dir.file("w.bin");
    TVehicleDialog* w = open();
    w->VehilceObj->data.bytes[2000] = 0x77;
    {
        tv::TBufStream out(name, tv::stCreate, 512);
        out.Put(w);
    }
    {
        tv::TBufStream in(name, tv::stOpenRead, 512);
        std::unique_ptr<TVehicleDialog> back(in.Get<TVehicleDialog>());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(in.status, tv::stOk);
        EXPECT_EQ(back->VehilceObj->data, w->VehilceObj->data);
        EXPECT_NE(back->notes_memo, nullptr);
    }
    // The flag that a vehicle follows, zeroed: 4 bytes before the record at the end.
    std::string bytes = test::read_file(name);
    for (std::size_t i = bytes.size() - 2048 - 4; i < bytes.size() - 2048; ++i) bytes[i] = 0;
    test::write_file(name, bytes.substr(0, bytes.size() - 2048));
    test::StreamErrorRecorder errors;
    tv::TBufStream in(name, tv::stOpenRead, 512);
    std::unique_ptr<tv::TObject> back(in.Get());
    EXPECT_EQ(errors.statuses, std::vector<int>{tv::stError});
}

}  // namespace
}  // namespace kv::ui
