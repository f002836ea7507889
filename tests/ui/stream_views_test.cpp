/*
 * Writes view objects, a use counter and a string list to temporary streams or resource files,
 * reads them back, and checks both the type numbers and the restored fields. Further tests run an
 * application on a text screen and compare rows and colour attributes. Types have to be registered
 * before anything is put or got, including the status line that the application loads while it
 * starts. The hint tests share the global hint_strings, which points at a list owned by the
 * fixture, so it is cleared before that list goes away.
 */
#include "ui/stream_views.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/tv/app_fixture.h"
#include "platform/tv/objects/dos_stream.h"
#include "platform/tv/controls/registrations.h"
#include "platform/tv/objects/resource_file.h"
#include "platform/tv/round_trip.h"
#include "platform/tv/stream_error_recorder.h"
#include "temp_dir.h"
#include "ui/app_commands.h"

namespace kv::ui {
namespace {

using namespace kv::tv;

// Get finds the class to build by the type number in the stream, so this comes before the
// streaming in each test that needs it.
void register_types() {
    RegisterViews();
    RegisterMenus();
    RegisterDialogs();
    RegisterType(RStringList);
    RegisterType(RStrListMaker);
    RegisterType(RHintStatusLine);
    RegisterType(RTitleText);
    RegisterType(RUseCounter);
    register_page_indicator();
}

// The stream type word of an object as Put writes it.
std::uint16_t stream_type_of(const TObject& o) {
    test::TempDir dir;
    const std::string name = dir.file("t.bin");
    {
        // The inner block destroys the stream before the file is read back; until then the bytes
        // may still sit in its 64-byte buffer.
        TBufStream out(name, stCreate, 64);
        out.Put(&o);
    }
    const std::string bytes = test::read_file(name);
    // Low byte first: 15003 is 0x3A9B, stored as 9B 3A. The casts to uint8_t keep a byte such as
    // 9B from being sign-extended where char is signed, which would set the high bits of the
    // result.
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes.at(0)) | static_cast<std::uint8_t>(bytes.at(1)) << 8);
}

TEST(OwnStreamTypes, RoundTripUnderTheirNumbers) {
    register_types();
    test::StreamErrorRecorder errors;
    TTitleText title(TRect(40, 0, 80, 1), "\x03Kestrelvane for DOS v3.0f");
    EXPECT_EQ(stream_type_of(title), 15003);
    auto t = test::round_trip<TTitleText>(title);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->text, title.text);
    EXPECT_EQ(t->GetBounds(), title.GetBounds());

    // A negative page and a total beyond 16 bits show that both fields keep their sign and full
    // width.
    TPageIndicator page(TRect(0, 0, 30, 1), -7, 123456789);
    EXPECT_EQ(stream_type_of(page), 992);
    auto p = test::round_trip<TPageIndicator>(page);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Current, -7);
    EXPECT_EQ(p->Total, 123456789);
    EXPECT_EQ(p->GetBounds(), page.GetBounds());

    // The lowest value a signed 16-bit count can hold.
    TUseCounter counter(-32768);
    EXPECT_EQ(stream_type_of(counter), 15004);
    auto c = test::round_trip<TUseCounter>(counter);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->UseCount, -32768);
    EXPECT_TRUE(errors.statuses.empty());
}

TEST(UseCounter, IsTwoSignedBytesAfterItsTypeAndSurvivesAWriteBack) {
    register_types();
    test::TempDir dir;
    test::StreamErrorRecorder errors;
    const std::string name = dir.file("KESTRELV.TVR");
    {
        // Scoped so that the resource file is closed, and its contents are on disk, before the raw
        // bytes are searched.
        TResourceFile rf(new TBufStream(name, stCreate, 1024));
        TUseCounter c(-2);
        rf.Put(&c, "USEFLAG");
    }
    // The object in the file: type 15004, then -2.
    EXPECT_NE(test::read_file(name).find(std::string("\x9C\x3A\xFE\xFF", 4)), std::string::npos);
    // Start-up's write-back while the count is below 3; negative counts stay negative.
    for (int expected : {-2, -1, 0, 1, 2}) {
        // Reopened on each pass, so the count travels through the file and not through memory.
        // Putting it under the same key makes the next Get return the new value: -2 is read first,
        // 2 last, and 3 is what remains.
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
    // The definition spans contexts 0 to 0xFFFF, so the Exit item shows whatever the help context
    // is.
    TStatusLine line(r, NewStatusDef(0, 0xFFFF, NewStatusKey("~Alt+X~ Exit", kbAltX, cmQuit, nullptr), nullptr));
    test::TempDir dir;
    const std::string name = dir.file("s.bin");
    {
        TBufStream out(name, stCreate, 256);
        // The type word is written by hand, followed by the plain status line's own data. Get then
        // reads the word and builds a THintStatusLine from that data.
        out.write_u16(stHintStatusLine);
        line.Store(out);
    }
    TBufStream in(name, stOpenRead, 256);
    return in.Get<THintStatusLine>();
}

// Puts a loaded hint line on the bottom row of the screen in place of the standard status line.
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
        // Has to precede start(), since InitStatusLine loads its object through the registered
        // types.
        register_types();
        TStrListMaker m;
        m.Put(hcDesktop, "The desktop");
        m.Put(hcNotAProfile, "Not a vehicle profile");
        // The maker's stored form is what a TStringList loads, so the round trip turns the two Put
        // calls into a readable list, which the fixture then owns.
        hints.reset(test::round_trip<TStringList>(m).release());
        start(new HintApp);
        ASSERT_TRUE(dynamic_cast<THintStatusLine*>(TProgram::statusLine));
    }
    void TearDown() override {
        // hint_strings is a bare pointer into the list held by hints; left set, it would dangle
        // once the fixture is destroyed.
        hint_strings = nullptr;
        AppTest::TearDown();
    }
    // The status line after the framework's update at the desktop's help context.
    std::string line_at(std::uint16_t desktop_ctx) {
        desk()->helpCtx = desktop_ctx;
        TProgram::statusLine->Update();
        // Drawn explicitly, so the row is current whether or not Update has redrawn it.
        TProgram::statusLine->DrawView();
        return row(24);
    }
    // Fills s to the 80 columns of a row. A longer s would make the unsigned subtraction wrap to a
    // huge count.
    static std::string padded(std::string s) { return s + std::string(80 - s.size(), ' '); }
    std::unique_ptr<TStringList> hints;
};

