// The framework's stream registrations, by group. Each group registers its types once;
// calling it again is harmless.
#pragma once

#include "platform/tv/objects/stream.h"

namespace kv::tv {

extern const TStreamRec RView, RFrame, RGroup, RWindow;
extern const TStreamRec RMenuBar, RStatusLine;
extern const TStreamRec RDialog;
extern const TStreamRec RStaticText, RParamText, RLabel, RButton, RRadioButtons, RInputLine, RScrollBar,
    RListViewer, RListBox, RHistory;
extern const TStreamRec RFilterValidator, RRangeValidator, RPXPictureValidator;

// Collections, the desktop and its background have no stream form here: their groups
// register nothing, for programs that call every group.
void RegisterObjects();
void RegisterApp();
void RegisterViews();    // TView, TFrame, TGroup, TWindow
void RegisterMenus();    // TMenuBar, TStatusLine
void RegisterDialogs();  // TDialog and its controls
void RegisterValidators();

}  // namespace kv::tv
