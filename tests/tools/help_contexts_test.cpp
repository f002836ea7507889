// The program's resources and help source agree: every help context that the resources
// name or the program uses has a status-line hint in "Strings" and a help topic.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <set>

#include "help_compiler.h"
#include "platform/tv/controls/app_services.h"
#include "platform/tv/help/help_window.h"
#include "platform/tv/views/commands.h"
#include "platform/tv/views/text_util.h"
#include "platform/tv/views/view_flags.h"
#include "resource_source.h"
#include "results/output_report.h"
#include "results/run_reports.h"
#include "results/run_window.h"
#include "run/kv_run.h"
#include "temp_dir.h"
#include "ui/app_commands.h"
#include "ui/dialogs/chassis_dialog.h"
#include "ui/dialogs/conditions_dialog.h"
#include "ui/dialogs/driver_options_dialog.h"
#include "ui/dialogs/editing_commands.h"
#include "ui/dialogs/engine_dialog.h"
#include "ui/dialogs/tires_dialog.h"
#include "ui/dialogs/transmission_dialog.h"
#include "ui/range_validators.h"
#include "ui/run_parameters_dialog.h"

namespace kv::tools {
namespace {

struct Contexts {
    std::set<std::uint16_t> hints, topics, named;
    std::map<std::uint16_t, std::string> hint_texts;
    int hint_width = 80;  // columns left beside the status line's items
};

void collect_menu(const std::vector<MenuItemSrc>& items, std::set<std::uint16_t>& named) {
    for (const MenuItemSrc& i : items) {
        if (i.help_ctx != 0) named.insert(i.help_ctx);
        collect_menu(i.items, named);
    }
}

Contexts read_sources() {
    Contexts c;
    for (const auto& [key, res] : parse_resource_source(Source::from_file(KV_SOURCE_DIR "/resources/kestrelv.txt"))) {
        if (const auto* s = std::get_if<StringsSrc>(&res)) {
            if (key == "Strings") {
                c.hint_texts = s->strings;
                for (const auto& [ctx, text] : s->strings) c.hints.insert(ctx);
            }
        } else if (const auto* l = std::get_if<StatusLineSrc>(&res)) {
            // Each item takes its text and a blank on either side; then the bar and a blank.
            for (const StatusDefSrc& d : l->defs) {
                int used = 2;
                for (const StatusItemSrc& i : d.items)
                    if (!i.text.empty()) used += tv::CStrLen(i.text) + 2;
                c.hint_width = std::min(c.hint_width, 80 - used);
            }
        } else if (const auto* m = std::get_if<MenuBarSrc>(&res)) {
            collect_menu(m->items, c.named);
        } else if (const auto* d = std::get_if<DialogSrc>(&res)) {
            if (d->help_ctx != 0) c.named.insert(d->help_ctx);
            for (const ControlSrc& ctl : d->controls)
                if (ctl.help_ctx != 0) c.named.insert(ctl.help_ctx);
        }
    }
    for (const HelpTopicSource& t : parse_help_source(Source::from_file(KV_SOURCE_DIR "/resources/kvhelp.txt")))
        c.topics.insert(t.contexts.begin(), t.contexts.end());
    return c;
}

TEST(HelpContexts, EveryHintHasATopicAndEveryTopicAHint) {
    const Contexts c = read_sources();
    for (std::uint16_t h : c.hints) EXPECT_TRUE(c.topics.count(h)) << "hint without a topic: " << h;
    for (std::uint16_t t : c.topics) EXPECT_TRUE(c.hints.count(t)) << "topic without a hint: " << t;
    for (std::uint16_t n : c.named) {
        EXPECT_TRUE(c.hints.count(n)) << "no hint for " << n;
        EXPECT_TRUE(c.topics.count(n)) << "no topic for " << n;
    }
}

// The contexts that the application, the vehicle window, the profile commands and the
// Run command (the run's messages, the run window and its reports) set.
const std::uint16_t program_contexts[] = {
    ui::hcHelpContents, ui::hcOpenProfile, ui::hcSaveProfile, ui::hcNotes, ui::hcUsingHelp,
    ui::hcDesktop, ui::hcVehicleWindow, tv::hcOverwrite, ui::hcFileNotFound, ui::hcNotAProfile,
    run::hcIllegalStart, run::hcRevLimitReduced, run::hcRunAborted, results::hcRunWindow,
    results::hcSaveOutput, results::hcPrintOutput, results::hcReportWriteError};

TEST(HelpContexts, TheProgramsContextsAreCovered) {
    const Contexts c = read_sources();
    for (std::uint16_t ctx : program_contexts) {
        EXPECT_TRUE(c.hints.count(ctx)) << "no hint for " << ctx;
        EXPECT_TRUE(c.topics.count(ctx)) << "no topic for " << ctx;
    }
}

// The menu's items (not its submenus or lines), in their order.
std::vector<MenuItemSrc> menu_items() {
    std::vector<MenuItemSrc> found;
    std::function<void(const std::vector<MenuItemSrc>&)> walk = [&](const std::vector<MenuItemSrc>& items) {
        for (const MenuItemSrc& i : items) {
            if (i.kind == MenuItemSrc::item) found.push_back(i);
            walk(i.items);
        }
    };
    for (const auto& [key, res] : parse_resource_source(Source::from_file(KV_SOURCE_DIR "/resources/kestrelv.txt")))
        if (const auto* m = std::get_if<MenuBarSrc>(&res)) walk(m->items);
    return found;
}

// F1 on a menu item shows the topic of what the item opens, and the status line its
// hint; an item that opens nothing has a topic of its own.
TEST(HelpContexts, MenuItemsCarryTheContextOfWhatTheyOpen) {
    const std::map<std::uint16_t, std::uint16_t> expected = {
        {ui::cmNewProfile, ui::hcDesktop},
        {ui::cmOpenProfile, ui::hcOpenProfile},
        {ui::cmSaveProfile, ui::hcSaveProfile},
        {ui::cmCloseProfile, ui::hcCloseProfile},
        {results::cmSaveOutput, results::hcSaveOutput},
        {results::cmPrintOutput, results::hcPrintOutput},
        {tv::cmQuit, ui::hcExit},
        {ui::cmConditions, ui::hcConditions},
        {ui::cmChassis, ui::hcChassisDialog},
        {ui::cmTransmission, ui::hcTransmissionDialog},
        {ui::cmTires, ui::hcTiresDialog},
        {ui::cmDriverOptions, ui::hcDriverOptionsDialog},
        {ui::cmEngine, ui::hcEngineDialog},
        {ui::cmAdvancedOptions, ui::hcAdvancedOptions},
        {ui::cmRunVehicle, results::hcRunWindow},
        {ui::cmRunParameters, ui::hcRunParameters},
        {tv::cmNext, ui::hcNextWindow},
        {tv::cmZoom, ui::hcZoomWindow},
        {tv::cmClose, ui::hcCloseWindow},
        {ui::cmHelpContents, ui::hcHelpContents},
        {ui::cmHelpUsing, ui::hcUsingHelp},
        {ui::cmAbout, ui::hcAbout},
    };
    std::map<std::uint16_t, std::uint16_t> found;
    for (const MenuItemSrc& i : menu_items()) found[i.command] = i.help_ctx;
    for (const auto& [command, ctx] : expected) {
        ASSERT_TRUE(found.count(command)) << "no menu item for command " << command;
        EXPECT_EQ(found[command], ctx) << "menu item of command " << command;
    }
}

// An item without a context would show "No help for this context." and no hint.
TEST(HelpContexts, EveryMenuItemHasAHintAndATopic) {
    const Contexts c = read_sources();
    for (const MenuItemSrc& i : menu_items()) {
        EXPECT_NE(i.help_ctx, tv::hcNoContext) << "no help context for menu item " << i.text;
        EXPECT_TRUE(c.hints.count(i.help_ctx)) << "no hint for menu item " << i.text;
        EXPECT_TRUE(c.topics.count(i.help_ctx)) << "no topic for menu item " << i.text;
    }
}

// The status line cuts a hint that is wider than the room beside its items.
TEST(HelpContexts, EveryHintFitsTheStatusLine) {
    const Contexts c = read_sources();
    for (const auto& [ctx, text] : c.hint_texts)
        EXPECT_LE(static_cast<int>(text.size()), c.hint_width) << ctx << ": \"" << text << "\"";
}

// The help window does not wrap: a line wider than its viewer is cut off on screen.
TEST(HelpContexts, EveryTopicFitsTheHelpWindow) {
    const auto topics = parse_help_source(Source::from_file(KV_SOURCE_DIR "/resources/kvhelp.txt"));
    test::TempDir dir;
    write_help_file(topics, dir.file("KVHELP.HLP"));
    const tv::THelpWindow window(new tv::THelpFile(dir.file("KVHELP.HLP")), ui::hcHelpContents);
    const std::size_t width = static_cast<std::size_t>(window.viewer->size.x);
    for (const HelpTopicSource& t : topics)
        for (const std::string& line : t.topic.lines)
            EXPECT_LE(line.size(), width) << "topic " << t.contexts.front() << ": \"" << line << "\"";
}

// From the contents, Tab and Enter lead to every topic: one shown for several contexts
// counts as reached through any of them.
TEST(HelpContexts, EveryTopicIsReachableFromTheContents) {
    const auto topics = parse_help_source(Source::from_file(KV_SOURCE_DIR "/resources/kvhelp.txt"));
    std::map<std::uint16_t, std::size_t> topic_of;
    for (std::size_t i = 0; i < topics.size(); ++i)
        for (std::uint16_t ctx : topics[i].contexts) topic_of[ctx] = i;
    std::vector<bool> reached(topics.size(), false);
    std::vector<std::size_t> todo{topic_of.at(ui::hcHelpContents)};
    while (!todo.empty()) {
        const std::size_t t = todo.back();
        todo.pop_back();
        if (reached[t]) continue;
        reached[t] = true;
        for (const tv::THelpCrossRef& r : topics[t].topic.crossRefs) todo.push_back(topic_of.at(r.target));
    }
    for (std::size_t i = 0; i < topics.size(); ++i)
        EXPECT_TRUE(reached[i]) << "topic " << topics[i].contexts.front() << " cannot be reached from the contents";
}

}  // namespace
}  // namespace kv::tools
