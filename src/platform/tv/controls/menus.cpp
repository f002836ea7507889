/*
 * Builds menu trees and runs them as nested modal loops. An event that opens a menu is put back by
 * DoSelect and read again by Execute, which runs a box for a submenu through the owner and waits
 * for it to end. Each loop leaves its reason in exit_, and the parent uses that to step to a
 * neighbour, carry on, or unwind further. A chosen command is returned level by level to DoSelect,
 * which posts it as an ordinary command event. The views share the item tree and, while a menu is
 * open, the left-button flag.
 */
#include "platform/tv/controls/menus.h"

#include <algorithm>

#include "platform/tv/views/group.h"
#include "platform/tv/controls/program.h"
#include "platform/tv/views/text_util.h"

namespace kv::tv {

namespace {

// Colours are requested in pairs: 0x0301 means entry 1 for the plain text and entry 3 for the hot
// letter.
const TPalette menu_palette{2, 3, 4, 5, 6, 7};

// Whether the left button went down in the menus and is still held: a release of any
// other button chooses nothing. One flag for the whole chain of open menus.
bool left_held = false;

}  // namespace

// Items and menus ---------------------------------------------------------------------

TMenuItem::~TMenuItem() { delete subMenu; }

// Siblings are freed in a loop, with next saved before its item goes; each item's destructor frees
// its own submenu, so recursion is only as deep as the nesting.
TMenu::~TMenu() {
    while (items != nullptr) {
        TMenuItem* next = items->next;
        delete items;
        items = next;
    }
}

TMenuItem* NewItem(std::string_view name, std::string_view param, std::uint16_t keyCode, std::uint16_t command,
                   std::uint16_t helpCtx, TMenuItem* next) {
    // An unusable item is left out by returning the rest of the chain, so nested NewItem calls
    // stay linked.
    if (name.empty() || command == 0) return next;
    auto* p = new TMenuItem;
    p->next = next;
    p->name = name;
    p->command = command;
    // A snapshot of the command set at this moment; UpdateMenu brings it up to date later.
    p->disabled = !TView::CommandEnabled(command);
    p->keyCode = keyCode;
    p->helpCtx = helpCtx;
    p->param = param;
    return p;
}

// The name stays empty, which is what marks a separator.
TMenuItem* NewLine(TMenuItem* next) {
    auto* p = new TMenuItem;
    p->next = next;
    return p;
}

TMenuItem* NewSubMenu(std::string_view name, std::uint16_t helpCtx, TMenu* subMenu, TMenuItem* next) {
    if (name.empty() || subMenu == nullptr) return next;
    auto* p = new TMenuItem;
    p->next = next;
    p->name = name;
    p->helpCtx = helpCtx;
    p->subMenu = subMenu;
    return p;
}

// The menu takes over the chain, and its first item becomes the one Execute highlights on opening.
TMenu* NewMenu(TMenuItem* items) {
    auto* m = new TMenu;
    m->items = items;
    m->deflt = items;
    return m;
}

bool UpdateMenu(TMenu* menu) {
    bool changed = false;
    if (menu == nullptr) return false;
    for (TMenuItem* p = menu->items; p != nullptr; p = p->next) {
        if (p->separator()) continue;
        if (p->subMenu != nullptr) {
            // The recursive call stands on the left so that it runs even when a change was already
            // found; the other way round, || would skip the remaining submenus.
            changed = UpdateMenu(p->subMenu) || changed;
        } else {
            bool disabled = !TView::CommandEnabled(p->command);
            if (disabled != p->disabled) changed = true;
            p->disabled = disabled;
        }
    }
    return changed;
}

// TMenuView ---------------------------------------------------------------------------

TMenuView::TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParent)
    : TView(bounds), menu(aMenu), parentMenu(aParent) {
    // Needed to receive cmCommandSetChanged, on which HandleEvent refreshes the disabled flags.
    eventMask |= evBroadcast;
}

const TPalette* TMenuView::GetPalette() const { return &menu_palette; }

// Searches from the innermost open menu outwards for a current item with a help context, then
// falls back to the view's own.
std::uint16_t TMenuView::GetHelpCtx() {
    for (TMenuView* c = this; c != nullptr; c = c->parentMenu)
        if (c->current != nullptr && !c->current->separator() && c->current->helpCtx != hcNoContext)
            return c->current->helpCtx;
    return helpCtx;
}

