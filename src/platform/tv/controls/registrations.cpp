/*
 * Ties each streamable control class to its stream type number in a constant record, and hands the
 * records to RegisterType in groups for menus, dialogs and validators. Each record stands in
 * exactly one group's list, so a new class needs both a record and an entry in a list. The records
 * are namespace-scope objects, and the register functions should be called once start-up
 * initialisation is over, since the order between source files is not fixed.
 */
#include "platform/tv/controls/registrations.h"

#include "platform/tv/controls/button.h"
#include "platform/tv/controls/cluster.h"
#include "platform/tv/controls/dialog.h"
#include "platform/tv/controls/history.h"
#include "platform/tv/controls/input_line.h"
#include "platform/tv/controls/label.h"
#include "platform/tv/controls/list_viewer.h"
#include "platform/tv/controls/menus.h"
#include "platform/tv/controls/picture_validator.h"
#include "platform/tv/controls/scroll_bar.h"
#include "platform/tv/controls/static_text.h"
#include "platform/tv/controls/status_line.h"
#include "platform/tv/objects/stream_types.h"

namespace kv::tv {

const TStreamRec RMenuBar = stream_rec<TMenuBar>(stMenuBar);
const TStreamRec RStatusLine = stream_rec<TStatusLine>(stStatusLine);
const TStreamRec RDialog = stream_rec<TDialog>(stDialog);
const TStreamRec RStaticText = stream_rec<TStaticText>(stStaticText);
const TStreamRec RParamText = stream_rec<TParamText>(stParamText);
const TStreamRec RLabel = stream_rec<TLabel>(stLabel);
const TStreamRec RButton = stream_rec<TButton>(stButton);
const TStreamRec RRadioButtons = stream_rec<TRadioButtons>(stRadioButtons);
const TStreamRec RInputLine = stream_rec<TInputLine>(stInputLine);
const TStreamRec RScrollBar = stream_rec<TScrollBar>(stScrollBar);
const TStreamRec RListViewer = stream_rec<TListViewer>(stListViewer);
const TStreamRec RListBox = stream_rec<TListBox>(stListBox);
const TStreamRec RHistory = stream_rec<THistory>(stHistory);
const TStreamRec RFilterValidator = stream_rec<TFilterValidator>(stFilterValidator);
const TStreamRec RRangeValidator = stream_rec<TRangeValidator>(stRangeValidator);
const TStreamRec RPXPictureValidator = stream_rec<TPXPictureValidator>(stPXPictureValidator);

// Registers nothing, as no record here belongs to this group.
void RegisterApp() {}

void RegisterMenus() {
    // The list holds pointers so that RegisterType gets the lasting records; a list of values
    // would hold copies that vanish with the loop.
    for (const TStreamRec* r : {&RMenuBar, &RStatusLine}) RegisterType(*r);
}

void RegisterDialogs() {
    for (const TStreamRec* r : {&RDialog, &RStaticText, &RParamText, &RLabel, &RButton, &RRadioButtons, &RInputLine,
                                &RScrollBar, &RListViewer, &RListBox, &RHistory})
        RegisterType(*r);
}

void RegisterValidators() {
    // Validators have their own group, so registering the dialog controls alone does not cover the
    // validator classes.
    for (const TStreamRec* r : {&RFilterValidator, &RRangeValidator, &RPXPictureValidator}) RegisterType(*r);
}

}  // namespace kv::tv
