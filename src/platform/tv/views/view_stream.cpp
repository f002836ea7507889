#include "platform/tv/views/view_stream.h"

#include <vector>

#include "platform/tv/objects/stream_types.h"
#include "platform/tv/views/frame.h"
#include "platform/tv/views/group.h"
#include "platform/tv/views/view.h"
#include "platform/tv/views/window.h"

namespace kv::tv {

namespace {

// The links waiting in each group being loaded, innermost last.
struct PendingLink {
    int place;
    std::function<void(TView*)> set;
};
std::vector<std::vector<PendingLink>> loading_groups;

// Views wider or taller than the screen buffer's line cannot be drawn: a stream error.
constexpr int max_extent = 255;

// State bits that describe a view at rest; the others belong to a running program.
constexpr std::uint16_t stored_state = sfVisible | sfCursorVis | sfCursorIns | sfShadow | sfDisabled | sfDefault;

bool in_range(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

void PutPeerViewPtr(TStream& s, const TView* p) {
    const int place = p != nullptr && p->owner != nullptr ? p->owner->IndexOf(p) + 1 : 0;
    s.write_u16(static_cast<std::uint16_t>(place));
}

void GetPeerViewPtr(TStream& s, std::function<void(TView*)> set) {
    const int place = s.read_u16();
    if (place == 0 || s.status != stOk) return;
    if (loading_groups.empty()) {
        s.Error(stError, 0);
        return;
    }
    loading_groups.back().push_back({place, std::move(set)});
}

void PutSubViewPtr(TStream& s, const TGroup& g, const TView* p) {
    s.write_i16(static_cast<std::int16_t>(p != nullptr ? g.IndexOf(p) : -1));
}

TView* GetSubViewPtr(TStream& s, const TGroup& g) {
    const int i = s.read_i16();
    const auto& subs = g.Subviews();
    if (s.status != stOk || i == -1) return nullptr;
    if (i < 0 || i >= static_cast<int>(subs.size())) {
        s.Error(stError, 0);
        return nullptr;
    }
    return subs[static_cast<std::size_t>(i)];
}

// View: origin, size and cursor (16-bit pairs), grow and drag mode (8 bits), help
// context, state, options and event mask (16 bits).
TView::TView(TStream& s) {
    origin.x = s.read_i16();
    origin.y = s.read_i16();
    size.x = s.read_i16();
    size.y = s.read_i16();
    cursor.x = s.read_i16();
    cursor.y = s.read_i16();
    growMode = s.read_u8();
    dragMode = s.read_u8();
    helpCtx = s.read_u16();
    state = s.read_u16() & stored_state;
    options = s.read_u16();
    eventMask = s.read_u16();
    if (s.status == stOk && !(in_range(size.x, 0, max_extent) && in_range(size.y, 0, max_extent) &&
                              in_range(origin.x, -max_extent, max_extent) && in_range(origin.y, -max_extent, max_extent)))
        s.Error(stError, 0);
}

void TView::Store(TStream& s) const {
    s.write_i16(static_cast<std::int16_t>(origin.x));
    s.write_i16(static_cast<std::int16_t>(origin.y));
    s.write_i16(static_cast<std::int16_t>(size.x));
    s.write_i16(static_cast<std::int16_t>(size.y));
    s.write_i16(static_cast<std::int16_t>(cursor.x));
    s.write_i16(static_cast<std::int16_t>(cursor.y));
    s.write_u8(growMode);
    s.write_u8(dragMode);
    s.write_u16(helpCtx);
    s.write_u16(state & stored_state);
    s.write_u16(options);
    s.write_u16(eventMask);
}

// Group: the view, the number of subviews and each of them (back to front), then the
// place of the current one (-1 for none).
TGroup::TGroup(TStream& s) : TView(s) {
    clip = GetExtent();
    const std::uint16_t count = s.read_u16();
    loading_groups.emplace_back();
    for (std::uint16_t i = 0; i < count && s.status == stOk; ++i)
        if (TView* v = s.Get<TView>()) Insert(v);
    std::vector<PendingLink> links = std::move(loading_groups.back());
    loading_groups.pop_back();
    if (s.status != stOk) return;
    for (PendingLink& link : links) {
        if (link.place > static_cast<int>(subviews_.size())) {
            s.Error(stError, 0);
            return;
        }
        link.set(subviews_[static_cast<std::size_t>(link.place - 1)]);
    }
    if (TView* c = GetSubViewPtr(s, *this)) SetCurrent(c, TSelectMode::normalSelect);
}

void TGroup::Store(TStream& s) const {
    TView::Store(s);
    s.write_u16(static_cast<std::uint16_t>(subviews_.size()));
    for (const TView* v : subviews_) s.Put(v);
    PutSubViewPtr(s, *this, current);
}

TFrame::TFrame(TStream& s) : TView(s) {}

// Window: the group, flags (8 bits), zoom rectangle (four 16-bit numbers), number and
// palette (16 bits), the place of the frame, the title.
TWindow::TWindow(TStream& s) : TGroup(s) {
    flags = s.read_u8();
    zoomRect.a.x = s.read_i16();
    zoomRect.a.y = s.read_i16();
    zoomRect.b.x = s.read_i16();
    zoomRect.b.y = s.read_i16();
    number = s.read_i16();
    palette = s.read_i16();
    frame = dynamic_cast<TFrame*>(GetSubViewPtr(s, *this));
    title = s.ReadStr();
}

void TWindow::Store(TStream& s) const {
    TGroup::Store(s);
    s.write_u8(flags);
    s.write_i16(static_cast<std::int16_t>(zoomRect.a.x));
    s.write_i16(static_cast<std::int16_t>(zoomRect.a.y));
    s.write_i16(static_cast<std::int16_t>(zoomRect.b.x));
    s.write_i16(static_cast<std::int16_t>(zoomRect.b.y));
    s.write_i16(static_cast<std::int16_t>(number));
    s.write_i16(static_cast<std::int16_t>(palette));
    PutSubViewPtr(s, *this, frame);
    s.WriteStr(title);
}

const TStreamRec RView = stream_rec<TView>(stView);
const TStreamRec RFrame = stream_rec<TFrame>(stFrame);
const TStreamRec RGroup = stream_rec<TGroup>(stGroup);
const TStreamRec RWindow = stream_rec<TWindow>(stWindow);

void RegisterViews() {
    for (const TStreamRec* r : {&RView, &RFrame, &RGroup, &RWindow}) RegisterType(*r);
}

}  // namespace kv::tv
