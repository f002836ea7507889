#include "ui/dialogs/chassis_dialog.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ui/dialogs/body_presets.h"
#include "ui/dialogs/dialog_fuzz.h"
#include "ui/dialogs/editing_commands.h"
#include "ui/dialogs/profile_dialog_fixture.h"

namespace kv::ui {
namespace {

using model::TChassisRec;

class ChassisDialogTest : public testing::ProfileDialogTest {
public:
    static TChassisRec default_rec() {
        TChassisRec rec;
        rec.fill(default_vehicle().data);
        return rec;
    }
    // The Reals of the record after the body name: weight, % front, % rear, wheelbase,
    // height, width, frontal area, drag, lift.
    static Real value(const TChassisRec& rec, int k) {
        return Real::exact(model::bytes_at::real(&rec.bytes[26 + k * model::real_size]));
    }
    static std::int16_t drive(const TChassisRec& rec) {
        return static_cast<std::int16_t>(model::bytes_at::word(&rec.bytes[80]));
    }
};

// The body name, the nine values and the drive in the record's order; the dialog opens
// on the body name and takes 25 characters of it.
TEST_F(ChassisDialogTest, DataRecordAndFirstField) {
    auto* d = new TChassisDialog;
    EXPECT_EQ(d->DataSize(), TChassisRec::size);
    TChassisRec rec = default_rec();
    const TChassisRec before = rec;
    run(d, rec.bytes.data(), {[&] {
            EXPECT_EQ(d->current, d->body_type_line);
            EXPECT_EQ(d->body_type_line->data, "Sedan");
            EXPECT_EQ(line(d, hcCarWeight)->data, "3450");
            EXPECT_EQ(d->front_pct_line->data, "55.0");
            EXPECT_EQ(d->height_line->data, "52.1");
            EXPECT_EQ(line(d, hcDragCoeff)->data, "0.380");
            EXPECT_TRUE(on_screen("Rear Wheel Drive"));
            key(tv::kbEnter);
        }});
    EXPECT_EQ(rec.bytes, before.bytes);

    d = new TChassisDialog;
    run(d, rec.bytes.data(), {[&] {
            type("A body name of 25 chars!!and more");
            key(tv::kbEnter);
        }});
    EXPECT_EQ(rec.body_name(), "A body name of 25 chars!!");
}

// Leaving % front or % rear sets the other to the rest of 100; a percentage outside
// (0, 100) in either sets both to 50.
TEST_F(ChassisDialogTest, LeavingAPercentageBalancesTheOther) {
    struct Case {
        bool front;  // the field typed into and left
        const char* typed;
        const char* other_before;  // typed into the other field first, left alone
        Float front_pct, rear_pct;
    } cases[] = {
        {true, "60", nullptr, 60, 40},
        {false, "30", nullptr, 70, 30},
        {true, "0", nullptr, 50, 50},
        {true, "60", "0", 50, 50},
        {false, "99.5", nullptr, 0.5_fl, 99.5_fl},
    };
    for (const auto& c : cases) {
        auto* d = new TChassisDialog;
        TChassisRec rec = default_rec();
        if (c.other_before != nullptr) {
            Real48 r = Real48::encode(0);
            std::memcpy(&rec.bytes[26 + (c.front ? 2 : 1) * model::real_size], r.bytes.data(), model::real_size);
        }
        run(d, rec.bytes.data(), {[&] {
                retype(c.front ? d->front_pct_line : d->rear_pct_line, c.typed);
                key(tv::kbTab);
                key(tv::kbEnter);
            }});
        EXPECT_EQ(value(rec, 1), Real(c.front_pct)) << c.typed;
        EXPECT_EQ(value(rec, 2), Real(c.rear_pct)) << c.typed;
    }
}

// The field being typed in is balanced by the focus change that closes the dialog.
TEST_F(ChassisDialogTest, EnterInAPercentageBalancesBeforeTheDataIsRead) {
    auto* d = new TChassisDialog;
    TChassisRec rec = default_rec();
    run(d, rec.bytes.data(), {[&] {
            retype(d->front_pct_line, "60");
            key(tv::kbEnter);
        }});
    EXPECT_EQ(value(rec, 2), Real(40));
}

// Leaving height or width gives 80 % of their rectangle in square feet; a zero in
// either leaves the frontal area as it is.
TEST_F(ChassisDialogTest, LeavingHeightOrWidthRecomputesTheFrontalArea) {
    struct Case {
        bool height;
        const char* typed;
        const char* area;
    } cases[] = {
        {true, "52.1", "20.0"},  // 52.1 x 69.1 x 0.8 / 144
        {false, "72", "20.8"},
        {true, "0", "20.0"},
        {false, "0", "20.0"},
    };
    for (const auto& c : cases) {
        auto* d = new TChassisDialog;
        TChassisRec rec = default_rec();
        run(d, rec.bytes.data(), {[&] {
                retype(c.height ? d->height_line : d->width_line, c.typed);
                key(tv::kbTab);
            },
            [&] {
                EXPECT_EQ(d->frontal_area_line->data, c.area) << c.typed;
                key(tv::kbEsc);
            }});
    }
}

// Every field from the body preset chosen with Enter, and nothing balanced or derived
// from it; Escape in the list changes nothing.
TEST_F(ChassisDialogTest, BodyPresetFillsEveryField) {
    auto* d = new TChassisDialog;
    TChassisRec rec = default_rec();
    run(d, rec.bytes.data(),
        {[&] { key(tv::kbAltO); },
         [&] {
             EXPECT_EQ(tv::TView::theTopView->owner, d);
             EXPECT_EQ(tv::TView::theTopView->helpCtx, hcBodyList);
             EXPECT_EQ(row(5).substr(26, 17), "'88 Acura Integra");
             key(tv::kbEsc);
         },
         [&] {
             EXPECT_EQ(d->body_type_line->data, "Sedan");
             key(tv::kbAltO);
         },
         [&] {
             key(tv::kbEnd);  // "ProStock", the last name
             key(tv::kbEnter);
         },
         [&] {
             EXPECT_EQ(d->body_type_line->data, "ProStock");
             EXPECT_EQ(d->height_line->data, "0.0");
             EXPECT_EQ(d->frontal_area_line->data, "21.0");
             key(tv::kbEnter);
         }});
    EXPECT_EQ(rec.bytes, body_presets()[4].rec.bytes);
    EXPECT_EQ(rec.body_name(), "ProStock");
    const Float prostock[9] = {2360, 30, 70, 108, 0, 0, 21, 0.29_fl, -0.6_fl};
    for (int k = 0; k < 9; ++k) EXPECT_EQ(value(rec, k), Real(prostock[k])) << k;
    EXPECT_EQ(drive(rec), 0);
}

TEST_F(ChassisDialogTest, BodyListIsSortedByName) {
    TBodyList list;
    const char* const sorted[body_preset_count] = {
        "'88 Acura Integra", "'88 Camaro IROC", "'88 Cutlass Calais",    "'88 Daytona-Z",
        "'88 Mustang GT",    "'88 Supra Turbo", "'88 Thunderbird Turbo", "'88 Z24 Convert.",
        "'94 Lumina Minivan", "Motorcycle",     "ProStock"};
    ASSERT_EQ(list.Count(), body_preset_count);
    for (int i = 0; i < body_preset_count; ++i) {
        const auto* p = static_cast<const TBodyPreset*>(list.At(i));
        EXPECT_EQ(p->name, sorted[i]);
        EXPECT_EQ(p->rec.body_name(), p->name);
        EXPECT_EQ(p->rec.bytes[1 + p->name.size()], 0);  // zero-filled behind the name
    }
}

// Up and Down change the drivetrain inside its buttons and move between the other
// controls; the ranges are checked on OK, not when a field is left.
TEST_F(ChassisDialogTest, ArrowsAndChecksOnOk) {
    auto* d = new TChassisDialog;
    TChassisRec rec = default_rec();
    tv::TView* drivetrain = nullptr;
    for (tv::TView* p : d->Subviews())
        if (p->helpCtx == hcDriveType) drivetrain = p;
    run(d, rec.bytes.data(),
        {[&] {
             key(tv::kbDown);
             key(tv::kbDown);
         },
         [&] {
             EXPECT_EQ(d->current, line(d, hcCarWeight));
             type("0");
             key(tv::kbDown);
         },
         [&] {
             EXPECT_EQ(d->current, d->front_pct_line);
             drivetrain->Focus();
             key(tv::kbDown);
         },
         [&] {
             EXPECT_EQ(d->current, drivetrain);
             key(tv::kbEnter);
         },
         [&] {
             EXPECT_TRUE(on_screen("Legal values are 1 to 99999."));
             key(tv::kbEnter);
         },
         [&] {
             EXPECT_EQ(d->current, line(d, hcCarWeight));
             type("3500");
             key(tv::kbEnter);
         }});
    EXPECT_EQ(drive(rec), 1);
    EXPECT_EQ(value(rec, 0), Real(3500));
}

}  // namespace
}  // namespace kv::ui

