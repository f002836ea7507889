// The framework's base object: everything that can be put on a stream derives from it,
// so that a stream can find an object's registration from its dynamic type.
#pragma once

namespace kv::tv {

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
    virtual ~TObject() = default;
};

}  // namespace kv::tv
