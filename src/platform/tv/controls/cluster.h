// Clusters: a column layout of items (a new column every size.y items), arrows move
// between them, Space presses the current one, hot keys press theirs. TRadioButtons
// marks exactly the item whose index is its 16-bit data word; a value outside the
// items marks nothing.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/tv/views/view.h"

namespace kv::tv {

class TCluster : public TView {
public:
    TCluster(const TRect& bounds, std::vector<std::string> aStrings);
    explicit TCluster(TStream& s);
    void Store(TStream& s) const;

    std::size_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t aState, bool enable) override;

    virtual bool Mark(int item);
    virtual void MovedTo(int item);
    virtual void Press(int item);
    bool ButtonState(int item) const;

    // The column at which item starts, the row it stands in, the item under a point.
    int Column(int item) const;
    int Row(int item) const;
    int FindSel(TPoint p) const;

    std::uint16_t value = 0;
    int sel = 0;
    std::vector<std::string> strings;

protected:
    // icon is drawn at each item's column with the marker of its state at offset 2.
    void DrawBox(std::string_view icon, char marker);
};

class TRadioButtons : public TCluster {
public:
    using TCluster::TCluster;

    void Draw() override;
    bool Mark(int item) override;
    void MovedTo(int item) override;
    void Press(int item) override;
    void SetData(const void* rec) override;
};

}  // namespace kv::tv
