// The base of everything on screen: a rectangle in its owner, its state and options,
// how it draws (through palettes mapped up the owners) and how it handles events.
#pragma once

#include <cstdint>

#include "platform/tv/views/command_set.h"
#include "platform/tv/views/commands.h"
#include "platform/tv/views/device.h"
#include "platform/tv/views/draw_buffer.h"
#include "platform/term/event.h"
#include "platform/term/geometry.h"
#include "platform/tv/objects/objects.h"
#include "platform/tv/views/palette.h"
#include "platform/tv/objects/stream.h"
#include "platform/tv/views/view_flags.h"

namespace kv::tv {

class TGroup;

// Attribute shown for an unmapped colour, and for cells under a shadow; the shadow's size.
constexpr std::uint8_t ErrorAttr = 0xCF;
inline std::uint8_t ShadowAttr = 0x08;
inline TPoint ShadowSize{2, 1};
// Monochrome screens mark focused controls with markers instead of colour.
inline bool ShowMarkers = false;
// Where a view without an owner gets and puts its events: the program, which sets it.
class TView;
inline TView* EventRoot = nullptr;

class TView : public TObject {
public:
    explicit TView(const TRect& bounds);
    explicit TView(TStream& s);  // view_stream.cpp
    void Store(TStream& s) const;
    ~TView() override;
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    // Geometry. Bounds are relative to the owner's origin.
    TRect GetBounds() const;
    TRect GetExtent() const;   // (0,0)-(size)
    void Locate(TRect bounds);
    void MoveTo(int x, int y);
    virtual void ChangeBounds(const TRect& bounds);
    virtual void CalcBounds(TRect& bounds, TPoint delta);
    virtual void SizeLimits(TPoint& min, TPoint& max);
    void SetBounds(const TRect& bounds);
    TPoint MakeGlobal(TPoint local) const;
    TPoint MakeLocal(TPoint global) const;
    bool MouseInView(TPoint global) const;
    bool ContainsMouse(const TEvent& event) const;
    // Moves or resizes with the mouse while the button is held.
    void DragView(TEvent& event, std::uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);

    // Drawing.
    virtual void Draw();
    void DrawView();
    bool Exposed() const;
    void WriteBuf(int x, int y, int w, int h, const TCell* buf);
    void WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buf) { WriteBuf(x, y, w, h, buf.data()); }
    void WriteLine(int x, int y, int w, int h, const TCell* buf);
    void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf) { WriteLine(x, y, w, h, buf.data()); }
    virtual const TPalette* GetPalette() const;  // nullptr: the owner's colours unchanged
    // Two colour numbers in one word (low, high) mapped through the palettes up the owners.
    std::uint16_t GetColor(std::uint16_t color) const;
    std::uint8_t MapColor(std::uint8_t color) const;

    // Cursor.
    void SetCursor(int x, int y);
    void ShowCursor();
    void HideCursor();
    void DrawCursor();
    void ResetCursor();

    // State.
    virtual void SetState(std::uint16_t aState, bool enable);
    bool GetState(std::uint16_t aState) const { return (state & aState) == aState; }
    void Show();
    void Hide();
    void Select();
    bool Focus();
    void MakeFirst();
    void PutInFrontOf(TView* target);
    TView* TopView();
    virtual std::uint16_t GetHelpCtx();
    virtual bool Valid(std::uint16_t command);

    // Events.
    virtual void HandleEvent(TEvent& event);
    virtual void GetEvent(TEvent& event);
    virtual void PutEvent(TEvent& event);
    void ClearEvent(TEvent& event);
    // Reads events until one of mask (or a mouse release) comes; false on the release.
    bool MouseEvent(TEvent& event, std::uint16_t mask);
    virtual std::uint16_t Execute();
    virtual void EndModal(std::uint16_t command);

    // Data transfer as packed bytes.
    virtual std::size_t DataSize();
    virtual void GetData(void* rec);
    virtual void SetData(const void* rec);

    // Commands 0 to 255 can be disabled; a change is broadcast from the program's idle time.
    static bool CommandEnabled(std::uint16_t command);
    static void EnableCommands(const TCommandSet& commands);
    static void DisableCommands(const TCommandSet& commands);
    static void GetCommands(TCommandSet& commands);
    static void SetCommands(const TCommandSet& commands);
    static TCommandSet curCommandSet;
    static bool commandSetChanged;
    // The view that runs modally, set by ExecView; TopView falls back to the owner chain.
    static TView* theTopView;

    TGroup* owner = nullptr;
    TPoint origin;
    TPoint size;
    TPoint cursor;
    std::uint8_t growMode = 0;
    std::uint8_t dragMode = dmLimitLoY;
    std::uint16_t helpCtx = hcNoContext;
    std::uint16_t state = sfVisible;
    std::uint16_t options = 0;
    std::uint16_t eventMask = evMouseDown | evKeyDown | evCommand;

protected:
    friend class TGroup;
    int ownerIndex_ = -1;  // place among the owner's subviews, kept by the owner

    // Redraws what lies under rect (in owner coordinates) after this view left it.
    void DrawUnderRect(const TRect& rect);
    TRect ShadowedBounds() const;
};

// Sends an event to receiver; returns the view that cleared it (handled it), or nullptr.
TView* Message(TView* receiver, std::uint16_t what, std::uint16_t command, void* infoPtr);

}  // namespace kv::tv
