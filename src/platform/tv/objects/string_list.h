// A list of strings by number (the status-line hints by help context), read from a
// stream; TStrListMaker builds one and writes it in the same form.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/tv/objects/objects.h"
#include "platform/tv/objects/stream.h"

namespace kv::tv {

class TStringList : public TObject {
public:
    explicit TStringList(TStream& s);
    void Store(TStream& s) const;

    // The string stored under the key; empty when there is none.
    std::string Get(std::uint16_t key) const;
    std::size_t size() const { return strings_.size(); }
    bool operator==(const TStringList& o) const { return strings_ == o.strings_; }

protected:
    TStringList() = default;
    std::map<std::uint16_t, std::string> strings_;
};

class TStrListMaker : public TStringList {
public:
    TStrListMaker() = default;
    // A later string under the same key replaces the earlier one.
    void Put(std::uint16_t key, const std::string& s) { strings_[key] = s.substr(0, 255); }
};

// Type 52; a maker is written under the same number and read back as a TStringList.
extern const TStreamRec RStringList;
extern const TStreamRec RStrListMaker;

}  // namespace kv::tv
