// The Conditions dialog (cmConditions): the weather at the run site, edited in place on
// the record's first 48 bytes. Leaving a field keeps humidity, dewpoint and the power
// factor consistent with the temperature; Standard Day puts in the conditions at which
// the factor is 1.
#pragma once

#include <cstdint>

#include "platform/tv/controls/dialog.h"

namespace kv::ui {

class TInputReal;

enum : std::uint16_t {
    cmStandardDay = 162,
    // Broadcast to the dialog after a field has released the focus.
    cmConditionsFieldLeft = 1003,
};

enum : std::uint16_t {
    hcConditions = 2006,
    hcElevation = 2008,
    hcTemperature = 2009,
    hcBarometer = 2010,
    hcDewpoint = 2011,
    hcHumidity = 2012,
    hcWindDirection = 2013,
    hcWindSpeed = 2014,
    hcStandardDay = 2015,
};

class TConditionsDialog : public tv::TDialog {
public:
    TConditionsDialog();

    void HandleEvent(tv::TEvent& event) override;
    bool Valid(std::uint16_t command) override;
    // Elevation 0 ft, 60 deg F, 29.92 inHg, dry air and its factor; the wind stays.
    void StandardDay();
    // After the view left_view released the focus: the humidity or the dewpoint that
    // follows from the field left, then the power factor.
    void Recalculate(const void* left_view);

private:
    TInputReal* humidity_line_;
    TInputReal* dewpoint_line_;
    TInputReal* temperature_line_;
    // Cleared by Cancel: the focus changes while the dialog closes then validate and
    // recompute nothing.
    bool recalc_enabled_ = true;
    bool validating_ = false;
};

}  // namespace kv::ui
