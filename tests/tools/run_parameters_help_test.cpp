// The Run Parameters dialog and the range box find a hint and a help topic for every
// help context they carry, in the files made from the shipped sources.
#include <gtest/gtest.h>

#include <set>

#include "shipped_help.h"
#include "ui/range_validators.h"
#include "ui/run_parameters_dialog.h"

namespace kv::tools {
namespace {

TEST(RunParametersHelp, EveryContextHasAHintAndATopic) {
    std::set<std::uint16_t> contexts{ui::hcRangeError};
    {
        ui::TRunParametersDialog d;
        collect_contexts(d, contexts);
    }
    EXPECT_EQ(contexts, (std::set<std::uint16_t>{ui::hcRunParameters, ui::hcSpeedInterval, ui::hcSound, ui::hcRunType,
                                                 ui::hcTimeStep, ui::hcRangeError}));
    expect_hints_and_topics(contexts);
}

}  // namespace
}  // namespace kv::tools
