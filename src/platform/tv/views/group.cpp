/*
 * Manages a view made of other views: it holds them back to front in subviews_, draws them in that
 * order, searches them from the front, and passes events and state changes on to them. Insertion
 * and removal keep the list, each view's owner and its cached index in step through Reindex.
 * Handlers may remove views in the middle of a walk, so loops that call into views often run over
 * a Snapshot and ask Still before using a pointer. ExecView nests a modal loop that ends once
 * endState is set and Valid agrees.
 */
#include "platform/tv/views/group.h"

#include <algorithm>
#include <cstdint>

namespace kv::tv {

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
    options |= ofSelectable | ofBuffered;
    eventMask = 0xFFFF;
    clip = GetExtent();
}

TGroup::~TGroup() {
    current = nullptr;
    std::vector<TView*> subs;
    // The list is emptied and each owner cleared before the delete, so a subview's destructor
    // cannot reach its siblings through this group.
    subs.swap(subviews_);
    ++stamp_;
    for (TView* p : subs) {
        p->owner = nullptr;
        delete p;
    }
}

void TGroup::Reindex() {
    ++stamp_;
    for (std::size_t i = 0; i < subviews_.size(); ++i) subviews_[i]->ownerIndex_ = static_cast<int>(i);
}

int TGroup::PlaceOf(const TView* p) const {
    int i = p->ownerIndex_;
    // The cached index counts only if that slot really holds p; otherwise the list is searched,
    // giving -1 for a stranger.
    if (i >= 0 && i < static_cast<int>(subviews_.size()) && subviews_[static_cast<std::size_t>(i)] == p) return i;
    return IndexOf(p);
}

int TGroup::IndexOf(const TView* p) const {
    auto it = std::find(subviews_.begin(), subviews_.end(), p);
    return it == subviews_.end() ? -1 : static_cast<int>(it - subviews_.begin());
}

void TGroup::Insert(TView* p) { InsertBefore(p, First()); }

void TGroup::InsertBefore(TView* p, TView* target) {
    // A view that already has an owner, or a target from another group, makes the call do nothing.
    if (p == nullptr || p->owner != nullptr || (target != nullptr && target->owner != this)) return;
    if (p->options & ofCenterX) p->origin.x = (size.x - p->size.x) / 2;
    if (p->options & ofCenterY) p->origin.y = (size.y - p->size.y) / 2;
    std::uint16_t saveState = p->state;
    // The view is hidden while it is linked in, and shown again only if it was visible before,
    // once its owner and index are set.
    p->Hide();
    // In front of the target means one slot after it: with [A, B] and target A the result is [A,
    // p, B]. A null target puts p at the back.
    int at = target == nullptr ? 0 : IndexOf(target) + 1;
    subviews_.insert(subviews_.begin() + at, p);
    p->owner = this;
    Reindex();
    if (saveState & sfVisible) p->Show();
    if (state & sfActive) p->SetState(sfActive, true);
}

void TGroup::Delete(TView* p) {
    int i = IndexOf(p);
    if (i < 0) return;
    std::uint16_t saveState = p->state;
    p->Hide();
    // The index is looked up again because Hide has run since i was taken.
    subviews_.erase(subviews_.begin() + IndexOf(p));
    p->owner = nullptr;
    p->ownerIndex_ = -1;
    Reindex();
    // A modal view keeps its place as current until ExecView hands the focus back.
    if (current == p && !(p->state & sfModal)) {
        current = nullptr;
        ResetCurrent();
    }
    if (saveState & sfVisible) p->Show();
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& test) {
    TSnapshot s = Snapshot();
    for (auto it = s.views.rbegin(); it != s.views.rend(); ++it)
        if (Still(s, *it) && test(*it)) return *it;
    return nullptr;
}

TView* TGroup::FirstMatch(std::uint16_t aState, std::uint16_t aOptions) {
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it)
        if (((*it)->state & aState) == aState && ((*it)->options & aOptions) == aOptions) return *it;
    return nullptr;
}

// Selection and focus ----------------------------------------------------------------

void TGroup::FocusView(TView* p, bool enable) {
    // While the group itself lacks the focus, its views get none; SetState passes it to current
    // when the group gains it.
    if ((state & sfFocused) && p != nullptr) p->SetState(sfFocused, enable);
}

void TGroup::SetCurrent(TView* p, TSelectMode mode) {
    if (current == p) return;
    Lock();
    TView* old = current;
    FocusView(old, false);
    if (current != old) {
        // a handler of the focus release chose another view itself: that choice stands
        Unlock();
        return;
    }
    // ExecView enters with enterSelect and returns with leaveSelect, so the view that was current
    // before keeps sfSelected throughout the modal run.
    if (mode != TSelectMode::enterSelect && current != nullptr) current->SetState(sfSelected, false);
    if (mode != TSelectMode::leaveSelect && p != nullptr) p->SetState(sfSelected, true);
    FocusView(p, true);
    current = p;
    Unlock();
}