// Looks at this menu's own items and not inside submenus. Disabled items are passed over, so their
// letters do nothing.
TMenuItem* TMenuView::FindItem(char ch) {
    ch = UpCase(ch);
    if (ch == 0 || menu == nullptr) return nullptr;
    for (TMenuItem* p = menu->items; p != nullptr; p = p->next)
        if (!p->separator() && !p->disabled && HotChar(p->name) == ch) return p;
    return nullptr;
}

// Searches the whole tree depth first and returns the first enabled item with this key. Titles of
// submenus are not compared themselves, and key code 0 is refused because it would match items
// without a hot key.
TMenuItem* TMenuView::HotKey(std::uint16_t keyCode) {
    if (keyCode == 0 || menu == nullptr) return nullptr;
    auto find = [keyCode](auto&& self, TMenu* m) -> TMenuItem* {
        for (TMenuItem* p = m->items; p != nullptr; p = p->next) {
            if (p->separator()) continue;
            if (p->subMenu != nullptr) {
                if (TMenuItem* q = self(self, p->subMenu)) return q;
            } else if (!p->disabled && p->keyCode == keyCode) {
                return p;
            }
        }
        return nullptr;
    };
    return find(find, menu);
}

// May return a separator, since a box gives it a row of its own; callers that choose an item must
// test for that.
TMenuItem* TMenuView::ItemAt(TPoint local) {
    if (menu == nullptr) return nullptr;
    for (TMenuItem* p = menu->items; p != nullptr; p = p->next)
        if (GetItemRect(p).Contains(local)) return p;
    return nullptr;
}

TMenuView* TMenuView::TopMenu() {
    TMenuView* p = this;
    while (p->parentMenu != nullptr) p = p->parentMenu;
    return p;
}

// Moves with wrap-around past separators but stops on disabled items. If there is nothing but
// separators, current stays as it was.
void TMenuView::StepCurrent(bool forwards) {
    if (menu == nullptr || menu->items == nullptr) return;
    std::vector<TMenuItem*> items;
    for (TMenuItem* p = menu->items; p != nullptr; p = p->next) items.push_back(p);
    int n = static_cast<int>(items.size());
    int i = static_cast<int>(std::find(items.begin(), items.end(), current) - items.begin());
    // With no current item, starts at the opposite end so the first step lands on the right one:
    // of 5 items, forwards goes from 4 to 0 and backwards from 0 to 4.
    if (i >= n) i = forwards ? n - 1 : 0;
    for (int k = 0; k < n; ++k) {
        i = forwards ? (i + 1) % n : (i + n - 1) % n;
        if (!items[static_cast<std::size_t>(i)]->separator()) {
            current = items[static_cast<std::size_t>(i)];
            return;
        }
    }
}

// Gives the hot letter's colour when high is set, else the text's. A selected enabled item uses
// 0x0604: entry 4 for text, entry 6 for the letter. Disabled items use one entry for both.
std::uint8_t TMenuView::ItemColor(const TMenuItem* item, bool high) const {
    bool selected = item == current;
    std::uint16_t c;
    if (item->disabled)
        c = selected ? 0x0505 : 0x0202;
    else
        c = selected ? 0x0604 : 0x0301;
    c = GetColor(c);
    return static_cast<std::uint8_t>(high ? c >> 8 : c & 0xFF);
}

