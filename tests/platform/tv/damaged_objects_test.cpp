// The resource file's checksums catch damage made by accident; a file made with wrong
// contents but right checksums reaches the loaders themselves. Every loader must turn
// any bytes into a stream error or a sound object that can be shown.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/tv/app_fixture.h"
#include "platform/tv/controls/button.h"
#include "platform/tv/controls/cluster.h"
#include "platform/tv/text/editor.h"
#include "platform/tv/help/help_file.h"
#include "platform/tv/controls/history.h"
#include "platform/tv/controls/input_line.h"
#include "platform/term/keys.h"
#include "platform/tv/controls/label.h"
#include "platform/tv/controls/list_viewer.h"
#include "platform/tv/controls/picture_validator.h"
#include "platform/tv/controls/registrations.h"
#include "platform/tv/controls/scroll_bar.h"
#include "platform/tv/controls/static_text.h"
#include "platform/tv/stream_error_recorder.h"
#include "platform/tv/objects/string_list.h"

namespace kv::tv {
namespace {

using testing::AppTest;

// A stream over bytes in memory.
class TBytes : public TStream {
public:
    // The position never passes the end of the bytes: Seek clamps to it, Write extends the bytes
    // as far as it moves, and Truncate cuts exactly at the position. Read relies on this, because
    // its subtraction is unsigned and would wrap around otherwise.
    explicit TBytes(std::string bytes = {}) : bytes_(std::move(bytes)) {}
    void Read(void* buf, std::size_t count) override {
        if (status == stOk && bytes_.size() - pos_ >= count) {
            std::memcpy(buf, bytes_.data() + pos_, count);
            pos_ += count;
            return;
        }
        if (status == stOk) Error(stReadError, 0);
        // A read that can't be met in full gives zeros and leaves the position alone, so a loader
        // that goes on after the error works with zero counts and not with uninitialised memory.
        // Only the first failure is reported.
        std::memset(buf, 0, count);
    }
    void Write(const void* buf, std::size_t count) override {
        // Overwrites what is there and appends the rest: writing 4 bytes at position 3 of 5
        // replaces 2 and leaves 7.
        bytes_.replace(pos_, std::min(count, bytes_.size() - pos_), static_cast<const char*>(buf), count);
        pos_ += count;
    }
    // A negative position becomes a huge unsigned number and so ends up at the end, like one that
    // is too large.
    void Seek(std::int32_t pos) override { pos_ = std::min(static_cast<std::size_t>(pos), bytes_.size()); }
    std::int32_t GetPos() override { return static_cast<std::int32_t>(pos_); }
    std::int32_t GetSize() override { return static_cast<std::int32_t>(bytes_.size()); }
    void Truncate() override { bytes_.resize(pos_); }
    bool writable() const override { return true; }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
    std::size_t pos_ = 0;
};

// Gives the bytes that Put writes for the object, the form that Get reads back in load_all. The
// object's type has to be registered by then, which SetUp does.
std::string stored(const TObject& obj) {
    TBytes s;
    s.Put(&obj);
    EXPECT_EQ(s.status, stOk);
    return s.bytes();
}

// Truncations, every bit flipped, and random bytes and small numbers written over
// every 16-bit field position (counts, lengths and places are 16 bits or 8).
std::vector<std::string> mutations(const std::string& good, unsigned seed) {
    // With a fixed seed the list is the same in each run, so the case number in a failure message
    // is enough to find the bytes again.
    std::mt19937 rng(seed);
    std::vector<std::string> out;
    // Starts with the empty file and tries each length up to 16, then takes growing steps: after
    // 16 comes 18, after 32 comes 35.
    for (std::size_t n = 0; n < good.size(); n += 1 + n / 16) out.push_back(good.substr(0, n));
    for (std::size_t bit = 0; bit < good.size() * 8; ++bit) {
        std::string f = good;
        // Bit 10, for example, is in byte 1 under the mask 1 << 2.
        f[bit / 8] = static_cast<char>(f[bit / 8] ^ (1 << (bit % 8)));
        out.push_back(f);
    }
    const std::uint16_t values[] = {0, 1, 0x80, 0xFF, 0x8000, 0xFFFF};
    // Moves on by one byte, not two, because a field may begin at an odd place. The bound leaves
    // room for the second byte.
    for (std::size_t at = 0; at + 1 < good.size(); ++at)
        for (std::uint16_t v : values) {
            std::string f = good;
            // The low byte goes first, so 0x8000 is written as 00 80.
            f[at] = static_cast<char>(v & 0xFF);
            f[at + 1] = static_cast<char>(v >> 8);
            out.push_back(f);
        }
    for (int i = 0; i < 300; ++i) {
        std::string f = good;
        // Needs a good file that isn't empty, as the remainder by a size of 0 is undefined. The
        // same place may be drawn twice, so up to four bytes change.
        for (int k = 0; k < 4; ++k) f[rng() % f.size()] = static_cast<char>(rng());
        out.push_back(f);
    }
    return out;
}

class DamagedObjectsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The application has to be there before show() can use its desktop, and the types have to
        // be registered before a test stores or loads anything.
        start();
        RegisterViews();
        RegisterMenus();
        RegisterDialogs();
        RegisterValidators();
        RegisterEditors();
        RegisterHelpFile();
        RegisterType(RStringList);
        RegisterType(RStrListMaker);
    }

