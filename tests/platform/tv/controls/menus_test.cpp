#include "platform/tv/controls/menus.h"

#include <gtest/gtest.h>

#include "platform/tv/app_fixture.h"

namespace kv::tv::testing {
namespace {

enum : std::uint16_t { cmNew = 151, cmOpen = 152, cmSave = 153, cmAbout = 158, cmDeep = 170 };

// A program whose menu bar has File (New, Open, a separator, Save, Exit with Alt+X)
// and Help (About, More > Deep); it records the commands that reach it.
class TMenuApp : public TProgram {
public:
    void InitMenuBar() override {
        TRect r = GetExtent();
        r.b.y = 1;
        menuBar = new TMenuBar(
            r, NewMenu(NewSubMenu(
                   "~F~ile", 0,
                   NewMenu(NewItem("~N~ew", "", 0, cmNew, 1001,
                                   NewItem("~O~pen", "F3", kbF3, cmOpen, 1002,
                                           NewLine(NewItem("~S~ave", "F2", kbF2, cmSave, 0,
                                                           NewItem("E~x~it", "Alt+X", kbAltX, cmQuit, 0, nullptr)))))),
                   NewSubMenu("~H~elp", 0,
                              NewMenu(NewItem("~A~bout", "", 0, cmAbout, 0,
                                              NewSubMenu("~M~ore", 0, NewMenu(NewItem("~D~eep", "", 0, cmDeep, 0, nullptr)),
                                                         nullptr))),
                              nullptr))));
    }
    void HandleEvent(TEvent& e) override {
        if (e.what == evCommand && e.message.command != cmQuit && e.message.command != cmMenu) commands.push_back(e.message.command);
        TProgram::HandleEvent(e);
    }
    std::vector<std::uint16_t> commands;
};

class MenuTest : public AppTest {
public:
    TMenuApp* menu_app() { return static_cast<TMenuApp*>(app); }
};

TEST_F(MenuTest, MenusByKeys) {
    struct Case {
        const char* name;
        std::vector<std::uint16_t> keys;
        std::vector<std::uint16_t> commands;
    };
    const Case cases[] = {
        {"Alt+F then Enter on the first item", {kbAltF, kbEnter}, {cmNew}},
        {"Alt+F, Down, Enter", {kbAltF, kbDown, kbEnter}, {cmOpen}},
        {"Down skips the separator", {kbAltF, kbDown, kbDown, kbEnter}, {cmSave}},
        {"Up wraps to the last item", {kbAltF, kbUp, kbUp, kbEnter}, {cmSave}},
        {"hot letter inside the box", {kbAltF, 'o'}, {cmOpen}},
        {"Right moves to the next box", {kbAltF, kbRight, kbEnter}, {cmAbout}},
        {"Left wraps to the last box", {kbAltF, kbLeft, kbEnter}, {cmAbout}},
        {"submenu opened with Right", {kbAltH, kbDown, kbRight, kbEnter}, {cmDeep}},
        {"F10 selects the bar, Down opens", {kbF10, kbDown, kbEnter}, {cmNew}},
        {"Escape twice leaves", {kbAltF, kbEsc, kbEsc, 'n'}, {}},
        {"Alt letter of another menu", {kbAltF, kbAltH, kbEnter}, {cmAbout}},
        {"key shortcut without the menu", {kbF3}, {cmOpen}},
        {"key shortcut inside the menu", {kbAltH, kbF2}, {cmSave}},
    };
    for (const auto& k : cases) {
        SetUp();
        start(new TMenuApp);
        for (auto c : k.keys) key(c);
        key(kbAltX);
        app->Run();
        EXPECT_EQ(menu_app()->commands, k.commands) << k.name;
        TearDown();
    }
}

TEST_F(MenuTest, DisabledItemsAreShownButNeverChosen) {
    start(new TMenuApp);
    TView::DisableCommands({cmOpen});
    app->Idle();  // the change reaches the menu bar
    for (auto c : {kbAltF, kbDown, kbEnter, kbEsc, kbF3}) key(c);
    key(kbAltX);
    app->Run();
    EXPECT_TRUE(menu_app()->commands.empty());
}

TEST_F(MenuTest, BoxDrawsItemsKeyTextsAndSeparators) {
    start(new TMenuApp);
    key(kbAltF);
    bool once = false;
    set_headless_idle([this, &once] {
        if (once) throw InputExhausted();
        once = true;
        // the File box is open under its title
        EXPECT_EQ(row(0).substr(0, 14), "  File  Help  ");
        EXPECT_EQ(row(1).substr(1, 17), std::string(" \xDA") + std::string(13, '\xC4') + "\xBF ");
        EXPECT_EQ(row(2).substr(2, 15), std::string("\xB3 New         \xB3"));
        EXPECT_EQ(row(3).substr(2, 15), std::string("\xB3 Open     F3 \xB3"));
        EXPECT_EQ(row(4).substr(2, 15), std::string("\xC3") + std::string(13, '\xC4') + "\xB4");
        EXPECT_EQ(row(6).substr(2, 15), std::string("\xB3 Exit  Alt+X \xB3"));
        EXPECT_EQ(attr(1, 0), 0x20);  // the open menu's title, selected
        EXPECT_EQ(attr(2, 0), 0x24);  // and its hot letter
        EXPECT_EQ(attr(5, 2), 0x20);  // the current item, selected colour
        EXPECT_EQ(attr(4, 2), 0x24);  // its hot letter
        EXPECT_EQ(attr(4, 3), 0x74);  // hot letter of a normal item
        EXPECT_EQ(attr(5, 3), 0x70);
        EXPECT_EQ(attr(18, 3), ShadowAttr);
        push_key(kbEsc);
        push_key(kbEsc);
        push_key(kbAltX);
    });
    app->Run();
}

TEST_F(MenuTest, MouseOpensAMenuAndChoosesAnItem) {
    start(new TMenuApp);
    click({2, 0});   // "File"
    click({5, 3});   // "Open"
    click({10, 0});  // "Help"
    click({40, 12}); // outside: closes
    key(kbAltX);
    app->Run();
    EXPECT_EQ(menu_app()->commands, std::vector<std::uint16_t>{cmOpen});
}

TEST_F(MenuTest, OnlyTheLeftButtonTracksAndChooses) {
    start(new TMenuApp);
    click({2, 0});  // File open, New current
    auto right = [](std::uint16_t what, TPoint where) { push_mouse(what, what == evMouseUp ? 0 : mbRightButton, where); };
    right(evMouseDown, {5, 2});  // a right click on the current item
    right(evMouseUp, {5, 2});
    right(evMouseDown, {5, 2});  // a right drag onto Open and onto Help
    right(evMouseMove, {5, 3});
    right(evMouseMove, {10, 0});
    right(evMouseUp, {10, 0});
    right(evMouseDown, {40, 12});  // a right click outside keeps the menu open
    right(evMouseUp, {40, 12});
    key(kbDown);  // the menu is still File with New current
    key(kbEnter);
    key(kbAltX);
    app->Run();
    EXPECT_EQ(menu_app()->commands, std::vector<std::uint16_t>{cmOpen});
}

TEST_F(MenuTest, AClickOnTheBarBesideItsTitlesClosesIt) {
    start(new TMenuApp);
    click({30, 0});
    key('f');  // reaches the desktop, not the File title
    key('o');
    key(kbAltX);
    app->Run();
    EXPECT_TRUE(menu_app()->commands.empty());
    EXPECT_EQ(attr(1, 0), 0x70);  // no title left selected
}

}  // namespace
}  // namespace kv::tv::testing
