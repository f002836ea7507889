// Pull-down menus: the menu bar, its boxes and submenus, hot letters and key texts.
#pragma once

#include <string>
#include <string_view>

#include "platform/tv/views/view.h"

namespace kv::tv {

struct TMenu;

// An item: a command (with its key and key text), a submenu, or a separator (no name).
struct TMenuItem {
    TMenuItem() = default;
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;
    ~TMenuItem();

    TMenuItem* next = nullptr;
    std::string name;
    std::uint16_t command = 0;
    bool disabled = false;
    std::uint16_t keyCode = 0;
    std::uint16_t helpCtx = hcNoContext;
    std::string param;  // the key text shown at the right
    TMenu* subMenu = nullptr;

    bool separator() const { return name.empty(); }
};

// Owns its chain of items (and their submenus).
struct TMenu {
    TMenu() = default;
    TMenu(const TMenu&) = delete;
    TMenu& operator=(const TMenu&) = delete;
    ~TMenu();

    TMenuItem* items = nullptr;
    TMenuItem* deflt = nullptr;
};

TMenuItem* NewItem(std::string_view name, std::string_view param, std::uint16_t keyCode, std::uint16_t command,
                   std::uint16_t helpCtx, TMenuItem* next);
TMenuItem* NewLine(TMenuItem* next);
TMenuItem* NewSubMenu(std::string_view name, std::uint16_t helpCtx, TMenu* subMenu, TMenuItem* next);
TMenu* NewMenu(TMenuItem* items);

class TMenuView : public TView {
public:
    TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParent);
    explicit TMenuView(TStream& s);  // menu_stream.cpp

    // Runs the menu modally; the command chosen, or 0.
    std::uint16_t Execute() override;
    void HandleEvent(TEvent& event) override;
    const TPalette* GetPalette() const override;
    std::uint16_t GetHelpCtx() override;
    // The item of this menu whose hot letter is ch.
    TMenuItem* FindItem(char ch);
    // The command item bound to keyCode, here or in a submenu.
    TMenuItem* HotKey(std::uint16_t keyCode);
    virtual TRect GetItemRect(TMenuItem* item) = 0;

    TMenu* menu = nullptr;
    TMenuView* parentMenu = nullptr;
    TMenuItem* current = nullptr;

protected:
    // How a submenu's run ended, for the menu that opened it.
    enum class TExit { none, chosen, escape, left, right, reopen, closeAll };
    TExit exit_ = TExit::none;

    void DoSelect(TEvent& event);
    TMenuItem* ItemAt(TPoint local);
    TMenuView* TopMenu();
    void StepCurrent(bool forwards);
    std::uint8_t ItemColor(const TMenuItem* item, bool high) const;
};

class TMenuBar : public TMenuView {
public:
    // The bar owns aMenu.
    TMenuBar(const TRect& bounds, TMenu* aMenu);
    explicit TMenuBar(TStream& s);
    void Store(TStream& s) const;
    ~TMenuBar() override;

    void Draw() override;
    TRect GetItemRect(TMenuItem* item) override;
};

class TMenuBox : public TMenuView {
public:
    // Placed with its top-left corner at bounds.a, kept on the screen; sized to its items.
    TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParent);

    void Draw() override;
    TRect GetItemRect(TMenuItem* item) override;
};

// Re-reads the disabled state of every command item; true when one changed.
bool UpdateMenu(TMenu* menu);

}  // namespace kv::tv
