#include "model/vehicle.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "model/defaults.h"

namespace kv::model {

namespace {

std::string reason(int err) { return std::strerror(err); }

// Reads up to n bytes, retrying short reads; returns the count read or -1.
long read_fully(int fd, std::uint8_t* p, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t r = ::read(fd, p + done, n - done);
        if (r < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (r == 0) break;
        done += static_cast<std::size_t>(r);
    }
    return static_cast<long>(done);
}

bool write_fully(int fd, const std::uint8_t* p, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t w = ::write(fd, p + done, n - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(w);
    }
    return true;
}

// A name beside the target that no other save uses at the same time.
std::string temp_name_for(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path p(path);
    std::string name = "." + p.filename().string() + "." + std::to_string(::getpid()) + "." +
                       std::to_string(counter.fetch_add(1)) + ".tmp";
    return (p.parent_path() / name).string();
}

}  // namespace

void TVehicle::Init(std::string_view file_name) {
    data = TVehicleData{};
    if (file_name.empty()) {
        fill_new_vehicle_defaults(*this);
        return;
    }
    const std::string name(file_name);
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw ProfileError("Cannot open " + name + ": " + reason(errno));
    TVehicleData read_in;
    const long n = read_fully(fd, read_in.bytes.data(), read_in.bytes.size());
    const int err = errno;
    ::close(fd);
    if (n < 0) throw ProfileError("Cannot read " + name + ": " + reason(err));
    if (static_cast<std::size_t>(n) < read_in.bytes.size())
        throw ProfileError("Cannot read " + name + ": the file is shorter than a profile.");
    data = read_in;
}

void TVehicle::write_profile(const std::string& path) const {
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = temp_name_for(path);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) throw ProfileError("Cannot write " + path + ": " + reason(errno));
    bool ok = write_fully(fd, data.bytes.data(), data.bytes.size());
    int err = errno;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        throw ProfileError("Cannot write " + path + ": " + reason(err));
    }
}

TVehicle::TVehicle(tv::TStream& s) { s.Read(data.bytes.data(), data.bytes.size()); }

void TVehicle::Store(tv::TStream& s) const { s.Write(data.bytes.data(), data.bytes.size()); }

tv::TStreamRec RVehicle() { return tv::stream_rec<TVehicle>(vehicle_obj_type); }

}  // namespace kv::model
