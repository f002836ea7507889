#include "ui/dialogs/tires_dialog.h"

#include <gtest/gtest.h>

#include "model/recording_ui.h"
#include "ui/real_text.h"
#include "ui/dialogs/dialog_fuzz.h"
#include "ui/dialogs/editing_commands.h"
#include "ui/dialogs/profile_dialog_fixture.h"

namespace kv::ui {
namespace {

using model::TTireRec;

class TiresDialogTest : public testing::ProfileDialogTest {
public:
    enum { width, aspect, unloaded, wheel, loaded, revs, tread, traction };
    static TTireRec default_rec() {
        TTireRec rec;
        rec.fill(default_vehicle().data);
        return rec;
    }
    static Real value(const TTireRec& rec, int k) {
        return Real::exact(model::bytes_at::real(&rec.bytes[2 + k * model::real_size]));
    }
    static void set(TTireRec& rec, int k, const Float& x) {
        model::bytes_at::set_real(&rec.bytes[2 + k * model::real_size], x);
    }
    static void set_type(TTireRec& rec, std::uint16_t type) { model::bytes_at::set_word(&rec.bytes[0], type); }
    // The rows of a radial or bias ply shown, or those of a drag slick.
    static void expect_rows(TTiresDialog* d, bool slick) {
        for (tv::TLabel* l : {d->tire_width_label, d->aspect_ratio_label, d->revs_per_mile_label}) {
            EXPECT_EQ(shown(l), !slick) << l->text;
            EXPECT_EQ(shown(l->link), !slick) << l->text;
        }
        EXPECT_EQ(shown(d->unloaded_diameter_label), slick);
        EXPECT_EQ(shown(d->unloaded_diameter_line), slick);
    }
};

// The dialog opens on the type buttons with the rows of the tire's type; the record is
// the nine fields in order, and what the fields show comes back unchanged.
TEST_F(TiresDialogTest, OpensOnTheTypeWithItsRows) {
    auto* d = new TTiresDialog;
    EXPECT_EQ(d->DataSize(), TTireRec::size);
    TTireRec rec = default_rec();
    const TTireRec before = rec;
    run(d, rec.bytes.data(), {[&] {
            EXPECT_EQ(d->current, d->tire_type_buttons);
            expect_rows(d, false);
            EXPECT_FALSE(on_screen("UnLoaded Diameter"));
            EXPECT_EQ(d->tire_width_line->data, "225.0");
            EXPECT_EQ(d->loaded_diameter_line->data, "24.7");
            key(tv::kbEnter);
        }});
    EXPECT_EQ(rec.bytes, before.bytes);
}

// Leaving the width derives the tread width, the loaded diameter and the revolutions per
// mile; a width of 50 or less is in inches.
TEST_F(TiresDialogTest, LeavingTheWidthDerivesTreadDiameterAndRevs) {
    struct Case {
        const char* width;
        int aspect_pct;
        const char* tread;
        const char* loaded;
        const char* revs;
    } cases[] = {
        {"225", 60, "6.89", "24.7", "815"},  // 225 x 3/98 = 6.888; 24.733; 815.44
        {"50", 50, "38.90", "62.7", "322"},   // inches: out of the fields' ranges, written as computed
        {"51", 50, "1.56", "16.4", "1229"},
        {"10", 60, "7.78", "26.1", "774"},   // 26.055
    };
    for (const auto& c : cases) {
        auto* d = new TTiresDialog;
        TTireRec rec = default_rec();
        set(rec, aspect, c.aspect_pct);
        run(d, rec.bytes.data(), {[&] {
                retype(d->tire_width_line, c.width);
                key(tv::kbTab);
            },
            [&] {
                EXPECT_EQ(line(d, hcTreadWidth)->data, c.tread) << c.width;
                EXPECT_EQ(d->loaded_diameter_line->data, c.loaded) << c.width;
                EXPECT_EQ(line(d, hcRevsPerMile)->data, c.revs) << c.width;
                EXPECT_EQ(d->current, d->aspect_ratio_line) << c.width;
                key(tv::kbEsc);
            }});
    }
}

// The fields that derive others, and the ones that derive nothing.
TEST_F(TiresDialogTest, WhatEachFieldDerives) {
    struct Case {
        std::uint16_t help;  // the field left
        const char* typed;
        const char* tread;
        const char* loaded;
        const char* revs;
    } cases[] = {
        {hcWheelDiameter, "16", "6.89", "25.7", "785"},  // wheel: diameter and revs, not the tread
        {hcAspectRatio, "50", "6.89", "23.0", "876"},  // aspect ratio
        {hcLoadedDiameter, "26", "6.89", "26.0", "776"},  // loaded diameter: only the revs
        {hcRevsPerMile, "800", "6.89", "24.7", "800"},
        {hcTreadWidth, "7", "7.00", "24.7", "815"},
        {hcTractionModifier, "5", "6.89", "24.7", "815"},
    };
    for (const auto& c : cases) {
        auto* d = new TTiresDialog;
        TTireRec rec = default_rec();
        set(rec, tread, 6.89_fl);
        run(d, rec.bytes.data(), {[&] {
                retype(line(d, c.help), c.typed);
                key(tv::kbShiftTab);
            },
            [&] {
                EXPECT_EQ(line(d, hcTreadWidth)->data, c.tread) << c.help;
                EXPECT_EQ(d->loaded_diameter_line->data, c.loaded) << c.help;
                EXPECT_EQ(line(d, hcRevsPerMile)->data, c.revs) << c.help;
                key(tv::kbEsc);
            }});
    }
}

// Sizes of 0 from a profile derive a loaded diameter of 0 and leave the revolutions per
// mile alone instead of dividing by it.
TEST_F(TiresDialogTest, ZeroSizesLeaveTheRevs) {
    auto* d = new TTiresDialog;
    TTireRec rec = default_rec();
    set(rec, width, 0);
    set(rec, wheel, 0);
    run(d, rec.bytes.data(), {[&] {
            retype(d->aspect_ratio_line, "50");
            key(tv::kbTab);
        },
        [&] {
            EXPECT_EQ(d->loaded_diameter_line->data, "0.0");
            EXPECT_EQ(line(d, hcRevsPerMile)->data, "815");
            key(tv::kbEsc);
        }});
}

// Drag Slick hides width, aspect ratio and revolutions per mile and shows the unloaded
// diameter at once; leaving it with 30 gives 28.95 in and 697 revolutions per mile.
// The hidden fields come back as their texts show them: 697 revolutions per mile.
TEST_F(TiresDialogTest, DragSlickRows) {
    auto* d = new TTiresDialog;
    TTireRec rec = default_rec();
    const TTireRec before = rec;
    std::string d_loaded_text;
    run(d, rec.bytes.data(),
        {[&] {
             key(tv::kbDown);
             key(tv::kbDown);
         },
         [&] {
             EXPECT_EQ(d->tire_type_buttons->value, 2);
             expect_rows(d, true);
             EXPECT_EQ(d->current, d->tire_type_buttons);
             EXPECT_TRUE(on_screen("UnLoaded Diameter  25.6"));
             EXPECT_FALSE(on_screen("Tire Width"));
             EXPECT_FALSE(on_screen("Revs. Per Mile"));
             retype(d->unloaded_diameter_line, "30");
             key(tv::kbTab);
         },
         [&] {
             d_loaded_text = d->loaded_diameter_line->data;
             EXPECT_TRUE(d_loaded_text == "29.0" || d_loaded_text == "28.9") << d_loaded_text;
             key(tv::kbUp);  // back on the unloaded diameter
             key(tv::kbUp);  // the type buttons
             key(tv::kbUp);  // bias ply: the revs show what the slick gave
         },
         [&] {
             expect_rows(d, false);
             EXPECT_EQ(line(d, hcRevsPerMile)->data, "697");
             key(tv::kbDown);  // the slick once more
         },
         [&] { key(tv::kbEnter); }});
    EXPECT_EQ(model::bytes_at::word(&rec.bytes[0]), 2);
    EXPECT_EQ(value(rec, unloaded), Real(30));
    Real shown_loaded;
    val_real(d_loaded_text, shown_loaded);
    EXPECT_EQ(value(rec, loaded), shown_loaded);  // 28.95 as the field shows it
    EXPECT_EQ(value(rec, revs), Real(697));
    for (int k : {width, aspect, wheel, tread, traction}) EXPECT_EQ(value(rec, k), value(before, k)) << k;
}

// Switched to Drag Slick and confirmed at once, the revolutions per mile the slick's
// diameter gives are stored as their hidden field shows them: 697, not 696.653.
TEST_F(TiresDialogTest, ConfirmedSlickStoresItsRevsAsShown) {
    auto* d = new TTiresDialog;
    TTireRec rec = default_rec();
    run(d, rec.bytes.data(), {[&] {
                                  key(tv::kbDown);
                                  key(tv::kbDown);
                              },
                              [&] {
                                  retype(d->unloaded_diameter_line, "30");
                                  key(tv::kbTab);
                              },
                              [&] {
                                  EXPECT_EQ(line(d, hcRevsPerMile)->data, "697");
                                  key(tv::kbEnter);
                              }});
    EXPECT_EQ(value(rec, revs), Real(697));
}

// A value outside a field's range is refused when the field is left: the box, and the
// focus stays.
TEST_F(TiresDialogTest, FieldsAreCheckedWhenLeft) {
    auto* d = new TTiresDialog;
    TTireRec rec = default_rec();
    run(d, rec.bytes.data(),
        {[&] {
             retype(d->wheel_diameter_line, "9");
             key(tv::kbTab);
         },
         [&] {
             EXPECT_TRUE(on_screen("Legal values are 10.0 to 20.0."));
             key(tv::kbEnter);
         },
         [&] {
             EXPECT_EQ(d->current, d->wheel_diameter_line);
             key(tv::kbEsc);
         }});
}

// A type out of range from a profile marks no button and rearranges no row; leaving the
// width then writes the type error on the console and derives as for a radial.
TEST_F(TiresDialogTest, TypeOutOfRange) {
    kv::testing::RecordingUi ui;
    auto* d = new TTiresDialog;
    TTireRec rec = default_rec();
    set_type(rec, 5);
    run(d, rec.bytes.data(), {[&] {
            EXPECT_EQ(d->current, d->tire_type_buttons);
            for (tv::TLabel* l : {d->tire_width_label, d->aspect_ratio_label, d->unloaded_diameter_label})
                EXPECT_TRUE(shown(l));
            retype(d->tire_width_line, "225");
            key(tv::kbTab);
        },
        [&] {
            EXPECT_EQ(line(d, hcTreadWidth)->data, "6.89");  // unchanged
            EXPECT_EQ(d->loaded_diameter_line->data, "24.7");
            key(tv::kbEsc);
        }});
    ASSERT_EQ(ui.events.size(), 1u);
    EXPECT_EQ(ui.events[0], "write:tire type error: not defined.\r\n");
}

}  // namespace
}  // namespace kv::ui

