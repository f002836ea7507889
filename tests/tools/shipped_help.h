// Checks that help contexts find a hint and a help topic in the resource and help files
// made from the shipped sources.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "help_compiler.h"
#include "platform/tv/help/help_file.h"
#include "platform/tv/objects/dos_stream.h"
#include "platform/tv/objects/resource_file.h"
#include "platform/tv/objects/string_list.h"
#include "platform/tv/views/group.h"
#include "resource_builder.h"
#include "temp_dir.h"

namespace kv::tools {

// Adds the group's own context and every context of its views.
inline void collect_contexts(tv::TGroup& g, std::set<std::uint16_t>& contexts) {
    contexts.insert(g.helpCtx);
    for (const tv::TView* v : g.Subviews())
        if (v->helpCtx != tv::hcNoContext) contexts.insert(v->helpCtx);
}

inline void expect_hints_and_topics(const std::set<std::uint16_t>& contexts) {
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

}  // namespace kv::tools
