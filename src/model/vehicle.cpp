/*
 * Moves a vehicle between memory and its profile file or an object stream. The record's bytes are
 * the format in both cases, copied whole without conversion, so a change to their layout changes
 * what existing profiles mean. File failures are thrown as ProfileError.
 */
#include "model/vehicle.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "model/defaults.h"
#include "platform/dos/disk_names.h"
#include "platform/dos/file_write.h"

namespace kv::model {

namespace {

std::string reason(int err) { return std::strerror(err); }

// Reads up to n bytes, retrying short reads; returns the count read or -1.
long read_fully(int fd, std::uint8_t* p, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t r = ::read(fd, p + done, n - done);
        if (r < 0) {
            // A signal interrupted the read before any data came; nothing is lost by trying again.
            if (errno == EINTR) continue;
            return -1;
        }
        if (r == 0) break;
        done += static_cast<std::size_t>(r);
    }
    return static_cast<long>(done);
}

}  // namespace

void TVehicle::Init(std::string_view file_name) {
    data = TVehicleData{};
    if (file_name.empty()) {
        fill_new_vehicle_defaults(*this);
        return;
    }
    const std::string name(file_name);
    const int fd = dos::open_file(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw ProfileError("Cannot open ", name, ": " + reason(errno));
    // Read into a local record, so that a failed read leaves data as the blank record set above
    // and not half filled.
    TVehicleData read_in;
    const long n = read_fully(fd, read_in.bytes.data(), read_in.bytes.size());
    // Saved at once because close may change errno.
    const int err = errno;
    ::close(fd);
    if (n < 0) throw ProfileError("Cannot read ", name, ": " + reason(err));
    // A longer file is accepted, and only its first record's worth of bytes is used.
    if (static_cast<std::size_t>(n) < read_in.bytes.size())
        throw ProfileError("Cannot read ", name, ": the file is shorter than a profile.");
    data = read_in;
}

void TVehicle::write_profile(const std::string& path) const {
    const std::string_view bytes(reinterpret_cast<const char*>(data.bytes.data()), data.bytes.size());
    if (const int err = dos::write_file_atomically(path, bytes); err != 0)
        throw ProfileError("Cannot write ", path, ": " + reason(err));
}

TVehicle::TVehicle(tv::TStream& s) { s.Read(data.bytes.data(), data.bytes.size()); }

void TVehicle::Store(tv::TStream& s) const { s.Write(data.bytes.data(), data.bytes.size()); }

tv::TStreamRec RVehicle() { return tv::stream_rec<TVehicle>(vehicle_obj_type); }

}  // namespace kv::model
