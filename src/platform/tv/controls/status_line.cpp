/*
 * Shows the key items that suit the current help context and turns a key press or a click on one
 * into its command. items points into the chain owned by defs, and FindItems must pick it again
 * whenever helpCtx changes, as Update does. DrawSelect and ItemMouseIsIn walk the same list with
 * the same cell widths, so they must change together.
 */
#include "platform/tv/controls/status_line.h"

#include "platform/tv/views/text_util.h"

namespace kv::tv {

namespace {

const TPalette status_palette{2, 3, 4, 5, 6, 7};

}  // namespace

// next becomes the tail of the chain, so calls nest with the first item outermost. Items hung on a
// definition are deleted with the status line.
TStatusItem* NewStatusKey(std::string_view text, std::uint16_t keyCode, std::uint16_t command, TStatusItem* next) {
    auto* t = new TStatusItem;
    t->next = next;
    t->text = text;
    t->keyCode = keyCode;
    t->command = command;
    return t;
}

TStatusDef* NewStatusDef(std::uint16_t min, std::uint16_t max, TStatusItem* items, TStatusDef* next) {
    auto* d = new TStatusDef;
    d->next = next;
    d->min = min;
    d->max = max;
    d->items = items;
    return d;
}

TStatusLine::TStatusLine(const TRect& bounds, TStatusDef* aDefs) : TView(bounds), defs(aDefs) {
    // Pre-processing offers keys to the line ahead of the focused view; without the broadcast
    // mask, cmCommandSetChanged would not get here.
    options |= ofPreProcess;
    eventMask |= evBroadcast;
    growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    FindItems();
}

TStatusLine::~TStatusLine() {
    while (defs != nullptr) {
        TStatusDef* d = defs;
        defs = d->next;
        while (d->items != nullptr) {
            TStatusItem* t = d->items;
            d->items = t->next;
            delete t;
        }
        delete d;
    }
}

const TPalette* TStatusLine::GetPalette() const { return &status_palette; }

// The first definition whose range holds helpCtx wins, so a narrow range must precede a wider one
// that overlaps it. Without a match the line has no items.
void TStatusLine::FindItems() {
    TStatusDef* p = defs;
    while (p != nullptr && (helpCtx < p->min || helpCtx > p->max)) p = p->next;
    items = p != nullptr ? p->items : nullptr;
}

void TStatusLine::Draw() { DrawSelect(nullptr); }

void TStatusLine::DrawSelect(const TStatusItem* selected) {
    auto cNormal = GetColor(0x0301);
    auto cSelect = GetColor(0x0604);
    auto cNormDisabled = GetColor(0x0202);
    auto cSelDisabled = GetColor(0x0505);
    TDrawBuffer b;
    b.MoveChar(0, ' ', static_cast<std::uint8_t>(cNormal & 0xFF), size.x);
    int i = 0;
    for (const TStatusItem* t = items; t != nullptr; t = t->next) {
        if (t->text.empty()) continue;
        int l = CStrLen(t->text);
        // An item takes its text and a blank on each side: a length of 8 fills cells 0 to 9 and
        // the next item starts at 10. One whose text does not fit is left out but still advances
        // i.
        if (i + l < size.x) {
            std::uint16_t c;
            if (CommandEnabled(t->command))
                c = t == selected ? cSelect : cNormal;
            else
                c = t == selected ? cSelDisabled : cNormDisabled;
            b.MoveChar(i, ' ', static_cast<std::uint8_t>(c & 0xFF), 1);
            b.MoveCStr(i + 1, t->text, c);
            b.MoveChar(i + l + 1, ' ', static_cast<std::uint8_t>(c & 0xFF), 1);
        }
        i += l + 2;
    }
    // Leaves room for the separator, a gap and at least one character of the hint, so size.x - i
    // stays positive when the hint is cut.
    if (i < size.x - 2) {
        std::string hint = Hint(helpCtx);
        if (!hint.empty()) {
            b.MoveChar(i, '\xB3', static_cast<std::uint8_t>(cNormal & 0xFF), 1);
            i += 2;
            if (static_cast<int>(hint.size()) > size.x - i) hint.resize(static_cast<std::size_t>(size.x - i));
            b.MoveStr(i, hint, static_cast<std::uint8_t>(cNormal & 0xFF));
        }
    }
    WriteLine(0, 0, size.x, 1, b);
}

TStatusItem* TStatusLine::ItemMouseIsIn(TPoint local) {
    if (local.y != 0) return nullptr;
    int i = 0;
    for (TStatusItem* t = items; t != nullptr; t = t->next) {
        if (t->text.empty()) continue;
        int k = i + CStrLen(t->text) + 2;
        if (local.x >= i && local.x < k) return t;
        i = k;
    }
    return nullptr;
}

void TStatusLine::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.what) {
    case evMouseDown: {
        // the program acts on the left button alone
        if (event.mouse.buttons != mbLeftButton) break;
        TStatusItem* t = nullptr;
        bool first = true;
        do {
            TStatusItem* under = ItemMouseIsIn(MakeLocal(event.mouse.where));
            if (first || under != t) {
                t = under;
                DrawSelect(t);
            }
            first = false;
        } while (MouseEvent(event, evMouseMove | evMouseAuto));
        // The place of release decides, not that of the press; a release outside the items gives
        // no command.
        t = ItemMouseIsIn(MakeLocal(event.mouse.where));
        if (t != nullptr && CommandEnabled(t->command)) {
            event.what = evCommand;
            event.message.command = t->command;
            event.message.infoPtr = nullptr;
            PutEvent(event);
        }
        ClearEvent(event);
        DrawView();
        break;
    }
    case evKeyDown:
        for (const TStatusItem* t = items; t != nullptr; t = t->next)
            if (event.keyDown.keyCode == t->keyCode && CommandEnabled(t->command)) {
                // The key event is rewritten in place and not cleared, so it travels on as a
                // command. Items with a disabled command are passed over, which leaves their key
                // unchanged.
                event.what = evCommand;
                event.message.command = t->command;
                event.message.infoPtr = nullptr;
                return;
            }
        break;
    case evBroadcast:
        if (event.message.command == cmCommandSetChanged) DrawView();
        break;
    default:
        break;
    }
}

std::string TStatusLine::Hint(std::uint16_t) { return {}; }

void TStatusLine::Update() {
    TView* p = TopView();
    // Hint may change the help context during the first draw, so it is read again afterwards. The
    // limit of two draws stops a Hint that changes it each time from looping forever.
    for (int draws = 0; draws < 2; ++draws) {
        const std::uint16_t h = p != nullptr ? p->GetHelpCtx() : std::uint16_t{hcNoContext};
        if (helpCtx == h && p == updated_for_) return;
        updated_for_ = p;
        helpCtx = h;
        FindItems();
        DrawView();
    }
}

}  // namespace kv::tv