namespace kv::ui {
namespace {

class EditTiresTest : public testing::ProfileDialogTest {
public:
    static TTiresDialog* dialog() { return dynamic_cast<TTiresDialog*>(tv::TView::theTopView); }
};

// OK without a change asks nothing and computes nothing; a changed tread width asks
// "Reset default rolling resistance?", Yes resets it, and the effective masses follow.
// Cancel leaves the tire data as it was.
TEST_F(EditTiresTest, AChangeAsksAboutTheRollingResistance) {
    struct Case {
        const char* tread;  // nullptr: OK without a change
        bool yes;
        bool cancel;
    } cases[] = {{nullptr, false, false}, {"7", true, false}, {"7", false, false}, {"7", false, true}};
    for (const auto& c : cases) {
        model::TVehicle v = default_vehicle();
        v.data.set_rl0(1);
        v.data.set_effective_mass(1, 1);
        const model::TVehicleData before = v.data;
        bool asked = false;
        script({[&] {
                    if (c.tread != nullptr) retype(line(dialog(), hcTreadWidth), c.tread);
                    key(c.cancel ? tv::kbEsc : tv::kbEnter);
                },
                [&] {
                    asked = on_screen("Reset default rolling resistance?");
                    key(c.yes ? 'Y' : 'N');
                }});
        edit_tires(v);
        const bool changed = c.tread != nullptr && !c.cancel;
        EXPECT_EQ(asked, changed);
        EXPECT_EQ(v.data.rl0() != 1, c.yes);
        EXPECT_EQ(v.data.effective_mass(1) != 1, changed);
        if (changed) {
            EXPECT_EQ(v.data.tread_width(), Real(7));
        } else {
            EXPECT_EQ(v.data, before);
        }
    }
}

}  // namespace
}  // namespace kv::ui

namespace kv::ui {
namespace {

class TiresFuzz : public testing::DialogFuzz {};

// Random keys and clicks over random profiles: the tire data, the rolling resistance and
// the effective masses may change; the reserved bytes between the tire sizes stay.
TEST_F(TiresFuzz, RandomInput) {
    fuzz(edit_tires, {.seed = 23, .may_change = {{0x131, 26}, {0x151, 24}, {0x2FB, 36}, {0x37A, 12}, {0x3FB, 18}}});
}

}  // namespace
}  // namespace kv::ui
