// The Conditions, Advanced Options, Rolling Resistance and Rotational Inertia dialogs and
// the editing commands' messages find a hint and a help topic for every help context
// they carry, in the files made from the shipped sources.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "help_compiler.h"
#include "model/vehicle.h"
#include "platform/tv/help/help_file.h"
#include "platform/tv/objects/dos_stream.h"
#include "platform/tv/objects/resource_file.h"
#include "platform/tv/objects/string_list.h"
#include "resource_builder.h"
#include "temp_dir.h"
#include "ui/dialogs/advanced_options_dialog.h"
#include "ui/dialogs/conditions_dialog.h"
#include "ui/dialogs/editing_commands.h"
#include "ui/dialogs/rolling_resistance_dialog.h"
#include "ui/dialogs/rotational_inertia_dialog.h"

namespace kv::tools {
namespace {

void collect(tv::TGroup&& d, std::set<std::uint16_t>& contexts) {
    contexts.insert(d.helpCtx);
    d.ForEach([&](tv::TView* v) {
        if (v->helpCtx != tv::hcNoContext) contexts.insert(v->helpCtx);
    });
}

TEST(ProfileDialogsHelp, EveryContextHasAHintAndATopic) {
    model::TVehicle v;
    v.Init("");
    // The questions after a dialog and the clutch message.
    std::set<std::uint16_t> contexts{ui::hcResetRollingResistance, ui::hcResetRotationalInertia, ui::hcClutchRaised};
    collect(ui::TConditionsDialog(), contexts);
    collect(ui::TAdvancedOptionsDialog(&v), contexts);
    collect(ui::TRollingResistanceDialog(v), contexts);
    collect(ui::TRotationalInertiaDialog(v), contexts);
    EXPECT_EQ(contexts, (std::set<std::uint16_t>{1018, 2006, 2008, 2009, 2010, 2011, 2012, 2013, 2014, 2015, 2095,
                                                 2096, 8463, 8464, 8465}));

    test::TempDir dir;
    const std::string tvr = dir.file("KESTRELV.TVR");
    const std::string hlp = dir.file("KVHELP.HLP");
    write_resource_file(parse_resource_source(Source::from_file(KV_SOURCE_DIR "/resources/kestrelv.txt")), tvr);
    write_help_file(parse_help_source(Source::from_file(KV_SOURCE_DIR "/resources/kvhelp.txt")), hlp);
    tv::TResourceFile rf(new tv::TBufStream(tvr, tv::stOpenRead, 1024));
    std::unique_ptr<tv::TStringList> hints(rf.Get<tv::TStringList>("Strings"));
    ASSERT_TRUE(hints);
    tv::THelpFile help(hlp);
    for (std::uint16_t ctx : contexts) {
        EXPECT_NE(hints->Get(ctx), "") << "no hint for " << ctx;
        EXPECT_TRUE(help.HasTopic(ctx)) << "no topic for " << ctx;
    }
}

}  // namespace
}  // namespace kv::tools
