// The Run Parameters dialog and the range box find a hint and a help topic for every
// help context they carry, in the files made from the shipped sources.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "help_compiler.h"
#include "platform/tv/help/help_file.h"
#include "platform/tv/objects/dos_stream.h"
#include "platform/tv/objects/resource_file.h"
#include "platform/tv/objects/string_list.h"
#include "resource_builder.h"
#include "temp_dir.h"
#include "ui/range_validators.h"
#include "ui/run_parameters_dialog.h"

namespace kv::tools {
namespace {

TEST(RunParametersHelp, EveryContextHasAHintAndATopic) {
    std::set<std::uint16_t> contexts{ui::hcRangeError};
    {
        ui::TRunParametersDialog d;
        contexts.insert(d.helpCtx);
        d.ForEach([&](tv::TView* v) {
            if (v->helpCtx != tv::hcNoContext) contexts.insert(v->helpCtx);
        });
    }
    EXPECT_EQ(contexts, (std::set<std::uint16_t>{1005, 2000, 2001, 2003, 2005, 8455}));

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
