#include "platform/tv/controls/menus.h"
#include "platform/tv/controls/status_line.h"
#include "platform/tv/views/view_stream.h"

namespace kv::tv {

namespace {

// Submenus nest a few levels; a deeper stream is damaged.
constexpr int max_menu_depth = 8;

enum : std::uint8_t { miDisabled = 0x01, miSubMenu = 0x02 };

// Menu: the number of items, each item (name, command, flags, key code, help context,
// then its key text or, for a submenu, the submenu), then the place of the default item
// (-1 for none). A separator has an empty name.
void store_menu(TStream& s, const TMenu* menu) {
    int count = 0, deflt = -1;
    for (const TMenuItem* p = menu ? menu->items : nullptr; p; p = p->next) {
        if (p == menu->deflt) deflt = count;
        ++count;
    }
    s.write_u16(static_cast<std::uint16_t>(count));
    for (const TMenuItem* p = menu ? menu->items : nullptr; p; p = p->next) {
        s.WriteStr(p->name);
        s.write_u16(p->command);
        s.write_u8(static_cast<std::uint8_t>((p->disabled ? miDisabled : 0) | (p->subMenu ? miSubMenu : 0)));
        s.write_u16(p->keyCode);
        s.write_u16(p->helpCtx);
        if (p->subMenu) store_menu(s, p->subMenu);
        else s.WriteStr(p->param);
    }
    s.write_i16(static_cast<std::int16_t>(deflt));
}

TMenu* load_menu(TStream& s, int depth) {
    if (depth > max_menu_depth) {
        s.Error(stError, 0);
        return nullptr;
    }
    auto* menu = new TMenu;
    const std::uint16_t count = s.read_u16();
    TMenuItem** tail = &menu->items;
    for (std::uint16_t i = 0; i < count && s.status == stOk; ++i) {
        auto* item = new TMenuItem;
        *tail = item;
        tail = &item->next;
        item->name = s.ReadStr();
        item->command = s.read_u16();
        const std::uint8_t flags = s.read_u8();
        item->disabled = (flags & miDisabled) != 0;
        item->keyCode = s.read_u16();
        item->helpCtx = s.read_u16();
        if (flags & miSubMenu) item->subMenu = load_menu(s, depth + 1);
        else item->param = s.ReadStr();
    }
    const int deflt = s.read_i16();
    int i = 0;
    for (TMenuItem* p = menu->items; p; p = p->next, ++i)
        if (i == deflt) menu->deflt = p;
    if (deflt < -1 || deflt >= i) s.Error(stError, 0);
    return menu;
}

}  // namespace

TMenuView::TMenuView(TStream& s) : TView(s) {}

TMenuBar::TMenuBar(TStream& s) : TMenuView(s) { menu = load_menu(s, 0); }

void TMenuBar::Store(TStream& s) const {
    TView::Store(s);
    store_menu(s, menu);
}

// Status line: the view, the number of definitions, each definition (min and max help
// context, the number of items, each item's text, key code and command).
TStatusLine::TStatusLine(TStream& s) : TView(s) {
    const std::uint16_t count = s.read_u16();
    TStatusDef** tail = &defs;
    for (std::uint16_t i = 0; i < count && s.status == stOk; ++i) {
        auto* def = new TStatusDef;
        *tail = def;
        tail = &def->next;
        def->min = s.read_u16();
        def->max = s.read_u16();
        const std::uint16_t n = s.read_u16();
        TStatusItem** itail = &def->items;
        for (std::uint16_t k = 0; k < n && s.status == stOk; ++k) {
            auto* item = new TStatusItem;
            *itail = item;
            itail = &item->next;
            item->text = s.ReadStr();
            item->keyCode = s.read_u16();
            item->command = s.read_u16();
        }
    }
    FindItems();
}

void TStatusLine::Store(TStream& s) const {
    TView::Store(s);
    int count = 0;
    for (const TStatusDef* d = defs; d; d = d->next) ++count;
    s.write_u16(static_cast<std::uint16_t>(count));
    for (const TStatusDef* d = defs; d; d = d->next) {
        s.write_u16(d->min);
        s.write_u16(d->max);
        int n = 0;
        for (const TStatusItem* t = d->items; t; t = t->next) ++n;
        s.write_u16(static_cast<std::uint16_t>(n));
        for (const TStatusItem* t = d->items; t; t = t->next) {
            s.WriteStr(t->text);
            s.write_u16(t->keyCode);
            s.write_u16(t->command);
        }
    }
}

}  // namespace kv::tv
