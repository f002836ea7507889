// The stream registrations of the controls layer, by group, with those of the layers below
// (RegisterObjects, RegisterViews). Each group registers its types once; calling it again
// is harmless.
#pragma once

#include "platform/tv/objects/collection.h"
#include "platform/tv/objects/stream.h"
#include "platform/tv/views/view_stream.h"

namespace kv::tv {

extern const TStreamRec RMenuBar, RStatusLine;
extern const TStreamRec RDialog;
extern const TStreamRec RStaticText, RParamText, RLabel, RButton, RRadioButtons, RInputLine, RScrollBar,
    RListViewer, RListBox, RHistory;
extern const TStreamRec RFilterValidator, RRangeValidator, RPXPictureValidator;

// The desktop and its background have no stream form here: the group registers nothing,
// for programs that call every group.
void RegisterApp();
void RegisterMenus();    // TMenuBar, TStatusLine
void RegisterDialogs();  // TDialog and its controls
void RegisterValidators();

}  // namespace kv::tv
