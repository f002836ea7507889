// A small program on the framework for the end-to-end checks: a menu bar, a status line
// with hints, numbered windows and a dialog.
//   tvdemo                 runs on the terminal; Alt+X ends it
//   tvdemo fuzz SEED N     runs headless on N random keys and mouse events, then ends
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "platform/tv/controls/button.h"
#include "platform/tv/controls/cluster.h"
#include "platform/tv/objects/collection.h"
#include "platform/tv/views/desktop.h"
#include "platform/tv/controls/input_line.h"
#include "platform/tv/controls/label.h"
#include "platform/tv/controls/list_viewer.h"
#include "platform/tv/controls/scroll_bar.h"
#include "platform/tv/controls/static_text.h"
#include "platform/tv/controls/dialog.h"
#include "platform/term/input.h"
#include "platform/tv/controls/menus.h"
#include "platform/tv/controls/program.h"
#include "platform/tv/controls/status_line.h"

using namespace kv::tv;

namespace {

// cmNewWindow is the one command here that is switched off and on at run time, by cmToggleNew.
enum : std::uint16_t {
    cmNewWindow = 200,
    cmDemoDialog = 201,
    cmToggleNew = 202,
};

// Each value is put on a view or menu item as its help context, and THintLine::Hint turns it into
// the hint text. A new one needs a case there, or its hint stays empty.
enum : std::uint16_t {
    hcDesk = 1100,
    hcWindow = 1101,
    hcDialog = 1200,
    hcNewItem = 1300,
};

// A line of text in a window.
class TLine : public TView {
public:
    TLine(const TRect& r, std::string text) : TView(r), text(std::move(text)) { growMode = gfGrowHiX; }
    void Draw() override {
        TDrawBuffer b;
        b.MoveChar(0, ' ', MapColor(6), size.x);
        b.MoveStr(0, text, 0);
        WriteLine(0, 0, size.x, size.y, b);
    }
    std::string text;
};

class THintLine : public TStatusLine {
public:
    using TStatusLine::TStatusLine;
    std::string Hint(std::uint16_t ctx) override {
        switch (ctx) {
        case hcDesk: return "Desktop: F3 opens a window";
        case hcWindow: return "A numbered window";
        case hcDialog: return "A dialog: Esc cancels";
        case hcNewItem: return "Opens a new window";
        default: return {};
        }
    }
};

// While fuzzing, the random stream must not end the program before it is through.
bool quit_allowed = true;

class TDemo : public TApplication {
public:
    // Init runs in this body, when the object is already a TDemo, so virtual calls reach the
    // overrides below. It also has to come before the next line, which needs deskTop.
    TDemo() {
        Init();
        deskTop->helpCtx = hcDesk;
    }

    void InitMenuBar() override {
        TRect r = GetExtent();
        r.b.y = 1;
        // An item takes its successor as the last argument, so a list is written nested and
        // nullptr ends it.
        menuBar = new TMenuBar(
            r, NewMenu(NewSubMenu(
                   "~F~ile", 0,
                   NewMenu(NewItem("~N~ew window", "F3", kbF3, cmNewWindow, hcNewItem,
                                   NewItem("~D~ialog...", "F4", kbF4, cmDemoDialog, 0,
                                           NewLine(NewItem("~T~oggle New", "", 0, cmToggleNew, 0,
                                                           NewItem("E~x~it", "Alt+X", kbAltX, cmQuit, 0, nullptr)))))),
                   NewSubMenu("~W~indow", 0,
                              NewMenu(NewItem("~Z~oom", "F5", kbF5, cmZoom, 0,
                                              NewItem("~C~lose", "Alt+F3", kbAltF3, cmClose, 0, nullptr))),
                              nullptr))));
    }

    void InitStatusLine() override {
        TRect r = GetExtent();
        r.a.y = r.b.y - 1;
        // A single definition spans the help contexts 0 to 0xFFFF, so the keys stay the same and
        // the hint alone varies.
        statusLine = new THintLine(
            r, NewStatusDef(0, 0xFFFF,
                            NewStatusKey("~Alt+X~ Exit",
                                         kbAltX, cmQuit,
                                         NewStatusKey("~F3~ New", kbF3, cmNewWindow,
                                                      NewStatusKey("~F10~ Menu", kbF10, cmMenu, nullptr))),
                            nullptr));
    }

