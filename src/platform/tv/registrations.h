// The framework's stream registrations, by group. Each group registers its types once;
// calling it again is harmless.
#pragma once

#include "platform/tv/stream.h"

namespace kv::tv {

extern const TStreamRec RView, RFrame, RGroup, RWindow;
extern const TStreamRec RMenuBar, RStatusLine;
extern const TStreamRec RDialog, RButton, RStaticText, RParamText, RLabel, RInputLine, RRadioButtons, RScrollBar;

void RegisterViews();    // TView, TFrame, TGroup, TWindow, TScrollBar
void RegisterMenus();    // TMenuBar, TStatusLine
void RegisterDialogs();  // TDialog, TButton, TStaticText, TParamText, TLabel, TInputLine, TRadioButtons

}  // namespace kv::tv