TEST_F(HintStatusLineTest, ShowsTheHintOfTheContextAfterABar) {
    hint_strings = hints.get();
    EXPECT_EQ(line_at(hcDesktop), padded(" Alt+X Exit \xB3 The desktop"));
    // No string for the context: no hint and no bar.
    EXPECT_EQ(line_at(hcVehicleWindow), padded(" Alt+X Exit"));
    // No list: never a hint.
    hint_strings = nullptr;
    EXPECT_EQ(line_at(hcDesktop), padded(" Alt+X Exit"));
}

TEST_F(HintStatusLineTest, AModalViewWithoutAContextTakesOverTheDesktopsOne) {
    hint_strings = hints.get();
    auto* box = new TDialog(TRect(20, 8, 60, 16), "");
    desk()->Insert(box);
    // Stands in for running the box modally. It is set back to nullptr at the end, because this
    // static pointer outlasts the box.
    TView::theTopView = box;
    line_at(hcNotAProfile);  // the box has no context: it takes the desktop's
    EXPECT_EQ(box->helpCtx, hcNotAProfile);
    EXPECT_EQ(line_at(hcNotAProfile), padded(" Alt+X Exit \xB3 Not a vehicle profile"));
    TView::theTopView = nullptr;
}

TEST_F(HintStatusLineTest, ItIsStoredUnderItsOwnNumberWithTheStatusLinesForm) {
    // The cast is sound because SetUp has already asserted the dynamic type.
    auto* line = static_cast<THintStatusLine*>(TProgram::statusLine);
    EXPECT_EQ(stream_type_of(*line), 15002);
    auto back = test::round_trip<THintStatusLine>(*line);
    ASSERT_TRUE(back && back->defs && back->defs->items);
    EXPECT_EQ(back->defs->items->text, "~Alt+X~ Exit");
}

class DrawTest : public kv::tv::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        start();
    }
};

TEST_F(DrawTest, TheTitleIsCentredInTheApplicationsEntry13) {
    auto* title = new TTitleText(TRect(40, 0, 80, 1), "\x03Kestrelvane for DOS v3.0f");
    app->Insert(title);
    title->DrawView();
    // The leading \x03 asks for centring and is not drawn. The remaining 25 characters leave 15 of
    // the 40 columns free: 7 on the left and the odd one on the right, making 8.
    EXPECT_EQ(row(0).substr(40), std::string(7, ' ') + "Kestrelvane for DOS v3.0f" + std::string(8, ' '));
    EXPECT_EQ(attr(50, 0), ColorAppPalette()[13]);
}

TEST_F(DrawTest, ThePageIndicatorWritesItsNumbersOnADoubleLine) {
    // An owner whose entries 2, 8 and 9 are the application's, which differ.
    struct TOwner : TGroup {
        using TGroup::TGroup;
        // An identity mapping: entry n leads to the application's entry n. It is static because
        // the caller receives a pointer to it.
        const TPalette* GetPalette() const override {
            static const TPalette p{1, 2, 3, 4, 5, 6, 7, 8, 9};
            return &p;
        }
    };
    auto* w = new TOwner(TRect(0, 1, 40, 10));
    app->Insert(w);
    auto* page = new TPageIndicator(TRect(1, 1, 21, 2), 3, 5);
    w->Insert(page);
    page->DrawView();
    const auto e2 = static_cast<std::uint8_t>(page->GetColor(2));
    const auto e4 = static_cast<std::uint8_t>(page->GetColor(4));
    const auto e5 = static_cast<std::uint8_t>(page->GetColor(5));
    // If these colours were equal, the attribute checks below could pass with the wrong entry in
    // use.
    ASSERT_TRUE(e2 != e4 && e4 != e5) << int(e2) << " " << int(e4) << " " << int(e5);
    // The owner starts at row 1 and the indicator one row and one column inside it, hence row 2,
    // column 1. The text takes 8 of its 20 columns and the line fills the other 12.
    EXPECT_EQ(row(2).substr(1, 20), " 3 of 5 " + std::string(12, '\xCD'));
    for (int x = 1; x < 21; ++x) EXPECT_EQ(attr(x, 2), e2) << x;

    page->Current = 6;
    page->DrawView();
    EXPECT_EQ(row(2).substr(1, 20), " 6 of 5 " + std::string(12, '\xCD'));
    // With the page above the total, the 8 text columns change to entry 4 and the page digit in
    // column 2 to entry 5. The double line, from column 9, stays in entry 2.
    for (int x = 1; x < 9; ++x) EXPECT_EQ(attr(x, 2), x == 2 ? e5 : e4) << x;
    EXPECT_EQ(attr(9, 2), e2);
}

}  // namespace
}  // namespace kv::ui
