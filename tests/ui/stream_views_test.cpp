#include "ui/stream_views.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/tv/app_fixture.h"
#include "platform/tv/dos_stream.h"
#include "platform/tv/registrations.h"
#include "platform/tv/resource_file.h"
#include "platform/tv/round_trip.h"
#include "platform/tv/stream_error_recorder.h"
#include "platform/tv/temp_dir.h"

namespace kv::ui {
namespace {

using namespace kv::tv;

void register_types() {
    RegisterViews();
    RegisterMenus();
    RegisterDialogs();
    RegisterType(RStringList);
    RegisterType(RStrListMaker);
    RegisterType(RHintStatusLine);
    RegisterType(RUseCounter);
}

TEST(UseCounter, IsTwoSignedBytesAfterItsTypeAndSurvivesAWriteBack) {
    register_types();
    test::TempDir dir;
    test::StreamErrorRecorder errors;
    const std::string name = dir.file("KESTRELV.TVR");
    {
        TResourceFile rf(new TBufStream(name, stCreate, 1024));
        TUseCounter c(-2);
        rf.Put(&c, "USEFLAG");
    }
    // The object in the file: type 15004, then -2.
    EXPECT_NE(test::read_file(name).find(std::string("\x9C\x3A\xFE\xFF", 4)), std::string::npos);
    // Start-up's write-back while the count is below 3; negative counts stay negative.
    for (int expected : {-2, -1, 0, 1, 2}) {
        TResourceFile rf(new TBufStream(name, stOpen, 1024));
        std::unique_ptr<TUseCounter> c(rf.Get<TUseCounter>("USEFLAG"));
        ASSERT_TRUE(c);
        EXPECT_EQ(c->UseCount, expected);
        ++c->UseCount;
        rf.Put(c.get(), "USEFLAG");
    }
    TResourceFile rf(new TBufStream(name, stOpenRead, 1024));
    std::unique_ptr<TUseCounter> c(rf.Get<TUseCounter>("USEFLAG"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->UseCount, 3);
    EXPECT_TRUE(errors.statuses.empty());
}

// A hint status line is only ever loaded: write a status line under type 15002.
THintStatusLine* load_hint_line(const TRect& r) {
    TStatusLine line(r, NewStatusDef(0, 0xFFFF, NewStatusKey("~Alt+X~ Exit", kbAltX, cmQuit, nullptr), nullptr));
    test::TempDir dir;
    const std::string name = dir.file("s.bin");
    {
        TBufStream out(name, stCreate, 256);
        out.write_u16(stHintStatusLine);
        line.Store(out);
    }
    TBufStream in(name, stOpenRead, 256);
    return in.Get<THintStatusLine>();
}

class HintApp : public TApplication {
public:
    void InitStatusLine() override {
        TRect r = GetExtent();
        r.a.y = r.b.y - 1;
        statusLine = load_hint_line(r);
    }
};

class HintStatusLineTest : public kv::tv::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        register_types();
        TStrListMaker m;
        m.Put(1100, "The desktop");
        m.Put(8461, "Not a vehicle profile");
        hints.reset(test::round_trip<TStringList>(m).release());
        start(new HintApp);
        ASSERT_TRUE(dynamic_cast<THintStatusLine*>(TProgram::statusLine));
    }
    void TearDown() override {
        hint_strings = nullptr;
        AppTest::TearDown();
    }
    // The status line after the framework's update at the desktop's help context.
    std::string line_at(std::uint16_t desktop_ctx) {
        desk()->helpCtx = desktop_ctx;
        TProgram::statusLine->Update();
        TProgram::statusLine->DrawView();
        return row(24);
    }
    static std::string padded(std::string s) { return s + std::string(80 - s.size(), ' '); }
    std::unique_ptr<TStringList> hints;
};

TEST_F(HintStatusLineTest, ShowsTheHintOfTheContextAfterABar) {
    hint_strings = hints.get();
    EXPECT_EQ(line_at(1100), padded(" Alt+X Exit \xB3 The desktop"));
    // No string for the context: no hint and no bar.
    EXPECT_EQ(line_at(1101), padded(" Alt+X Exit"));
    // No list: never a hint.
    hint_strings = nullptr;
    EXPECT_EQ(line_at(1100), padded(" Alt+X Exit"));
}

TEST_F(HintStatusLineTest, AModalViewWithoutAContextTakesOverTheDesktopsOne) {
    hint_strings = hints.get();
    auto* box = new TDialog(TRect(20, 8, 60, 16), "");
    desk()->Insert(box);
    TView::theTopView = box;
    line_at(8461);  // the box has no context: it takes the desktop's
    EXPECT_EQ(box->helpCtx, 8461);
    EXPECT_EQ(line_at(8461), padded(" Alt+X Exit \xB3 Not a vehicle profile"));
    TView::theTopView = nullptr;
}

}  // namespace
}  // namespace kv::ui
