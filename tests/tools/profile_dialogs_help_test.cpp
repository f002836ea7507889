// The Conditions, Advanced Options, Rolling Resistance and Rotational Inertia dialogs and
// the editing commands' messages find a hint and a help topic for every help context
// they carry, in the files made from the shipped sources.
#include <gtest/gtest.h>

#include <set>

#include "model/vehicle.h"
#include "shipped_help.h"
#include "ui/dialogs/advanced_options_dialog.h"
#include "ui/dialogs/conditions_dialog.h"
#include "ui/dialogs/editing_commands.h"
#include "ui/dialogs/rolling_resistance_dialog.h"
#include "ui/dialogs/rotational_inertia_dialog.h"

namespace kv::tools {
namespace {

void collect(tv::TGroup&& d, std::set<std::uint16_t>& contexts) { collect_contexts(d, contexts); }

TEST(ProfileDialogsHelp, EveryContextHasAHintAndATopic) {
    model::TVehicle v;
    v.Init("");
    // The questions after a dialog and the clutch message.
    std::set<std::uint16_t> contexts{ui::hcResetRollingResistance, ui::hcResetRotationalInertia, ui::hcClutchRaised};
    collect(ui::TConditionsDialog(), contexts);
    collect(ui::TAdvancedOptionsDialog(&v), contexts);
    collect(ui::TRollingResistanceDialog(v), contexts);
    collect(ui::TRotationalInertiaDialog(v), contexts);
    EXPECT_EQ(contexts, (std::set<std::uint16_t>{ui::hcAdvancedOptions, ui::hcConditions, ui::hcElevation,
                                                 ui::hcTemperature, ui::hcBarometer, ui::hcDewpoint, ui::hcHumidity,
                                                 ui::hcWindDirection, ui::hcWindSpeed, ui::hcStandardDay,
                                                 ui::hcRotationalInertia, ui::hcRollingResistance,
                                                 ui::hcResetRollingResistance, ui::hcResetRotationalInertia,
                                                 ui::hcClutchRaised}));
    expect_hints_and_topics(contexts);
}

}  // namespace
}  // namespace kv::tools
