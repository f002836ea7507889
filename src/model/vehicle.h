// The vehicle object: one record, read from a profile or filled with the
// defaults of a new vehicle, and written back as a profile.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "model/vehicle_record.h"
#include "platform/tv/objects/objects.h"
#include "platform/tv/objects/stream.h"

namespace kv::model {

// A profile that cannot be opened, read or written; what() is the text to show, the
// file's name whole between before and after.
class ProfileError : public std::runtime_error {
public:
    ProfileError(std::string before_name, std::string file_name, std::string after_name)
        : std::runtime_error(before_name + file_name + after_name),
          before(std::move(before_name)),
          file(std::move(file_name)),
          after(std::move(after_name)) {}

    std::string before, file, after;
};

class TVehicle : public tv::TObject {
public:
    TVehicleData data;  // all zero until Init

    TVehicle() = default;
    // Load: the 2048 bytes of the record, nothing else.
    explicit TVehicle(tv::TStream& s);
    void Store(tv::TStream& s) const;

    // An empty name fills the defaults of a new vehicle; any other name reads the
    // first 2048 bytes of that file, recomputing nothing. Throws ProfileError when
    // the file cannot be opened or holds fewer than 2048 bytes. The name is used
    // whole: cutting a long path would open some other file.
    void Init(std::string_view file_name);

    // Writes the 2048 bytes through a temporary file in the same directory and a
    // rename, so that a failed save leaves the old profile as it was. Throws
    // ProfileError.
    void write_profile(const std::string& path) const;
};

// The vehicle's stream registration, type 15000.
constexpr std::uint16_t vehicle_obj_type = 15000;
tv::TStreamRec RVehicle();

}  // namespace kv::model
