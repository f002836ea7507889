#include "platform/tv/objects/string_list.h"

#include "platform/tv/objects/stream_types.h"

namespace kv::tv {

const TStreamRec RStringList = stream_rec<TStringList>(stStringList);
const TStreamRec RStrListMaker = store_only_rec<TStrListMaker>(stStringList);

// Stream form: a 16-bit count, then per string its key (16 bits) and the string after a
// length byte, keys strictly ascending.
TStringList::TStringList(TStream& s) {
    const std::uint16_t count = s.read_u16();
    int last = -1;
    for (std::uint16_t i = 0; i < count && s.status == stOk; ++i) {
        const std::uint16_t key = s.read_u16();
        std::string text = s.ReadStr();
        if (s.status != stOk) break;
        if (key <= last) {
            s.Error(stError, 0);
            break;
        }
        last = key;
        strings_.emplace(key, std::move(text));
    }
}

void TStringList::Store(TStream& s) const {
    s.write_u16(static_cast<std::uint16_t>(strings_.size()));
    for (const auto& [key, text] : strings_) {
        s.write_u16(key);
        s.WriteStr(text);
    }
}

std::string TStringList::Get(std::uint16_t key) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? std::string() : it->second;
}

}  // namespace kv::tv
