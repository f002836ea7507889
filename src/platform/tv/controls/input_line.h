// A one-line text field of at most maxLen characters. Its data is a string of its
// maximum length: a length byte and maxLen bytes. The whole text is selected when the
// field is selected; typing replaces the selection. Every edit is checked by the
// validator, which the line owns.
#pragma once

#include <memory>
#include <string>

#include "platform/tv/controls/validator.h"
#include "platform/tv/views/view.h"

namespace kv::tv {

class TInputLine : public TView {
public:
    TInputLine(const TRect& bounds, int aMaxLen);
    explicit TInputLine(TStream& s);
    void Store(TStream& s) const;
    ~TInputLine() override;

    std::size_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    void Draw() override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SelectAll(bool enable);
    void SetState(std::uint16_t aState, bool enable) override;
    // Takes ownership; replaces (and deletes) the previous validator.
    void SetValidator(TValidator* aValid);
    bool Valid(std::uint16_t command) override;

    std::string data;
    int maxLen;
    int curPos = 0;
    int firstPos = 0;
    int selStart = 0;
    int selEnd = 0;
    std::unique_ptr<TValidator> validator;

private:
    bool CanScroll(int delta) const;
};

}  // namespace kv::tv