void TGroup::ResetCurrent() { SetCurrent(FirstMatch(sfVisible, ofSelectable), TSelectMode::normalSelect); }

TView* TGroup::FindNext(bool forwards) {
    if (current == nullptr || subviews_.empty()) return nullptr;
    int n = static_cast<int>(subviews_.size());
    int start = IndexOf(current);
    if (start < 0) return nullptr;
    int i = start;
    for (;;) {
        // Adding n keeps the index from going negative: backwards from 0 of 4 gives (0 + 4 - 1) %
        // 4 = 3. Coming round to start means that no other view qualifies.
        i = forwards ? (i + 1) % n : (i + n - 1) % n;
        if (i == start) return nullptr;
        TView* p = subviews_[static_cast<std::size_t>(i)];
        if ((p->state & (sfVisible | sfDisabled)) == sfVisible && (p->options & ofSelectable)) return p;
    }
}

void TGroup::SelectNext(bool forwards) {
    if (TView* p = FindNext(forwards)) p->Select();
}

bool TGroup::FocusNext(bool forwards) {
    TView* p = FindNext(forwards);
    // Having nowhere to go counts as success; false means that the next view did not take the
    // focus.
    return p == nullptr || p->Focus();
}

// Drawing ----------------------------------------------------------------------------

void TGroup::Draw() { Redraw(); }

void TGroup::Redraw() { DrawSubViews(0, static_cast<int>(subviews_.size())); }

void TGroup::DrawSubViews(int from, int to) {
    TSnapshot s = Snapshot();
    to = std::min(to, static_cast<int>(s.views.size()));
    for (int i = std::max(from, 0); i < to; ++i) {
        TView* p = s.views[static_cast<std::size_t>(i)];
        if (Still(s, p)) p->DrawView();
    }
}

void TGroup::Lock() { ++lockFlag; }

void TGroup::Unlock() {
    // Locks nest, and only the Unlock that brings the count to zero draws.
    if (lockFlag > 0 && --lockFlag == 0) DrawView();
}

void TGroup::DrawUnder(const TRect& r, int behind) {
    TRect saved = clip;
    // Drawing is narrowed to r for the views below slot behind, or for all of them when behind is
    // negative; the old clip is then put back.
    clip.Intersect(r);
    if (!clip.Empty()) DrawSubViews(0, behind < 0 ? static_cast<int>(subviews_.size()) : behind);
    clip = saved;
}

// Modal execution --------------------------------------------------------------------

std::uint16_t TGroup::ExecView(TView* p) {
    if (p == nullptr) return cmCancel;
    std::uint16_t saveOptions = p->options;
    TGroup* saveOwner = p->owner;
    TView* saveTopView = theTopView;
    TView* saveCurrent = current;
    TCommandSet saveCommands;
    GetCommands(saveCommands);
    theTopView = p;
    // Without ofSelectable, ResetCurrent and FindNext pass over the view while it runs.
    p->options &= static_cast<std::uint16_t>(~ofSelectable);
    // This must come before Execute, since a group's EndModal stores the result in the group
    // itself only while sfModal is set.
    p->SetState(sfModal, true);
    SetCurrent(p, TSelectMode::enterSelect);
    if (saveOwner == nullptr) Insert(p);
    std::uint16_t result = p->Execute();
    // A view without an owner was inserted just for the run. It is removed while still modal, so
    // that Delete leaves current for the next SetCurrent; it is not deleted here.
    if (saveOwner == nullptr) Delete(p);
    // The former current view may have left the group during the run; ResetCurrent then picks
    // another below.
    if (!Contains(saveCurrent)) saveCurrent = nullptr;
    SetCurrent(saveCurrent, TSelectMode::leaveSelect);
    p->SetState(sfModal, false);
    p->options = saveOptions;
    theTopView = saveTopView;
    SetCommands(saveCommands);
    if (current == nullptr) ResetCurrent();
    return result;
}

std::uint16_t TGroup::Execute() {
    do {
        // When Valid refuses the result, the loop starts over with a cleared endState, so a
        // subview can keep a dialog open by refusing cmOK.
        endState = 0;
        do {
            TEvent e;
            GetEvent(e);
            HandleEvent(e);
        } while (endState == 0);
    } while (!Valid(endState));
    return endState;
}

void TGroup::EndModal(std::uint16_t command) {
    if (state & sfModal)
        endState = command;
    else
        TView::EndModal(command);
}

// Events -----------------------------------------------------------------------------