    void HandleEvent(TEvent& event) override {
        // The check has to precede the base handler, which would act on cmQuit and end the run.
        if (event.what == evCommand && event.message.command == cmQuit && !quit_allowed) ClearEvent(event);
        TApplication::HandleEvent(event);
        // An event the base class has handled is no longer evCommand, so just the commands left
        // over get to the switch.
        if (event.what != evCommand) return;
        switch (event.message.command) {
        case cmNewWindow: NewWindow(); break;
        case cmDemoDialog: Dialog(); break;
        case cmToggleNew:
            // Disabling works on the command, so the File menu item and the F3 status key, which
            // both send cmNewWindow, go off together.
            if (CommandEnabled(cmNewWindow)) DisableCommands({cmNewWindow}); else EnableCommands({cmNewWindow});
            break;
        default: return;
        }
        ClearEvent(event);
    }

private:
    void NewWindow() {
        ++count_;
        int n = count_ % 10;
        // Windows cascade: the left edge steps by 2 and restarts every 20 windows, the top by 1
        // and restarts every 10. Window 23 gets number 3 and the rectangle (6, 3) to (42, 13).
        TRect r(count_ % 20 * 2, count_ % 10, count_ % 20 * 2 + 36, count_ % 10 + 10);
        auto* w = new TWindow(r, "Window " + std::to_string(count_), n);
        w->helpCtx = hcWindow;
        w->Insert(new TLine(TRect(2, 2, 34, 3), "This is window " + std::to_string(count_)));
        InsertWindow(w);
    }
    // A dialog with a control of each kind; OK opens a window that shows what was chosen.
    void Dialog() {
        // Keep the names in alphabetical order: the string collection sorts its items, as in Turbo
        // Vision, and the index selected in the list is used on this array.
        static const char* const fruits[] = {"Apple", "Banana", "Cherry", "Damson", "Elder", "Fig"};
        auto* d = new TDialog(TRect(0, 0, 50, 17), "Demo Dialog");
        d->options |= ofCentered;
        d->helpCtx = hcDialog;
        d->Insert(new TStaticText(TRect(3, 2, 47, 3), "Press Esc to close this dialog"));
        d->Insert(new TParamText(TRect(3, 3, 47, 4), "Windows opened so far: %d", 1));
        auto* name = new TInputLine(TRect(11, 5, 33, 6), 20);
        d->Insert(name);
        d->Insert(new TLabel(TRect(3, 5, 10, 6), "~N~ame", name));
        auto* colour = new TRadioButtons(TRect(3, 8, 20, 11), {"~R~ed", "~G~reen", "~B~lue"});
        d->Insert(colour);
        d->Insert(new TLabel(TRect(3, 7, 12, 8), "~C~olour", colour));
        auto* bar = new TScrollBar(TRect(44, 8, 45, 12));
        auto* list = new TListBox(TRect(24, 8, 44, 12), 1, bar);
        d->Insert(list);
        d->Insert(bar);
        d->Insert(new TLabel(TRect(24, 7, 32, 8), "~F~ruit", list));
        d->Insert(new TButton(TRect(12, 13, 22, 15), "O~K~", cmOK, bfDefault));
        d->Insert(new TButton(TRect(24, 13, 36, 15), "Cancel", cmCancel, bfNormal));
        d->SelectNext(true);

        // the record: parameter list, name, colour, list box
        const FormatArg param{static_cast<long>(count_)};
        const FormatArg* param_ptr = &param;
        // The size comes from the controls, so they must all be inserted by now. The vector starts
        // zeroed, which means an empty name, the first colour and the first fruit.
        std::vector<std::uint8_t> rec(d->DataSize());
        std::size_t at = 0;
        // The fields are packed, hence memcpy. With 8-byte pointers the name is at 8, the colour
        // at 29, the list pointer at 31 and the selection at 39. The record holds the address of
        // param, so param has to live until the dialog ends.
        std::memcpy(rec.data(), &param_ptr, sizeof param_ptr);
        at += sizeof param_ptr;
        const std::size_t name_at = at;
        at += 21;
        const std::size_t colour_at = at;
        at += 2;
        auto* items = new TStringCollection(10, 10);
        for (const char* f : fruits) items->Insert(new std::string(f));
        TCollection* fruit_list = items;
        std::memcpy(rec.data() + at, &fruit_list, sizeof fruit_list);  // the selection after it stays 0
        const std::size_t list_at = at;
        if (ExecuteDialog(d, rec.data()) != cmOK) return;
        std::string text(reinterpret_cast<const char*>(rec.data() + name_at + 1), rec[name_at]);
        std::uint16_t c = 0, sel = 0;
        std::memcpy(&c, rec.data() + colour_at, 2);
        std::memcpy(&sel, rec.data() + list_at + sizeof fruit_list, 2);
        static const char* const colours[] = {"red", "green", "blue"};
        auto* w = new TWindow(TRect(20, 12, 70, 18), "Result", wnNoNumber);
        // The remainders keep both indexes inside their arrays, whatever the record holds.
        w->Insert(new TLine(TRect(2, 2, 48, 3), "Name=" + text + " Colour=" + colours[c % 3] + " Fruit=" +
                                                    fruits[sel % 6]));
        InsertWindow(w);
    }
    int count_ = 0;
};

// Random keys and left-button mouse events, then the keys that leave any dialog and quit.
int fuzz(unsigned seed, long n) {
    // The engine's output is fixed by the C++ standard and is reduced with % alone, so a seed
    // gives the same sequence with any standard library.
    std::mt19937 rng(seed);
    const std::uint16_t keys[] = {kbF3,     kbF4,   kbF5,  kbF10,   kbAltF3, kbAltF, kbAltW, kbAlt1, kbAlt2,
                                  kbAlt3,   kbTab,  kbShiftTab, kbEnter, kbEsc, kbUp,  kbDown, kbLeft,
                                  kbRight,  kbHome, kbEnd, kbCtrlF5, 'n', 'd', 'x', 'z', 'c', ' '};
    // Counts steps, not single events: a key, a click of two events and a drag of three each add
    // one.
    long sent = 0;
    int quitting = 0;
    set_headless_idle([&] {
        if (sent >= n) {
            quit_allowed = true;
            // Each idle call adds one more round of Esc, Esc, Alt+X, as a single round may not get
            // out of everything open. After 1000 rounds the run counts as stuck and exits with
            // code 2.
            if (++quitting > 1000) {
                std::fputs("tvdemo fuzz: the program does not end\n", stderr);
                std::exit(2);
            }
            push_key(kbEsc);
            push_key(kbEsc);
            push_key(kbAltX);
            return;
        }
        for (int i = 0; i < 16 && sent < n; ++i, ++sent) {
            int kind = static_cast<int>(rng() % 4);
            // Braces fix the order of the two draws, x before y, which function arguments would
            // not.
            TPoint p{static_cast<int>(rng() % 80), static_cast<int>(rng() % 25)};
            if (kind < 2) {
                push_key(keys[rng() % (sizeof keys / sizeof keys[0])]);
            } else if (kind == 2) {
                push_mouse(evMouseDown, mbLeftButton, p, rng() % 8 == 0);
                push_mouse(evMouseUp, 0, p);
            } else {
                push_mouse(evMouseDown, mbLeftButton, p);
                TPoint q{static_cast<int>(rng() % 80), static_cast<int>(rng() % 25)};
                push_mouse(evMouseMove, mbLeftButton, q);
                push_mouse(evMouseUp, 0, q);
            }
        }
    });
    // The random input can still reach Exit, for example Alt+F and then x, so cmQuit is dropped
    // until all steps are sent.
    quit_allowed = false;
    {
        TDemo demo;
        demo.Run();
    }
    std::printf("tvdemo fuzz done after %ld events\n", sent);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // SEED defaults to 1 and N to 10000. Text that is no number becomes 0, and with N = 0 the
    // first idle call already starts quitting.
    if (argc > 1 && std::string(argv[1]) == "fuzz")
        return fuzz(argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1u, argc > 3 ? std::atol(argv[3]) : 10000);
    {
        TDemo demo;
        demo.Run();
    }
    std::puts("tvdemo done");
    return 0;
}
