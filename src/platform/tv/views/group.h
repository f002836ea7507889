// A view made of subviews. Insertion order is the Tab order and the data order; the
// view inserted last lies in front. A group owns its subviews and deletes them with it.
#pragma once

#include <functional>
#include <vector>

#include "platform/tv/views/view.h"

namespace kv::tv {

class TGroup : public TView {
public:
    explicit TGroup(const TRect& bounds);
    explicit TGroup(TStream& s);
    void Store(TStream& s) const;
    ~TGroup() override;

    // Inserts p in front of every subview; p must not belong to a group yet.
    void Insert(TView* p);
    // Inserts p immediately in front of target (after it in Tab order); nullptr: behind all.
    void InsertBefore(TView* p, TView* target);
    // Unlinks p without deleting it.
    void Delete(TView* p);

    // Subviews in insertion order (back to front).
    const std::vector<TView*>& Subviews() const { return subviews_; }
    TView* First() const { return subviews_.empty() ? nullptr : subviews_.back(); }  // front-most
    int IndexOf(const TView* p) const;  // insertion index, -1 when p is no subview
    // The same for a subview known to exist, without a search.
    int PlaceOf(const TView* p) const;
    // Front to back.
    TView* FirstThat(const std::function<bool(TView*)>& test);
    TView* FirstMatch(std::uint16_t aState, std::uint16_t aOptions);

    // Selection and focus. Forwards means Tab order (towards later insertions).
    void SetCurrent(TView* p, TSelectMode mode);
    void ResetCurrent();
    // Forwards is the Tab direction (insertion order), wrapping at the end; only visible,
    // enabled, selectable views count. FocusNext validates the view it leaves, SelectNext
    // does not.
    TView* FindNext(bool forwards);
    void SelectNext(bool forwards);
    bool FocusNext(bool forwards);

    // Drawing.
    void Draw() override;
    void Redraw();
    void DrawSubViews(int from, int to);  // insertion indices [from, to)
    void Lock();
    void Unlock();
    // Redraws the subviews behind index `behind` within r (local coordinates).
    void DrawUnder(const TRect& r, int behind);

    // Modal execution.
    std::uint16_t ExecView(TView* p);
    std::uint16_t Execute() override;
    void EndModal(std::uint16_t command) override;

    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t aState, bool enable) override;
    std::uint16_t GetHelpCtx() override;
    bool Valid(std::uint16_t command) override;
    void ChangeBounds(const TRect& bounds) override;

    std::size_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;

    TView* current = nullptr;
    TPhase phase = TPhase::phFocused;
    std::uint16_t endState = 0;
    TRect clip;        // writes outside it are dropped (local coordinates)
    int lockFlag = 0;  // while above 0 nothing reaches the screen

private:
    friend class TView;
    void FocusView(TView* p, bool enable);
    bool Contains(const TView* p) const { return IndexOf(p) >= 0; }
    // After the list changed: every subview's place, and a new stamp.
    void Reindex();
    // A copy of the list to walk while handlers may change it; Still(p) tells whether p
    // is a subview yet (handlers may have deleted it).
    struct TSnapshot {
        std::vector<TView*> views;
        unsigned stamp;
    };
    TSnapshot Snapshot() const { return {subviews_, stamp_}; }
    bool Still(const TSnapshot& s, const TView* p) const { return s.stamp == stamp_ || Contains(p); }

    std::vector<TView*> subviews_;
    unsigned stamp_ = 0;
};

}  // namespace kv::tv