namespace kv::ui {
namespace {

class EditChassisTest : public testing::ProfileDialogTest {
public:
    static TChassisDialog* dialog() { return dynamic_cast<TChassisDialog*>(tv::TView::theTopView); }
};

// More than 1 lb of weight or another drivetrain asks about the inertias; Yes resets
// them, and the effective masses are computed either way. 1 lb asks nothing.
TEST_F(EditChassisTest, WeightOrDriveChangeAsksAboutTheInertias) {
    struct Case {
        Float stored_lb;
        const char* typed_lb;  // nullptr: the drivetrain changes instead
        bool asked;
        bool yes;
    } cases[] = {
        {3450, "3451", false, false},
        {3449.5_fl, "3451", true, true},  // shown as 3450: 1.5 lb more
        {3449.5_fl, "3451", true, false},
        {3450, nullptr, true, false},
    };
    for (const auto& c : cases) {
        model::TVehicle v = default_vehicle();
        v.data.set_car_weight(c.stored_lb);
        v.data.set_engine_inertia(0.5_fl);
        v.data.set_effective_mass(1, 1);
        bool asked = false;
        script({[&] {
                    if (c.typed_lb != nullptr) {
                        retype(line(dialog(), hcCarWeight), c.typed_lb);
                    } else {
                        for (tv::TView* p : dialog()->Subviews())
                            if (p->helpCtx == hcDriveType) p->Focus();
                        key(tv::kbDown);
                    }
                    key(tv::kbEnter);
                },
                [&] {
                    asked = on_screen("Reset default Rotational Inertia?");
                    key(c.yes ? 'Y' : 'N');
                }});
        edit_chassis(v);
        EXPECT_EQ(asked, c.asked) << c.typed_lb;
        EXPECT_EQ(v.data.engine_inertia() != Real(0.5_fl), c.yes) << c.typed_lb;
        EXPECT_EQ(v.data.effective_mass(1) != 1, c.asked) << c.typed_lb;
    }
}

// The body name is stored as its first 16 characters; Cancel changes nothing.
TEST_F(EditChassisTest, NameCutToSixteenAndCancelKeepsAll) {
    model::TVehicle v = default_vehicle();
    script({[&] {
        type("Twenty characters!!!");
        key(tv::kbEnter);
    }});
    edit_chassis(v);
    EXPECT_EQ(v.data.body_type(), "Twenty character");
    const model::TVehicleData before = v.data;
    script({[&] {
        type("Other");
        retype(line(dialog(), hcCarWeight), "2000");
        key(tv::kbEsc);
    }});
    edit_chassis(v);
    EXPECT_EQ(v.data, before);
}

}  // namespace
}  // namespace kv::ui

namespace kv::ui {
namespace {

class ChassisFuzz : public testing::DialogFuzz {};

// Random keys and clicks over random profiles: the chassis slice, the inertias and the
// effective masses may change, nothing else.
TEST_F(ChassisFuzz, RandomInput) {
    fuzz(edit_chassis, {.seed = 23, .may_change = {{0x048, 17}, {0x059, 56}, {0x2FB, 36}, {0x31F, 60}, {0x3C6, 1}}});
}

}  // namespace
}  // namespace kv::ui
