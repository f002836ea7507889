/*
 * Gives IndexedFile string keys and the resource signature; the constructor opens the stream at
 * once, so a failure shows in the stream's status.
 */
#include "platform/tv/objects/resource_file.h"

#include <iterator>

namespace kv::tv {

namespace {
constexpr char signature[8] = {'K', 'V', 'R', 'E', 'S', '\r', '\n', '\x1A'};
}

TResourceFile::TResourceFile(TStream* s) : file_(s, signature) { file_.open(); }

std::string TResourceFile::KeyAt(int i) const {
    if (i < 0 || i >= Count()) return "";
    return std::next(file_.index.begin(), i)->first;
}

void TResourceFile::Put(const TObject* obj, const std::string& key) {
    // An empty key is ignored because the index cannot hold one.
    if (!key.empty()) file_.put(obj, key.substr(0, 255));
}

}  // namespace kv::tv
