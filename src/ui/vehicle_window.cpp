#include "ui/vehicle_window.h"

#include <memory>

#include "platform/tv/controls/button.h"
#include "platform/tv/controls/label.h"
#include "platform/tv/views/text_util.h"
#include "platform/term/keys.h"
#include "ui/app_commands.h"
#include "ui/dialogs/editing_commands.h"

namespace kv::ui {

std::int16_t cascade_counter = 0;

namespace {

constexpr int window_width = 56;
constexpr int window_height = 12;

// The buttons in Tab order, each with the command it sends and the editing command that
// the window runs for it.
struct TButtonRow {
    int ax, ay, bx, by;
    const char* title;
    std::uint16_t command;
    void (TVehicleDialog::*edit)();
};

constexpr TButtonRow buttons[] = {
    {2, 2, 18, 4, "~C~onditions", cmConditions, &TVehicleDialog::EditConditions},
    {19, 2, 34, 4, "C~h~assis", cmChassis, &TVehicleDialog::EditChassis},
    {35, 2, 53, 4, "~T~ransmission", cmTransmission, &TVehicleDialog::EditTransmission},
    {2, 4, 18, 6, "Ti~r~es", cmTires, &TVehicleDialog::EditTires},
    {19, 4, 34, 6, "~E~ngine", cmEngine, &TVehicleDialog::EditEngine},
    {35, 4, 53, 6, "Dri~v~er Options", cmDriverOptions, &TVehicleDialog::EditDriverOptions},
    {15, 6, 38, 8, "~A~dvanced Options", cmAdvancedOptions, &TVehicleDialog::EditAdvancedOptions},
};

tv::TCommandSet button_commands() {
    tv::TCommandSet s;
    for (const TButtonRow& b : buttons) s += b.command;
    return s;
}

// The notes field of the record is the memo's data: a length word and 256 characters.
std::uint8_t* notes_record(model::TVehicle& v) { return v.data.notes_chars() - 2; }

const tv::TStreamRec RVehicleDialog = tv::stream_rec<TVehicleDialog>(stVehicleDialog);

}  // namespace

const tv::TCommandSet vehicle_window_commands = button_commands();

std::string TVehicleDialog::GetTitle(int maxSize) { return tv::shortened_path(title, maxSize); }

TVehicleDialog::TVehicleDialog(std::string_view aTitle)
    : TDialog(tv::TRect(0, 0, window_width, window_height), aTitle) {
    MoveTo(cascade_counter, cascade_counter);
    helpCtx = hcVehicleWindow;
    auto vehicle = std::make_unique<model::TVehicle>();
    vehicle->Init(aTitle);  // may throw: the counter has not moved yet
    VehilceObj = vehicle.release();
    cascade_counter = static_cast<std::int16_t>((cascade_counter + 1) % 10);
    number = cascade_counter;

    frontCommands = vehicle_window_commands;
    // The window is made to be the front one, where its buttons work: they start enabled
    // whatever the window in front now has left the commands at.
    for (const TButtonRow& b : buttons) {
        auto* button = new tv::TButton(tv::TRect(b.ax, b.ay, b.bx, b.by), b.title, b.command, tv::bfNormal);
        button->SetState(tv::sfDisabled, false);
        Insert(button);
    }
    notes_memo = new tv::TMemo(tv::TRect(2, size.y - 4, 54, size.y - 1), nullptr, nullptr, model::notes_capacity);
    notes_memo->helpCtx = hcNotes;
    Insert(notes_memo);
    Insert(new tv::TLabel(tv::TRect(2, size.y - 5, 9, size.y - 4), "~N~otes", notes_memo));
    notes_memo->SetData(notes_record(*VehilceObj));
    notes_memo->text.can_undo = false;

    // From the memo this wraps to the first button and then to the second.
    SelectNext(true);
    SelectNext(true);
    EnableCommands(tv::TCommandSet{cmSaveProfile, cmCloseProfile, cmRunVehicle});
}

TVehicleDialog::TVehicleDialog(tv::TStream& s) : TDialog(s) {
    frontCommands = vehicle_window_commands;
    // The stream form does not name the memo: it is the window's one memo.
    for (tv::TView* p : Subviews())
        if (auto* m = dynamic_cast<tv::TMemo*>(p)) notes_memo = m;
    const std::uint32_t has_vehicle = s.read_u32();
    if (has_vehicle != 0) {
        VehilceObj = new model::TVehicle(s);
    } else {
        // A window without its vehicle is a damaged stream; the window still gets one.
        s.Error(tv::stError, 0);
        VehilceObj = new model::TVehicle();
    }
}

void TVehicleDialog::Store(tv::TStream& s) const {
    TDialog::Store(s);
    s.write_u32(1);
    VehilceObj->Store(s);
}

TVehicleDialog::~TVehicleDialog() { delete VehilceObj; }

void TVehicleDialog::copy_notes() {
    if (notes_memo != nullptr) notes_memo->GetData(notes_record(*VehilceObj));
}

void TVehicleDialog::flush_notes() {
    const tv::TView* before = current;
    SelectNext(false);
    const bool moved = current != before;
    SelectNext(true);
    // With no other control to move to, the memo keeps the focus: copy here.
    if (!moved && current == notes_memo) copy_notes();
}

void TVehicleDialog::EditConditions() { edit_conditions(*VehilceObj); }
void TVehicleDialog::EditChassis() { edit_chassis(*VehilceObj); }
void TVehicleDialog::EditTransmission() { edit_transmission(*VehilceObj); }
void TVehicleDialog::EditTires() { edit_tires(*VehilceObj); }
void TVehicleDialog::EditDriverOptions() { edit_driver_options(*VehilceObj); }
void TVehicleDialog::EditEngine() { edit_engine(*VehilceObj); }
void TVehicleDialog::EditAdvancedOptions() { edit_advanced_options(*VehilceObj); }

void TVehicleDialog::HandleEvent(tv::TEvent& event) {
    if (event.what == tv::evKeyDown && current != notes_memo) {
        switch (event.keyDown.keyCode) {
        case tv::kbDown:
        case tv::kbRight:
            event.keyDown.keyCode = tv::kbTab;
            break;
        case tv::kbUp:
        case tv::kbLeft:
            event.keyDown.keyCode = tv::kbShiftTab;
            break;
        default:
            break;
        }
    }
    if (event.what == tv::evCommand || event.what == tv::evBroadcast) {
        switch (event.message.command) {
        case cmFindVehicleWindow:
            ClearEvent(event);
            break;
        case tv::cmReleasedFocus:
            if (event.message.infoPtr == notes_memo) copy_notes();
            break;
        case tv::cmClose:
            if (event.message.infoPtr == nullptr || event.message.infoPtr == this) {
                // The Close command disposes of this window: the event must be done with
                // first, and nothing of the window may be touched afterwards.
                ClearEvent(event);
                Message(TopView(), tv::evCommand, cmCloseProfile, this);
                return;
            }
            break;
        default:
            for (const TButtonRow& b : buttons)
                if (b.command == event.message.command) {
                    (this->*b.edit)();
                    ClearEvent(event);
                    break;
                }
            break;
        }
    }
    TDialog::HandleEvent(event);
}

TVehicleDialog* find_vehicle_window(tv::TView* receiver) {
    return dynamic_cast<TVehicleDialog*>(Message(receiver, tv::evBroadcast, cmFindVehicleWindow, nullptr));
}

void register_vehicle_types() {
    tv::RegisterType(model::RVehicle());
    tv::RegisterType(RVehicleDialog);
}

}  // namespace kv::ui
