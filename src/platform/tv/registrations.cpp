/*
 * Ties view, menu and dialog classes to their stream type numbers and registers them in three
 * groups. Streams can read and write these types once the group's function has run.
 */
#include "platform/tv/registrations.h"

#include "platform/tv/dialog.h"
#include "platform/tv/frame.h"
#include "platform/tv/group.h"
#include "platform/tv/menus.h"
#include "platform/tv/status_line.h"
#include "platform/tv/stream_types.h"
#include "platform/tv/view.h"
#include "platform/tv/window.h"

namespace kv::tv {

// These records are filled in during static initialisation, so the functions below must not be
// called from another file's static initialisers.
const TStreamRec RView = stream_rec<TView>(stView);
const TStreamRec RFrame = stream_rec<TFrame>(stFrame);
const TStreamRec RGroup = stream_rec<TGroup>(stGroup);
const TStreamRec RWindow = stream_rec<TWindow>(stWindow);
const TStreamRec RMenuBar = stream_rec<TMenuBar>(stMenuBar);
const TStreamRec RStatusLine = stream_rec<TStatusLine>(stStatusLine);
const TStreamRec RDialog = stream_rec<TDialog>(stDialog);

void RegisterViews() {
    for (const TStreamRec* r : {&RView, &RFrame, &RGroup, &RWindow}) RegisterType(*r);
}

void RegisterMenus() {
    for (const TStreamRec* r : {&RMenuBar, &RStatusLine}) RegisterType(*r);
}

void RegisterDialogs() {
    for (const TStreamRec* r : {&RDialog}) RegisterType(*r);
}

}  // namespace kv::tv
