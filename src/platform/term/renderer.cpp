/*
 * Compares a screen or picture with a copy of what the device last received, and sends only the
 * cells that differ, then the cursor and a commit. Both renderers have the device's size checked
 * first: a change voids the copy, and a device under 80 x 25 gets a notice instead. The copy is
 * updated as cells are sent, so it is right only while nothing else draws on the device; after
 * that, invalidate has to come before the next render.
 */
#include "platform/term/renderer.h"

#include <cstring>

#include "platform/dos/cp437.h"

namespace kv::term {

static_assert(sizeof(TCell) == 2, "rows are compared as bytes");

namespace {

enum class TDeviceCheck { same, resized, small };

// Notes the device's size. On a device smaller than the screen: the notice, once for
// each size.
TDeviceCheck check_device(TCellSink& sink, int width, int height, TDeviceState& device) {
    const bool resized = width != device.width || height != device.height;
    device.width = width;
    device.height = height;
    if (width >= ScreenWidth && height >= ScreenHeight) {
        device.notice_shown = false;
        return resized ? TDeviceCheck::resized : TDeviceCheck::same;
    }
    // The recorded size starts at 0 x 0, so a first call with that size is no resize; the second
    // test brings up the notice then.
    if (resized || !device.notice_shown) {
        sink.erase();
        sink.notice(small_terminal_notice);
        sink.set_cursor(TCursor{});
        sink.commit();
        device.notice_shown = true;
    }
    return TDeviceCheck::small;
}

}  // namespace

int TScreenRenderer::render(const TScreen& screen, TCellSink& sink, int width, int height) {
    const TDeviceCheck device = check_device(sink, width, height, device_);
    if (device != TDeviceCheck::same) {
        valid_ = false;
        cursor_valid_ = false;
    }
    if (device == TDeviceCheck::small) return 0;
    int written = 0;
    if (!valid_) sink.erase();
    for (int y = 0; y < ScreenHeight; ++y) {
        const TCell* row = screen.row(y);
        TCell* shown = &shown_[static_cast<std::size_t>(y * ScreenWidth)];
        if (valid_ && std::memcmp(row, shown, sizeof(TCell) * ScreenWidth) == 0) continue;
        for (int x = 0; x < ScreenWidth; ++x) {
            if (valid_ && row[x] == shown[x]) continue;
            shown[x] = row[x];
            sink.put(x, y, dos::cp437_to_unicode(row[x].ch), row[x].attr);
            ++written;
        }
    }
    valid_ = true;
    const TCursor& c = screen.cursor;
    const bool cursor_changed = !cursor_valid_ || c.where != shown_cursor_.where || c.visible != shown_cursor_.visible ||
                                c.insert != shown_cursor_.insert;
    // After invalidate all 2000 cells are written, so the cursor goes out again although
    // cursor_valid_ is still set. When nothing changed, the sink gets no call at all.
    if (cursor_changed || written > 0) {
        sink.set_cursor(c);
        shown_cursor_ = c;
        cursor_valid_ = true;
        sink.commit();
    }
    return written;
}

// Rebuilds a screen from shown_ and sends it through render with the copy marked invalid, so no
// cell is skipped. On a device too small, render returns before it touches shown_, which keeps the
// contents for a later call.
int TScreenRenderer::redraw(TCellSink& sink, int width, int height) {
    TScreen last;
    for (int y = 0; y < ScreenHeight; ++y)
        std::memcpy(last.row(y), &shown_[static_cast<std::size_t>(y * ScreenWidth)], sizeof(TCell) * ScreenWidth);
    last.cursor = shown_cursor_;
    invalidate();
    return render(last, sink, width, height);
}

int TPictureRenderer::render(const TPicture& picture, TCellSink& sink, int width, int height) {
    const TDeviceCheck device = check_device(sink, width, height, device_);
    if (device != TDeviceCheck::same) valid_ = false;
    if (device == TDeviceCheck::small) return 0;
    const bool full = !valid_;
    if (full) sink.erase();
    int written = 0;
    for (std::size_t i = 0; i < picture.size(); ++i) {
        if (!full && picture[i] == shown_[i]) continue;
        shown_[i] = picture[i];
        // The index runs row by row: 165 is column 5 of row 2.
        sink.put(static_cast<int>(i % ScreenWidth), static_cast<int>(i / ScreenWidth), picture[i].glyph, picture[i].attr);
        ++written;
    }
    valid_ = true;
    if (full || written > 0) {
        sink.set_cursor(TCursor{});
        sink.commit();
    }
    return written;
}

}  // namespace kv::term
