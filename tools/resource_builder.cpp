/*
 * Builds the interface objects described by a parsed resource source and stores them under their
 * keys in a resource file. For each entry the overload of build that fits its kind makes the
 * object, which is written and then freed. Afterwards the file is opened again and each key is
 * read back, so an object that was written but cannot be loaded is reported as well.
 */
#include "resource_builder.h"

#include <memory>

#include "platform/tv/controls/button.h"
#include "platform/tv/controls/cluster.h"
#include "platform/tv/controls/dialog.h"
#include "platform/tv/objects/dos_stream.h"
#include "platform/tv/controls/input_line.h"
#include "platform/tv/controls/label.h"
#include "platform/tv/controls/menus.h"
#include "platform/tv/controls/registrations.h"
#include "platform/tv/objects/resource_file.h"
#include "platform/tv/controls/static_text.h"
#include "platform/tv/objects/string_list.h"
#include "ui/stream_views.h"

namespace kv::tools {

namespace {

using namespace kv::tv;

TRect rect(const RectSrc& r) { return TRect(r.ax, r.ay, r.bx, r.by); }

// Builds the list from its tail, as each item is given its successor when made: for A, B the call
// for A first makes B. Past the last item it returns null, which ends the list.
TMenuItem* menu_items(const std::vector<MenuItemSrc>& items, std::size_t from = 0) {
    if (from == items.size()) return nullptr;
    const MenuItemSrc& m = items[from];
    TMenuItem* next = menu_items(items, from + 1);
    TMenuItem* item = nullptr;
    switch (m.kind) {
        // A separator returns here, past the code below that sets the disabled flag.
        case MenuItemSrc::line: return NewLine(next);
        case MenuItemSrc::submenu:
            item = NewSubMenu(m.text, m.help_ctx, NewMenu(menu_items(m.items)), next);
            // NewSubMenu is given no key code, so it is set afterwards.
            item->keyCode = m.key_code;
            break;
        case MenuItemSrc::item:
            item = NewItem(m.text, m.key_text, m.key_code, m.command, m.help_ctx, next);
            break;
    }
    item->disabled = m.disabled;
    return item;
}

std::unique_ptr<TObject> build(const MenuBarSrc& src) {
    return std::make_unique<TMenuBar>(TRect(0, 0, 80, 1), NewMenu(menu_items(src.items)));
}

std::unique_ptr<TObject> build(const StatusLineSrc& src) {
    TStatusDef* defs = nullptr;
    // Both loops run backwards because each new element goes in front of the list so far; the
    // finished lists are in source order.
    for (auto d = src.defs.rbegin(); d != src.defs.rend(); ++d) {
        TStatusItem* items = nullptr;
        for (auto i = d->items.rbegin(); i != d->items.rend(); ++i)
            items = NewStatusKey(i->text, i->key_code, i->command, items);
        defs = NewStatusDef(d->min, d->max, items, defs);
    }
    const TRect r(0, 24, 80, 25);
    if (src.hint) return std::make_unique<ui::THintStatusLine>(r, defs);
    return std::make_unique<TStatusLine>(r, defs);
}

std::unique_ptr<TObject> build(const DialogSrc& src) {
    auto d = std::make_unique<TDialog>(rect(src.bounds), src.title);
    d->helpCtx = src.help_ctx;
    std::vector<TView*> controls;
    std::vector<TLabel*> labels;
    // Each source control adds exactly one view, so an index into the source is also an index into
    // controls. The loop that links the labels relies on this.
    for (const ControlSrc& c : src.controls) {
        TView* v = nullptr;
        const TRect r = rect(c.bounds);
        switch (c.kind) {
            case ControlSrc::button:
                v = new TButton(r, c.text, c.command, c.is_default ? bfDefault : bfNormal);
                break;
            case ControlSrc::static_text: v = new TStaticText(r, c.text); break;
            case ControlSrc::label: v = new TLabel(r, c.text, nullptr); break;
            case ControlSrc::input_line: v = new TInputLine(r, c.max_len); break;
            case ControlSrc::radio_buttons: v = new TRadioButtons(r, c.items); break;
        }
        v->helpCtx = c.help_ctx;
        controls.push_back(v);
        d->Insert(v);
    }
    // Labels are linked in a second pass because a label may come before the control it names,
    // which does not exist yet when the label is made.
    for (std::size_t i = 0; i < src.controls.size(); ++i)
        if (src.controls[i].kind == ControlSrc::label)
            static_cast<TLabel*>(controls[i])->link = controls[static_cast<std::size_t>(src.controls[i].link)];
    d->SelectNext(true);  // from the last control inserted to the first
    return d;
}

std::unique_ptr<TObject> build(const StringsSrc& src) {
    auto m = std::make_unique<TStrListMaker>();
    for (const auto& [key, text] : src.strings) m->Put(key, text);
    return m;
}

std::unique_ptr<TObject> build(const CounterSrc& src) { return std::make_unique<ui::TUseCounter>(src.count); }

}  // namespace

// Registers the types that the streams must know to store and load these objects;
// write_resource_file calls it before it opens a file.
void register_resource_types() {
    RegisterViews();
    RegisterMenus();
    RegisterDialogs();
    RegisterType(RStringList);
    RegisterType(RStrListMaker);
    RegisterType(ui::RHintStatusLine);
    RegisterType(ui::RUseCounter);
}

void write_resource_file(const std::vector<std::pair<std::string, ResourceSrc>>& resources, const std::string& path) {
    register_resource_types();
    TStreamErrorSuspension quiet;
    int status = stOk;
    {
        TResourceFile rf(new TBufStream(path, stCreate, 4096));
        for (const auto& [key, res] : resources) {
            const std::unique_ptr<TObject> obj = std::visit([](const auto& r) { return build(r); }, res);
            rf.Put(obj.get(), key);
        }
        rf.Flush();
        // The status is taken while the stream still exists; the end of the block destroys the
        // file object before the path is opened for reading.
        status = rf.stream->status;
    }
    if (status == stOk) {
        TResourceFile check(new TBufStream(path, stOpenRead, 4096));
        // Get hands over a new object each time, and only the stream status matters here, so the
        // object is deleted at once.
        for (const auto& entry : resources) delete check.Get(entry.first);
        status = check.stream->status;
    }
    if (status != stOk) throw SourceError(path + ": " + std::string(stream_error_text(status)));
}

}  // namespace kv::tools