void TGroup::HandleEvent(TEvent& event) {
    if (event.what == evNothing) return;  // also: this group may be gone after a handler
    TView::HandleEvent(event);
    if (event.what == evNothing) return;
    TSnapshot snap = Snapshot();
    auto deliver = [&](TView* p) {
        if (event.what == evNothing || p == nullptr || !Still(snap, p)) return;
        // Disabled views still receive broadcasts.
        if ((p->state & sfDisabled) && (event.what & (evMouse | evKeyboard | evCommand))) return;
        if (phase == TPhase::phPreProcess && !(p->options & ofPreProcess)) return;
        if (phase == TPhase::phPostProcess && !(p->options & ofPostProcess)) return;
        if (event.what & p->eventMask) p->HandleEvent(event);
    };
    auto each = [&] {
        snap = Snapshot();
        for (auto it = snap.views.rbegin(); it != snap.views.rend() && event.what != evNothing; ++it) deliver(*it);
    };
    // Keys and commands go round in three phases: the ofPreProcess views, the current view, then
    // the ofPostProcess views, until one clears the event.
    if (event.what & (evKeyboard | evCommand)) {
        phase = TPhase::phPreProcess;
        each();
        // This returns before phase is written, as the handler may have destroyed the group.
        if (event.what == evNothing) return;
        phase = TPhase::phFocused;
        deliver(current);
        if (event.what == evNothing) return;
        phase = TPhase::phPostProcess;
        each();
        if (event.what == evNothing) return;
        phase = TPhase::phFocused;
    } else {
        phase = TPhase::phFocused;
        if (event.what & evMouse) {
            TView* target = nullptr;
            // Only the frontmost view under the mouse is chosen; if it is disabled, the event does
            // not fall through to the one behind.
            for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it)
                if ((*it)->ContainsMouse(event)) {
                    target = *it;
                    break;
                }
            deliver(target);
        } else {
            each();
        }
    }
}

void TGroup::SetState(std::uint16_t aState, bool enable) {
    if (aState == sfFocused && ((state & sfFocused) != 0) == enable) return;
    TView::SetState(aState, enable);
    // The whole value is compared, so subviews hear of a change when one flag is passed at a time.
    switch (aState) {
    case sfActive:
    case sfDragging: {
        Lock();
        TSnapshot s = Snapshot();
        for (TView* p : s.views)
            if (Still(s, p)) p->SetState(aState, enable);
        Unlock();
        break;
    }
    case sfFocused:
        if (current != nullptr) current->SetState(sfFocused, enable);
        break;
    case sfExposed: {
        TSnapshot s = Snapshot();
        for (TView* p : s.views)
            if (Still(s, p) && (p->state & sfVisible)) p->SetState(sfExposed, enable);
        break;
    }
    default:
        break;
    }
}

std::uint16_t TGroup::GetHelpCtx() {
    // The current view's help context wins; the group's own is the fallback.
    std::uint16_t h = current != nullptr ? current->GetHelpCtx() : std::uint16_t{hcNoContext};
    return h != hcNoContext ? h : TView::GetHelpCtx();
}

bool TGroup::Valid(std::uint16_t command) {
    // Releasing the focus concerns the current view alone, and only if it has ofValidate. Other
    // commands need the consent of every subview and stop at the first refusal.
    if (command == cmReleasedFocus)
        return current == nullptr || !(current->options & ofValidate) || current->Valid(command);
    TSnapshot s = Snapshot();
    for (TView* p : s.views)
        if (Still(s, p) && !p->Valid(command)) return false;
    return true;
}

void TGroup::ChangeBounds(const TRect& bounds) {
    // The growth in size, taken before SetBounds changes it: from 40 by 10 to 50 by 12 gives (10,
    // 2), from which each subview works out its new bounds.
    TPoint d = (bounds.b - bounds.a) - size;
    SetBounds(bounds);
    clip = GetExtent();
    // Subview positions are relative to the group, so a plain move needs just a redraw.
    if (d.x == 0 && d.y == 0) {
        DrawView();
        return;
    }
    Lock();
    std::vector<TView*> subs = subviews_;
    for (TView* p : subs) {
        TRect r;
        p->CalcBounds(r, d);
        p->ChangeBounds(r);
    }
    Unlock();
}

// Data -------------------------------------------------------------------------------

std::size_t TGroup::DataSize() {
    std::size_t n = 0;
    for (TView* p : subviews_) n += p->DataSize();
    return n;
}

void TGroup::GetData(void* rec) {
    // The record is the subviews' data laid end to end in list order: sizes 2, 0 and 4 start at
    // offsets 0, 2 and 2. The caller must provide DataSize() bytes.
    auto* bytes = static_cast<std::uint8_t*>(rec);
    std::size_t at = 0;
    for (TView* p : subviews_) {
        p->GetData(bytes + at);
        at += p->DataSize();
    }
}

void TGroup::SetData(const void* rec) {
    // Reads the layout that GetData writes, so the order and sizes of the subviews must be the
    // same in both calls.
    const auto* bytes = static_cast<const std::uint8_t*>(rec);
    std::size_t at = 0;
    for (TView* p : subviews_) {
        p->SetData(bytes + at);
        at += p->DataSize();
    }
}

}  // namespace kv::tv