std::uint16_t TMenuView::Execute() {
    bool autoSelect = false;
    if (current == nullptr && menu != nullptr) {
        current = menu->deflt != nullptr ? menu->deflt : menu->items;
        if (current != nullptr && current->separator()) StepCurrent(true);
    }
    exit_ = TExit::none;
    DrawView();
    auto finish = [&](std::uint16_t cmd, TExit how) {
        exit_ = how;
        return cmd;
    };
    // Cleared by the outermost menu alone, so a press on the bar still counts as held in the box
    // it opens and its release there can choose an item.
    if (parentMenu == nullptr) left_held = false;
    for (;;) {
        if (autoSelect && current != nullptr && current->subMenu != nullptr && owner != nullptr) {
            // open the submenu under (bar) or beside (box) the current item
            TRect r = GetItemRect(current);
            // A height of 1 means the bar. The point is made relative to the owner by adding
            // origin, and the box gets an empty rectangle because its constructor works out the
            // size.
            TPoint at = size.y == 1 ? TPoint{r.a.x, r.b.y} : TPoint{r.b.x, r.a.y};
            at = at + origin;
            auto* box = new TMenuBox(TRect(at, at), current->subMenu, this);
            std::uint16_t cmd = owner->ExecView(box);
            // Read before the box is deleted.
            TExit how = box->exit_;
            delete box;
            DrawView();
            switch (how) {
            case TExit::chosen:
                return finish(cmd, TExit::chosen);
            case TExit::closeAll:
                return finish(0, TExit::closeAll);
            case TExit::left:
            case TExit::right:
                if (size.y == 1) {
                    // autoSelect stays set, so the neighbouring title's submenu opens at once on
                    // the next pass.
                    StepCurrent(how == TExit::right);
                    DrawView();
                } else {
                    return finish(0, how);
                }
                break;
            case TExit::reopen:
                // The box has put an event back for this loop. Without clearing the flag, the same
                // box would open again before that event is read.
                autoSelect = false;
                break;
            default:
                autoSelect = false;
                break;
            }
            continue;
        }
        TEvent e;
        GetEvent(e);
        switch (e.what) {
        case evMouseDown:
        case evMouseMove:
        case evMouseAuto:
        case evMouseUp: {
            // The menus follow the left button alone.
            const bool left = (e.mouse.buttons & mbLeftButton) != 0;
            if (e.what == evMouseUp) {
                // A release counts only if the left button was held before and is up now, so
                // letting go of another button leaves the menus alone.
                if (!left_held || left) break;
                left_held = false;
            } else if (!left) {
                break;
            }
            const bool held = e.what != evMouseUp;
            if (held) left_held = true;
            if (MouseInView(e.mouse.where)) {
                TMenuItem* it = ItemAt(MakeLocal(e.mouse.where));
                if (held) {
                    if (it != nullptr && it != current) {
                        current = it;
                        DrawView();
                    }
                    // The bar opens a submenu while the button is down, whereas a box waits for
                    // the release.
                    if (size.y == 1 && it != nullptr) autoSelect = true;
                } else if (e.what == evMouseUp && it != nullptr && it == current && !it->separator()) {
                    if (it->subMenu != nullptr)
                        autoSelect = true;
                    else if (!it->disabled)
                        return finish(it->command, TExit::chosen);
                } else if (e.what == evMouseUp && it == nullptr && size.y == 1) {
                    return finish(0, TExit::escape);  // released on the bar beside its titles
                }
                break;
            }
            bool inParent = false;
            for (TMenuView* p = parentMenu; p != nullptr; p = p->parentMenu)
                if (p->MouseInView(e.mouse.where)) inParent = true;
            // A press or drag back over an open ancestor is handed to it by closing this menu. A
            // release there is ignored, so clicking a title leaves its box open.
            if (inParent) {
                if (held) {
                    PutEvent(e);
                    return finish(0, TExit::reopen);
                }
            } else if (e.what == evMouseDown) {
                return finish(0, TExit::closeAll);
            }
            break;
        }
        case evKeyDown: {
            std::uint16_t key = e.keyDown.keyCode;
            bool bar = size.y == 1;
            switch (key) {
            case kbUp:
            case kbDown:
                if (bar) {
                    if (key == kbDown) autoSelect = true;
                } else {
                    StepCurrent(key == kbDown);
                    DrawView();
                }
                break;
            case kbLeft:
            case kbRight:
                if (bar) {
                    StepCurrent(key == kbRight);
                    DrawView();
                } else if (key == kbRight && current != nullptr && current->subMenu != nullptr) {
                    autoSelect = true;
                } else if (parentMenu != nullptr && parentMenu->size.y == 1) {
                    // Directly under the bar, Left and Right travel along the titles. In a deeper
                    // box Left just closes that box, and Right does nothing unless the item has a
                    // submenu.
                    return finish(0, key == kbRight ? TExit::right : TExit::left);
                } else if (key == kbLeft) {
                    return finish(0, TExit::escape);
                }
                break;
            case kbHome:
            case kbEnd:
                // Without a current item, StepCurrent begins at an end: forwards finds the first
                // item, backwards the last, skipping separators.
                current = nullptr;
                StepCurrent(key == kbHome);
                DrawView();
                break;
            case kbEnter:
                if (current != nullptr && !current->separator()) {
                    if (current->subMenu != nullptr)
                        autoSelect = true;
                    else if (!current->disabled)
                        return finish(current->command, TExit::chosen);
                }
                break;
            case kbEsc:
                return finish(0, TExit::escape);
            default: {
                TMenuView* target = this;
                char ch = GetAltChar(key);
                // Alt with a letter addresses the outermost menu's titles; a plain character
                // addresses the menu that is open here.
                if (ch != 0)
                    target = TopMenu();
                else
                    ch = static_cast<char>(key & 0xFF);
                TMenuItem* it = target->FindItem(ch);
                if (it == nullptr) {
                    // No item has this letter, so the key is tried as a hot key across the whole
                    // tree, whichever menu is open.
                    TMenuItem* hk = TopMenu()->HotKey(key);
                    if (hk != nullptr && CommandEnabled(hk->command)) return finish(hk->command, TExit::chosen);
                } else if (target == this) {
                    current = it;
                    DrawView();
                    if (it->subMenu != nullptr)
                        autoSelect = true;
                    else
                        return finish(it->command, TExit::chosen);
                } else {
                    // The key belongs to the outermost menu. Each level puts it back and closes
                    // until that menu reads it and finds itself the target.
                    PutEvent(e);
                    return finish(0, TExit::reopen);
                }
                break;
            }
            }
            break;
        }
        case evCommand:
            // a command from elsewhere (a status-line key) closes the menus and runs
            if (e.message.command != cmMenu) {
                PutEvent(e);
                return finish(0, TExit::closeAll);
            }
            break;
        default:
            break;
        }
    }
}

