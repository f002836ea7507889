// Numbers written once. Command and help-context numbers are the named constants (cm...,
// hc...) of the program's sources; the resource and help sources write the numbers again,
// so every number they use must be the number of a constant of its kind, and every help
// context the program names must have its hint and its topic. The record's kind codes
// are compared by the names of their enums.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "help_compiler.h"
#include "model/derived.h"
#include "platform/tv/controls/app_services.h"
#include "platform/tv/views/commands.h"
#include "platform/tv/views/view_flags.h"
#include "plot/engine_graph.h"
#include "resource_source.h"
#include "results/run_reports.h"
#include "results/run_window.h"
#include "run/kv_run.h"
#include "ui/app_commands.h"
#include "ui/dialogs/driver_options_dialog.h"
#include "ui/dialogs/tires_dialog.h"
#include "ui/dialogs/transmission_dialog.h"

namespace kv::tools {
namespace {

// Commands and contexts are kept apart, so a number may stand in both maps without a clash. A name
// defined twice keeps the number met first.
struct TNamed {
    std::map<std::string, std::uint16_t> commands, contexts;  // by name
    std::vector<std::string> faults;                           // definitions the scan cannot read
};

std::string file_text(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every definition "cmName = number" and "hcName = number" below dir. A constant
// defined by an expression would escape the comparison with the sources: it is a fault.
TNamed scan_named(const std::string& dir) {
    // Group 1 is the name, group 2 its prefix and group 3 the value up to a comma, semicolon,
    // closing brace or blank: "cmQuit = 1," gives cmQuit, cm and 1. The lookahead after the equals
    // sign keeps comparisons such as "cmQuit == 1" out.
    static const std::regex definition(R"(\b((cm|hc)[A-Z]\w*)\s*=(?!=)\s*([^,;}\s]+))");
    TNamed n;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string text = file_text(entry.path());
        for (std::sregex_iterator m(text.begin(), text.end(), definition), end; m != end; ++m) {
            const std::string name = (*m)[1], value = (*m)[3];
            // Decimal digits alone count as a number. A value such as 0x10 or the name of another
            // constant becomes a fault and is skipped, so std::stoul gets nothing but digits.
            if (value.find_first_not_of("0123456789") != std::string::npos) {
                n.faults.push_back(entry.path().string() + ": " + name + " = " + value);
                continue;
            }
            // The prefix alone decides which map takes the constant.
            auto& named = (*m)[2] == "cm" ? n.commands : n.contexts;
            const auto number = static_cast<std::uint16_t>(std::stoul(value));
            // emplace leaves an entry that is already there unchanged. The same name with the same
            // number again is accepted; with another number it is a fault.
            if (auto [at, added] = named.emplace(name, number); !added && at->second != number)
                n.faults.push_back(entry.path().string() + ": " + name + " defined twice");
        }
    }
    return n;
}

// The source tree is scanned at the first call, and the tests of this process share that one
// result.
const TNamed& named() {
    static const TNamed n = scan_named(KV_SOURCE_DIR "/src");
    return n;
}

// Names that share a number collapse into one entry, which is enough to ask whether a number is
// named at all.
std::set<std::uint16_t> numbers_of(const std::map<std::string, std::uint16_t>& named) {
    std::set<std::uint16_t> numbers;
    for (const auto& [name, number] : named) numbers.insert(number);
    return numbers;
}

// The numbers the resource and help sources use, each with where it stands.
struct TUsed {
    // Multimaps keep each use of a number, so a failure can name every place that has it. For
    // hints and topics only their presence matters.
    std::multimap<std::uint16_t, std::string> commands, contexts;
    std::set<std::uint16_t> hints, topics;
};

// Gathers the numbers from the two shipped text sources as parsed, without building the binary
// files. The help context 0 of a menu item, dialog or control means that none was given and is not
// recorded.
TUsed read_used() {
    TUsed u;
    // A std::function, because the lambda calls itself for the items of a submenu. The recursion
    // ends at entries whose item list is empty.
    std::function<void(const std::vector<MenuItemSrc>&)> menu = [&](const std::vector<MenuItemSrc>& items) {
        for (const MenuItemSrc& i : items) {
            // Submenus and separator lines carry no command of their own, so only plain items add
            // one. A help context is taken from an entry of whatever kind.
            if (i.kind == MenuItemSrc::item) u.commands.emplace(i.command, "menu item " + i.text);
            if (i.help_ctx != 0) u.contexts.emplace(i.help_ctx, "menu item " + i.text);
            menu(i.items);
        }
    };
    for (const auto& [key, res] : parse_resource_source(Source::from_file(KV_SOURCE_DIR "/resources/kestrelv.txt"))) {
        if (const auto* m = std::get_if<MenuBarSrc>(&res)) {
            menu(m->items);
        } else if (const auto* l = std::get_if<StatusLineSrc>(&res)) {
            for (const StatusDefSrc& d : l->defs)
                for (const StatusItemSrc& i : d.items) u.commands.emplace(i.command, "status item " + i.text);
        } else if (const auto* d = std::get_if<DialogSrc>(&res)) {
            if (d->help_ctx != 0) u.contexts.emplace(d->help_ctx, "dialog " + key);
            for (const ControlSrc& c : d->controls) {
                if (c.kind == ControlSrc::button) u.commands.emplace(c.command, "button " + c.text + " of " + key);
                if (c.help_ctx != 0) u.contexts.emplace(c.help_ctx, "control of " + key);
            }
        } else if (const auto* s = std::get_if<StringsSrc>(&res)) {
            // The numbers of every string list are checked as help contexts, but only the list
            // with the key "Strings" holds the hints.
            for (const auto& [number, text] : s->strings) {
                u.contexts.emplace(number, "string list " + key);
                if (key == "Strings") u.hints.insert(number);
            }
        }
    }
    for (const HelpTopicSource& t : parse_help_source(Source::from_file(KV_SOURCE_DIR "/resources/kvhelp.txt"))) {
        // A topic may serve several contexts; each counts as a use and as a context that has its
        // topic.
        for (std::uint16_t ctx : t.contexts) {
            u.contexts.emplace(ctx, "help topic");
            u.topics.insert(ctx);
        }
        // The first context of the topic identifies it in the message, so a topic with cross
        // references must have at least one context.
        for (const tv::THelpCrossRef& r : t.topic.crossRefs)
            u.contexts.emplace(r.target, "cross reference of topic " + std::to_string(t.contexts.front()));
    }
    return u;
}

// The lower bounds guard the other tests: if the scan found nothing, their loops over the named
// constants would run zero times and pass.
TEST(NamedNumbers, EveryConstantIsWrittenAsANumber) {
    for (const std::string& fault : named().faults) ADD_FAILURE() << fault;
    EXPECT_GT(named().commands.size(), 40u);
    EXPECT_GT(named().contexts.size(), 100u);
}

// The scan reads what the compiler sees, from every layer's headers.
TEST(NamedNumbers, TheScanReadsTheCompiledValues) {
    const std::map<std::string, std::uint16_t> compiled_commands = {
        {"cmQuit", tv::cmQuit},           {"cmHelp", tv::cmHelp},
        {"cmNewProfile", ui::cmNewProfile}, {"cmAdvancedOptions", ui::cmAdvancedOptions},
        {"cmSaveOutput", results::cmSaveOutput}, {"cmTransmissionType", ui::cmTransmissionType},
    };
    const std::map<std::string, std::uint16_t> compiled_contexts = {
        {"hcNoContext", tv::hcNoContext},          {"hcOverwrite", tv::hcOverwrite},
        {"hcNoWeight", model::hcNoWeight},          {"hcRunAborted", run::hcRunAborted},
        {"hcRunWindow", results::hcRunWindow},      {"hcGraphError", plot::hcGraphError},
        {"hcDesktop", ui::hcDesktop},               {"hcTreadWidth", ui::hcTreadWidth},
        {"hcGearRatioSixth", ui::hcGearRatioSixth}, {"hcShiftPointFifth", ui::hcShiftPointFifth},
    };
    // at() throws for a name the scan did not find, so a missed constant fails the test just as a
    // wrong number does.
    for (const auto& [name, number] : compiled_commands) EXPECT_EQ(named().commands.at(name), number) << name;
    for (const auto& [name, number] : compiled_contexts) EXPECT_EQ(named().contexts.at(name), number) << name;
}

// The map is walked in order of names, so the name that sorts first holds the number and each
// later one is reported against it: cmA = 5 and cmB = 5 give "cmB and cmA are both 5".
TEST(NamedNumbers, NoTwoCommandsShareANumber) {
    std::map<std::uint16_t, std::string> first;
    for (const auto& [name, number] : named().commands)
        if (auto [at, added] = first.emplace(number, name); !added)
            ADD_FAILURE() << name << " and " << at->second << " are both " << number;
}

// This goes from the resource and help sources to the constants. The two kinds are looked up
// separately, so a command number that only an hc constant has still fails.
TEST(NamedNumbers, EveryNumberOfTheSourcesIsNamed) {
    const TUsed u = read_used();
    const std::set<std::uint16_t> commands = numbers_of(named().commands), contexts = numbers_of(named().contexts);
    for (const auto& [number, where] : u.commands)
        EXPECT_TRUE(commands.count(number)) << "command " << number << " (" << where << ") has no named constant";
    for (const auto& [number, where] : u.contexts)
        EXPECT_TRUE(contexts.count(number)) << "help context " << number << " (" << where << ") has no named constant";
}

// The framework's "no context" and "dragging" name no help.
TEST(NamedNumbers, EveryNamedContextHasAHintAndATopic) {
    // This goes the other way, from the constants to the sources: a new hc constant fails here
    // until both the string list "Strings" and the help source have its number.
    const TUsed u = read_used();
    for (const auto& [name, number] : named().contexts) {
        if (number == tv::hcNoContext || number == tv::hcDragging) continue;
        EXPECT_TRUE(u.hints.count(number)) << name << " (" << number << ") has no hint";
        EXPECT_TRUE(u.topics.count(number)) << name << " (" << number << ") has no help topic";
    }
}

// Outside the record's own code a kind code is never compared with a bare number.
TEST(NamedNumbers, KindCodesAreComparedByName) {
    // Matches "trans_type() == 2" as well as "tire_type<3", since the brackets and the spaces are
    // optional. A comparison with an enum name does not match, because a digit must follow the
    // operator.
    static const std::regex bare(R"((trans|tire|drive|diff|curve)_type(\(\))? *(==|!=|<=|>=|<|>) *[0-9])");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(KV_SOURCE_DIR "/src")) {
        // The stem drops the extension, so the header and the source file named vehicle_record are
        // both left out.
        if (!entry.is_regular_file() || entry.path().stem() == "vehicle_record") continue;
        std::istringstream text(file_text(entry.path()));
        int number = 0;
        for (std::string line; std::getline(text, line);) {
            // Counted before the check, so the first line is 1 and the message points to the place
            // as file:line.
            ++number;
            if (std::regex_search(line, bare)) ADD_FAILURE() << entry.path().string() << ":" << number << ": " << line;
        }
    }
}

}  // namespace
}  // namespace kv::tools
