// Views on streams: links between the subviews of one group are written as the linked
// view's place among its owner's subviews and mended once the group has read them all.
#pragma once

#include <functional>

#include "platform/tv/objects/stream.h"

namespace kv::tv {

extern const TStreamRec RView, RFrame, RGroup, RWindow;
// Registers TView, TFrame, TGroup and TWindow once; calling it again is harmless.
void RegisterViews();

class TGroup;
class TView;

// 0 for none, else the place (from 1) of p among its owner's subviews.
void PutPeerViewPtr(TStream& s, const TView* p);
// Calls set with the linked view when the group being loaded has read all its
// subviews; a place it does not have is a stream error.
void GetPeerViewPtr(TStream& s, std::function<void(TView*)> set);
template <class T>
void GetPeerViewPtr(TStream& s, T*& ref) {
    ref = nullptr;
    GetPeerViewPtr(s, [&ref](TView* v) { ref = dynamic_cast<T*>(v); });
}

// A group's own subview by place, for the group itself (its current view, a window's frame).
void PutSubViewPtr(TStream& s, const TGroup& g, const TView* p);
TView* GetSubViewPtr(TStream& s, const TGroup& g);

}  // namespace kv::tv