// Runs the menu modally from the event that woke it. The event is put back first so that Execute
// reads it as its own first input, for example the click that picks a title.
void TMenuView::DoSelect(TEvent& event) {
    if (owner == nullptr) return;
    PutEvent(event);
    std::uint16_t cmd = owner->ExecView(this);
    current = nullptr;
    DrawView();
    // The result is posted as a new event rather than acted on here, after the menus have closed,
    // and is dropped if the command is disabled.
    if (cmd != 0 && CommandEnabled(cmd)) {
        TEvent e;
        e.what = evCommand;
        e.message.command = cmd;
        e.message.infoPtr = nullptr;
        PutEvent(e);
    }
    ClearEvent(event);
}

void TMenuView::HandleEvent(TEvent& event) {
    if (menu == nullptr) return;
    switch (event.what) {
    case evMouseDown:
        DoSelect(event);
        break;
    case evKeyDown: {
        std::uint16_t key = event.keyDown.keyCode;
        // Alt with a title's letter, or F10, opens the menu. FindItem rejects a zero character, so
        // other keys fall through to the hot keys.
        if (FindItem(GetAltChar(key)) != nullptr || key == kbF10) {
            DoSelect(event);
        } else if (TMenuItem* p = HotKey(key); p != nullptr && CommandEnabled(p->command)) {
            // The key event is rewritten as the item's command and put back, so it is dispatched
            // like any other command without opening the menu.
            event.what = evCommand;
            event.message.command = p->command;
            event.message.infoPtr = nullptr;
            PutEvent(event);
            ClearEvent(event);
        }
        break;
    }
    case evCommand:
        if (event.message.command == cmMenu) DoSelect(event);
        break;
    case evBroadcast:
        // UpdateMenu runs just for this broadcast and the bar is redrawn only if some item's state
        // changed.
        if (event.message.command == cmCommandSetChanged && UpdateMenu(menu)) DrawView();
        break;
    default:
        break;
    }
}

// TMenuBar ----------------------------------------------------------------------------

TMenuBar::TMenuBar(const TRect& bounds, TMenu* aMenu) : TMenuView(bounds, aMenu, nullptr) {
    growMode = gfGrowHiX;
    // Pre-processing gives the bar its keys before the focused view, which is how hot keys work
    // from anywhere.
    options |= ofPreProcess;
}

// The bar owns the whole tree; boxes opened by Execute merely borrow a submenu from it.
TMenuBar::~TMenuBar() { delete menu; }

TRect TMenuBar::GetItemRect(TMenuItem* item) {
    int x = 1;
    for (TMenuItem* p = menu != nullptr ? menu->items : nullptr; p != nullptr; p = p->next) {
        // One blank on either side of the name, as Draw paints it. A first title of 4 visible
        // characters covers cells 1 to 6, and the next begins at 7.
        int l = CStrLen(p->name) + 2;
        if (p == item) return TRect(x, 0, x + l, 1);
        x += l;
    }
    return TRect(0, 0, 0, 0);
}