    // Loads every mutation; what loads without an error is shown and worked on.
    void load_all(const std::string& good, unsigned seed) {
        const std::vector<std::string> cases = mutations(good, seed);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            // Made anew for each case and before the read, so the recorded statuses belong to this
            // case alone.
            test::StreamErrorRecorder errors;
            TBytes s(cases[i]);
            std::unique_ptr<TObject> obj(s.Get());
            if (s.status != stOk) {
                // A failed load must give no object at all, not a half-filled one, and must have
                // reported its error as well as set the status.
                ASSERT_EQ(obj, nullptr) << "case " << i;
                ASSERT_FALSE(errors.statuses.empty()) << "case " << i;
                continue;
            }
            // Objects that are not views are only loaded and destroyed; the unique_ptr frees the
            // object in either case.
            if (auto* v = dynamic_cast<TView*>(obj.get())) show(v);
        }
    }

    // Inserts the view into the desktop, draws it and sends it a few keys (none that
    // opens a modal view).
    void show(TView* v) {
        desk()->Insert(v);
        v->DrawView();
        for (std::uint16_t k : {kbTab, kbEnd, kbRight, kbLeft, kbUp, kbHome, kbShiftTab}) {
            TEvent e;
            e.what = evKeyDown;
            e.keyDown.keyCode = k;
            v->HandleEvent(e);
        }
        // Draws once more because the keys may have moved a cursor, selection or scroll position
        // that came from damaged bytes.
        v->DrawView();
        // The caller still owns the view, so it must leave the desktop before it is freed;
        // otherwise the desktop would keep a dangling pointer.
        desk()->Delete(v);
    }
};

TEST_F(DamagedObjectsTest, DialogsOfEveryControl) {
    TDialog d(TRect(0, 0, 40, 14), "About");
    auto* line = new TInputLine(TRect(12, 1, 20, 2), 6);
    line->SetValidator(new TPXPictureValidator("[#][.#[#]]", true));
    d.Insert(line);
    // The label and the history refer to the input line beside them, and the list box further down
    // to its scroll bar, so the stored dialog also holds links between views for the mutations to
    // damage.
    d.Insert(new TLabel(TRect(1, 1, 11, 2), "~T~ime", line));
    d.Insert(new THistory(TRect(20, 1, 23, 2), line, 2));
    d.Insert(new TStaticText(TRect(2, 2, 30, 3), "\x03Kv"));
    d.Insert(new TParamText(TRect(2, 3, 30, 4), "%d", 1));
    d.Insert(new TRadioButtons(TRect(2, 4, 14, 6), {"~Y~es", "~N~o"}));
    auto* range = new TInputLine(TRect(22, 4, 28, 5), 3);
    range->SetValidator(new TRangeValidator(0, 999));
    d.Insert(range);
    auto* bar = new TScrollBar(TRect(38, 1, 39, 7));
    d.Insert(bar);
    auto* box = new TListBox(TRect(30, 1, 38, 7), 1, bar);
    auto* names = new TStringCollection(4, 4);
    names->Insert(new std::string("TH400"));
    box->NewList(names);
    d.Insert(box);
    auto* memo = new TMemo(TRect(2, 8, 30, 10), nullptr, nullptr, 16);
    // The record is a 16-bit length, low byte first, and then room for the 16 characters of the
    // memo: 2 + 16 = 18 bytes. Here the length is 4, for "a", the line break's two characters and
    // "b"; the rest is zero.
    const char rec[18] = {4, 0, 'a', '\r', '\n', 'b'};
    memo->SetData(rec);
    d.Insert(memo);
    d.Insert(new TButton(TRect(2, 11, 12, 13), "O~K~", cmOK, bfDefault));
    load_all(stored(d), 1);
}

TEST_F(DamagedObjectsTest, MenuBarsStatusLinesAndEditWindows) {
    // A submenu with a separator line and an item without a key make the stored menu nested and
    // its entries unlike each other, so more of the loader's branches are reached.
    TMenuBar bar(TRect(0, 0, 80, 1),
                 NewMenu(NewSubMenu("~F~ile", hcNoContext,
                                    NewMenu(NewItem("~O~pen", "F3", kbF3, 152, 1019,
                                                    NewLine(NewItem("E~x~it", "Alt+X", kbAltX, cmQuit, hcNoContext,
                                                                    nullptr)))),
                                    NewItem("~R~un", "", 0, 159, hcNoContext, nullptr))));
    load_all(stored(bar), 2);
    TStatusLine status(TRect(0, 24, 80, 25),
                       NewStatusDef(0, 0xFFFF,
                                    NewStatusKey("~Alt+X~ Exit", kbAltX, cmQuit, NewStatusKey("", kbF10, cmMenu, nullptr)),
                                    nullptr));
    load_all(stored(status), 3);
    TEditWindow w(TRect(0, 0, 30, 8), "", wnNoNumber);
    load_all(stored(w), 4);
}

TEST_F(DamagedObjectsTest, StringListsAndHelpTopics) {
    TStrListMaker m;
    m.Put(1100, "The desktop");
    m.Put(8461, "Not a profile");
    load_all(stored(m), 5);
    THelpTopic t;
    t.lines = {"Open a profile", "See also Save"};
    t.crossRefs = {{1, 9, 4, 1020}};
    load_all(stored(t), 6);
}

}  // namespace
}  // namespace kv::tv
