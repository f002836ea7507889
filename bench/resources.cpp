// Start-up's resource loading (menu bar, status line, hints, counter) and opening a help
// topic, on files of the product's size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/tv/controls/button.h"
#include "platform/tv/controls/dialog.h"
#include "platform/tv/objects/dos_stream.h"
#include "platform/tv/help/help_file.h"
#include "platform/tv/controls/menus.h"
#include "platform/tv/controls/registrations.h"
#include "platform/tv/objects/resource_file.h"
#include "platform/tv/controls/static_text.h"
#include "platform/tv/controls/status_line.h"
#include "platform/tv/objects/string_list.h"
#include "ui/stream_views.h"

namespace {

using namespace kv::tv;

// Removed when the program ends.
std::string temp_file(const char* name) {
    // The one static Remover collects each path handed out, and its destructor deletes them at
    // normal program exit. Files therefore stay available to repeated calls of a benchmark
    // function.
    struct Remover {
        std::vector<std::string> names;
        ~Remover() {
            for (const auto& n : names) std::filesystem::remove(n);
        }
    };
    static Remover remover;
    // The process id in front keeps processes running at the same time apart: process 1234 gets
    // 1234-bench.tvr.
    remover.names.push_back((std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + name)).string());
    // The caller gets a copy, so a later push_back that moves the vector's strings does not affect
    // it.
    return remover.names.back();
}

// A menu bar of four menus with six items each.
TMenuBar* menu_bar() {
    TMenuItem* menus = nullptr;
    // Each new menu takes the chain built so far as its successor, so the chain ends up in
    // reverse: menu 3 comes first and menu 0 last. The items below are linked the same way.
    for (int m = 0; m < 4; ++m) {
        TMenuItem* items = nullptr;
        // Text, key, command and help context advance together: i = 0 gives F1, 0x3B00, 151 and
        // 1002, while i = 5 gives F6, 0x4000, 156 and 1007.
        for (int i = 0; i < 6; ++i)
            items = NewItem("~I~tem " + std::to_string(i), "F" + std::to_string(i + 1), static_cast<std::uint16_t>(0x3B00 + 0x100 * i),
                            static_cast<std::uint16_t>(151 + i), static_cast<std::uint16_t>(1002 + i), items);
        menus = NewSubMenu("~M~enu " + std::to_string(m), 0, NewMenu(items), menus);
    }
    return new TMenuBar(TRect(0, 0, 80, 1), NewMenu(menus));
}

// What KESTRELV.TVR holds: menu bar, hint status line, About box, about 300 hints, the counter.
const std::string& resource_file_name() {
    // The lambda runs on the first call only. The library may call a benchmark function several
    // times while it settles the iteration count, and those calls reuse the finished file.
    static const std::string name = [] {
        // Stream registration has to come before the first Put, and the Get calls of the loading
        // benchmark depend on it too. That benchmark must therefore call this function before it
        // opens the file.
        RegisterViews();
        RegisterMenus();
        RegisterDialogs();
        RegisterType(RStringList);
        RegisterType(RStrListMaker);
        RegisterType(kv::ui::RHintStatusLine);
        RegisterType(kv::ui::RUseCounter);
        const std::string n = temp_file("-bench.tvr");
        TResourceFile rf(new TBufStream(n, stCreate, 1024));
        // Put writes the bar's contents to the stream; the object itself stays with the
        // unique_ptr, which frees it.
        std::unique_ptr<TMenuBar> bar(menu_bar());
        rf.Put(bar.get(), "MAINMENU");
        kv::ui::THintStatusLine status(TRect(0, 24, 80, 25),
                                       NewStatusDef(0, 0xFFFF,
                                                    NewStatusKey("~F1~ Help", 0x3B00, 9,
                                                                 NewStatusKey("~Alt+X~ Exit", 0x2D00, 1, nullptr)),
                                                    nullptr));
        rf.Put(&status, "STATUS");
        TDialog about(TRect(20, 6, 60, 16), "About");
        // A leading \x03 centres a static text. The escape stops at K because that is no hex
        // digit; a text starting with A to F would be swallowed into it.
        about.Insert(new TStaticText(TRect(2, 2, 38, 5), "\x03Kestrelvane"));
        about.Insert(new TButton(TRect(15, 6, 25, 8), "O~K~", 10, bfDefault));
        // The loading benchmark never gets this entry; it only adds to the file's size and index.
        rf.Put(&about, "ABOUTBOX");
        // Strings are collected and stored by a TStrListMaker but read back as a TStringList,
        // which is why both are registered above.
        TStrListMaker hints;
        for (std::uint16_t ctx = 2000; ctx < 2300; ++ctx)
            hints.Put(ctx, "Enter the value of field " + std::to_string(ctx) + " in its units");
        rf.Put(&hints, "Strings");
        kv::ui::TUseCounter counter(3);
        rf.Put(&counter, "USEFLAG");
        return n;
    }();
    return name;
}

// 300 topics of 20 lines with two cross references each.
const std::string& help_file_name() {
    static const std::string name = [] {
        const std::string n = temp_file("-bench.hlp");
        THelpFile f(new TBufStream(n, stCreate, 4096));
        for (std::uint16_t ctx = 2000; ctx < 2300; ++ctx) {
            THelpTopic t;
            for (int i = 0; i < 20; ++i) t.lines.push_back(" Line " + std::to_string(i) + " of the topic, see Other and Next.");
            // The last number is the context a reference leads to. Topic 2150 points on to 2151,
            // and 2299 wraps to 2000, since 2300 has no topic.
            t.crossRefs = {{3, 23, 5, 2000}, {3, 33, 4, static_cast<std::uint16_t>(ctx + 1 < 2300 ? ctx + 1 : 2000)}};
            f.PutTopic(t, {ctx});
        }
        return n;
    }();
    return name;
}

void BM_LoadResourcesAtStartUp(benchmark::State& state) {
    const std::string& name = resource_file_name();
    for (auto _ : state) {
        // Opening the file is part of each timed pass. As rf is declared first, it is destroyed
        // last, after the objects read from it.
        TResourceFile rf(new TBufStream(name, stOpenRead, 1024));
        std::unique_ptr<TMenuBar> bar(rf.Get<TMenuBar>("MAINMENU"));
        std::unique_ptr<TStatusLine> status(rf.Get<TStatusLine>("STATUS"));
        std::unique_ptr<TStringList> hints(rf.Get<TStringList>("Strings"));
        std::unique_ptr<kv::ui::TUseCounter> counter(rf.Get<kv::ui::TUseCounter>("USEFLAG"));
        benchmark::DoNotOptimize(bar.get());
        benchmark::DoNotOptimize(status.get());
        benchmark::DoNotOptimize(hints.get());
        benchmark::DoNotOptimize(counter.get());
    }
}
BENCHMARK(BM_LoadResourcesAtStartUp);

void BM_OpenHelpTopic(benchmark::State& state) {
    const std::string& name = help_file_name();
    for (auto _ : state) {
        THelpFile f(name);
        // 2150 lies in the middle of the 2000 to 2299 written above. A context outside that range
        // would not measure the loading of one of these topics.
        auto topic = f.GetTopic(2150);
        benchmark::DoNotOptimize(topic.get());
    }
}
BENCHMARK(BM_OpenHelpTopic);

}  // namespace

BENCHMARK_MAIN();