void TMenuBar::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, ' ', static_cast<std::uint8_t>(GetColor(0x0301) & 0xFF), size.x);
    int x = 1;
    for (TMenuItem* p = menu != nullptr ? menu->items : nullptr; p != nullptr; p = p->next) {
        if (p->separator()) continue;
        int l = CStrLen(p->name);
        // A title that does not fit is left out whole, but x still advances past it.
        if (x + l < size.x) {
            std::uint16_t c = static_cast<std::uint16_t>(ItemColor(p, false) | ItemColor(p, true) << 8);
            b.MoveChar(x, ' ', static_cast<std::uint8_t>(c & 0xFF), 1);
            b.MoveCStr(x + 1, p->name, c);
            b.MoveChar(x + l + 1, ' ', static_cast<std::uint8_t>(c & 0xFF), 1);
        }
        x += l + 2;
    }
    WriteLine(0, 0, size.x, 1, b);
}

// TMenuBox ----------------------------------------------------------------------------

TMenuBox::TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParent) : TMenuView(bounds, aMenu, aParent) {
    state |= sfShadow;
    // Starts from the smallest width and the two border rows. An item of 4 characters with a
    // 2-character key text needs 4 + 6 + 2 + 2 = 14 cells, and separators add a row too.
    int w = 10, h = 2;
    for (TMenuItem* p = menu != nullptr ? menu->items : nullptr; p != nullptr; p = p->next) {
        if (!p->separator()) {
            int l = CStrLen(p->name) + 6;
            if (p->subMenu != nullptr)
                l += 3;
            else if (!p->param.empty())
                l += CStrLen(p->param) + 2;
            w = std::max(w, l);
        }
        ++h;
    }
    TPoint limit{ScreenWidth, ScreenHeight};
    if (TProgram::application != nullptr) limit = TProgram::application->size;
    TPoint a = bounds.a;
    // A box that would cross the edge is moved back, not shrunk: at column 72 with width 14 on an
    // 80-cell screen it goes to 66. One larger than the screen starts at 0.
    if (a.x + w > limit.x) a.x = std::max(0, limit.x - w);
    if (a.y + h > limit.y) a.y = std::max(0, limit.y - h);
    SetBounds(TRect(a.x, a.y, a.x + w, a.y + h));
}

TRect TMenuBox::GetItemRect(TMenuItem* item) {
    int y = 1;
    for (TMenuItem* p = menu != nullptr ? menu->items : nullptr; p != nullptr; p = p->next, ++y)
        if (p == item) return TRect(2, y, size.x - 2, y + 1);
    return TRect(0, 0, 0, 0);
}

void TMenuBox::Draw() {
    auto normal = static_cast<std::uint8_t>(GetColor(0x0301) & 0xFF);
    int w = size.x;
    TDrawBuffer b;
    // Lays down a full row: blank margins at both ends, the frame one cell in, and w - 4 cells
    // between. Attribute 0 keeps the colour already in the buffer.
    auto line = [&](char l, char m, char r) {
        b.MoveChar(0, ' ', normal, w);
        b.PutChar(1, l);
        b.MoveChar(2, m, 0, w - 4);
        b.PutChar(w - 2, r);
    };
    line('\xDA', '\xC4', '\xBF');
    WriteLine(0, 0, w, 1, b);
    int y = 1;
    for (TMenuItem* p = menu != nullptr ? menu->items : nullptr; p != nullptr; p = p->next, ++y) {
        if (p->separator()) {
            line('\xC3', '\xC4', '\xB4');
        } else {
            line('\xB3', ' ', '\xB3');
            std::uint16_t c = static_cast<std::uint16_t>(ItemColor(p, false) | ItemColor(p, true) << 8);
            b.MoveChar(2, ' ', static_cast<std::uint8_t>(c & 0xFF), w - 4);
            b.MoveCStr(3, p->name, c);
            // Submenus get an arrow and other items their key text, both ending one blank before
            // the frame. At width 14, a 2-character key text takes cells 9 and 10, with the frame
            // at 12.
            if (p->subMenu != nullptr)
                b.PutChar(w - 4, '\x10');
            else if (!p->param.empty())
                b.MoveStr(w - 3 - CStrLen(p->param), p->param, 0);
            // Arrows mark the current item in the blank cells beside its text, so it can be told
            // apart without colour.
            if (ShowMarkers && p == current) {
                b.PutChar(2, '\x10');
                b.PutChar(w - 3, '\x11');
            }
        }
        WriteLine(0, y, w, 1, b);
    }
    line('\xC0', '\xC4', '\xD9');
    WriteLine(0, size.y - 1, w, 1, b);
}

}  // namespace kv::tv
