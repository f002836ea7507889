/*
 * Keeps one display file open for the whole program and one of its blocks in memory. Appended
 * records collect in that block, which goes to disk when a further record finds it full, when a
 * read needs the file up to date, or at closing. Reads bring in the block that holds the wanted
 * record. A new drawing is opened with create, appended to and closed, and then opened again for
 * reading; the functions share the state behind file(), so opening a second file drops the first.
 */
#include "plot/display_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "plot/plot_console.h"

namespace kv::plot {

namespace {

constexpr std::string_view temp_file_name = "kv1temp.tmp";
constexpr std::size_t name_length = 15;

struct TDisplayFile {
    int fd = -1;
    std::string name;
    TDisplayBlock block;
};

TDisplayFile& file() {
    static TDisplayFile f;
    return f;
}

// Low byte first, whatever the machine's own order: -2 is stored as FE FF.
void put_i16(std::uint8_t* p, std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    p[0] = static_cast<std::uint8_t>(u & 0xFF);
    p[1] = static_cast<std::uint8_t>(u >> 8);
}

// The bytes join as an int, and the cast brings the sign back: FE FF gives 65534, then -2.
std::int16_t get_i16(const std::uint8_t* p) { return static_cast<std::int16_t>(p[0] | (p[1] << 8)); }

void put_real(std::uint8_t* p, const Real& x) {
    const Real48 r = Real48::encode(x.value());
    std::copy(r.bytes.begin(), r.bytes.end(), p);
}

Real get_real(const std::uint8_t* p) {
    Real48 r;
    std::copy(p, p + r.bytes.size(), r.bytes.begin());
    return Real::exact(r.decode());
}

// Block 2 starts at byte 1692.
off_t block_offset(long b) { return static_cast<off_t>(b) * static_cast<off_t>(display_block_size); }

// Moves a whole block with pread or pwrite, through short transfers and interruptions.
template <class Transfer>
bool whole_block(Transfer transfer, off_t at) {
    std::size_t done = 0;
    while (done < display_block_size) {
        const ssize_t n = transfer(done, at + static_cast<off_t>(done));
        // An interrupted call moved nothing, so the same position is tried again.
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as failure too, so a file that ends inside a block does not yield a partly
        // filled one.
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool write_all(int fd, const TBlockBytes& bytes, off_t at) {
    return whole_block([&](std::size_t done, off_t pos) { return ::pwrite(fd, bytes.data() + done, bytes.size() - done, pos); }, at);
}

bool read_all(int fd, TBlockBytes& bytes, off_t at) {
    return whole_block([&](std::size_t done, off_t pos) { return ::pread(fd, bytes.data() + done, bytes.size() - done, pos); }, at);
}

[[noreturn]] void fail(const TDisplayFile& f, std::string_view what) {
    throw TDisplayFileError("The display file " + f.name + " cannot be " + std::string(what) + ".");
}

// Every block goes to its own position, whatever was read or written last.
void write_block(TDisplayFile& f) {
    if (!write_all(f.fd, encode_block(f.block), block_offset(f.block.block_no))) fail(f, "written");
}

// Block b as the buffer. What the buffer holds is then what the file holds, so it is
// not modified; its number is where it came from, and a damaged count is kept in range.
void load_block(TDisplayFile& f, const TBlockBytes& bytes, long b) {
    f.block = decode_block(bytes);
    f.block.block_no = static_cast<std::int16_t>(b);
    // The upper limit of 61 marks a full block. Within this range the slot index used by
    // display_file_append stays inside entries.
    f.block.count = std::clamp<std::int16_t>(f.block.count, 1, records_per_block + 1);
    f.block.modified = false;
}

bool read_block(TDisplayFile& f, long b) {
    TBlockBytes bytes;
    // The highest block is 32767 / 60 = 546, so an accepted number also fits the 16-bit block_no.
    // The bytes are read into a local array first, and a failed read leaves the buffer as it was.
    if (b < 0 || b > max_display_records / records_per_block || !read_all(f.fd, bytes, block_offset(b))) return false;
    load_block(f, bytes, b);
    return true;
}

long blocks_in_file(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return 0;
    // A trailing part of a block is not counted: 1000 bytes make one block. An empty file gives 0,
    // and the caller's block -1 is then refused by read_block.
    return static_cast<long>(st.st_size / static_cast<off_t>(display_block_size));
}

void close_fd(TDisplayFile& f) {
    if (f.fd >= 0) ::close(f.fd);
    f.fd = -1;
}

bool is_plain_file(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// Opens an existing plain file, never through a symbolic link; -1 when it cannot be.
// Read and write where allowed, so that a drawing can be continued; else read only.
int open_existing(const std::string& name) {
    // O_NONBLOCK keeps the open from waiting on something like a FIFO before is_plain_file can
    // turn it away.
    constexpr int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(name.c_str(), O_RDWR | flags);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) fd = ::open(name.c_str(), O_RDONLY | flags);
    if (fd >= 0 && !is_plain_file(fd)) {
        ::close(fd);
        fd = -1;
    }
    return fd;
}

int create_file(const std::string& name) {
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    // Truncated only after the type check, which O_TRUNC in the open call would not allow.
    if (!is_plain_file(fd) || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Two lines, then the reply; the user gives up with Escape or at the end of input.
std::string ask(std::string_view first, std::string_view second) {
    auto& con = plot_console();
    con.write_line(first);
    if (!second.empty()) con.write_line(second);
    // An empty reply is a valid answer, which callers take as plain RETURN; only a missing one
    // throws.
    const auto reply = con.read_line(name_length);
    if (!reply) throw TDisplayFileError("No display file name was given.");
    return *reply;
}

// Records up to the buffer's last used slot, when it is the last block.
int records_in(const TDisplayBlock& b) { return b.block_no * records_per_block + b.count - 1; }

std::string in_quotes(const std::string& name) { return "\"" + name + "\""; }

void open_for_create(TDisplayFile& f, std::string& name) {
    for (;;) {
        const int probe = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        // Saved at once, since the close below may change errno.
        const int err = errno;
        if (probe >= 0) ::close(probe);
        // Only ENOENT proves the name free; a probe that fails in another way is asked about like
        // an existing file. The temporary file is rewritten without asking.
        if ((probe < 0 && err == ENOENT) || name == temp_file_name) break;
        const std::string reply =
            ask(in_quotes(name) + " is an existing file.", "Enter a new filename or press RETURN to rewrite " + name + ".");
        if (reply.empty()) break;
        name = reply;
    }
    f.name = name;
    f.fd = create_file(name);
    if (f.fd < 0) fail(f, "created");
    f.block = TDisplayBlock{};
    f.block.count = 1;
    f.block.block_no = 0;
    f.block.appending = true;
    f.block.modified = true;
}

// Plain RETURN tries the same name again, so the loop ends only with an accepted file or with the
// exception ask throws when the user gives up.
void open_for_reading(TDisplayFile& f, std::string& name) {
    for (;;) {
        const int fd = open_existing(name);
        if (fd < 0) {
            const std::string reply =
                ask(in_quotes(name) + " does not exist.", "Enter new file name or press RETURN to continue.");
            if (!reply.empty()) name = reply;
            continue;
        }
        TBlockBytes bytes;
        if (read_all(fd, bytes, 0)) {
            const TDisplayBlock first = decode_block(bytes);
            // Tested on the decoded bytes, because load_block overwrites both block_no and
            // modified.
            if (first.block_no == 0 && !first.modified) {
                f.fd = fd;
                f.name = name;
                load_block(f, bytes, 0);
                return;
            }
        }
        ::close(fd);
        const std::string reply =
            ask(in_quotes(name) + " is not a display file.", "Specify a new name or press RETURN to continue.");
        if (!reply.empty()) name = reply;
    }
}

}  // namespace

TBlockBytes encode_block(const TDisplayBlock& block) {
    TBlockBytes bytes{};
    put_i16(&bytes[0], block.count);
    put_i16(&bytes[2], block.block_no);
    bytes[4] = block.appending ? 1 : 0;
    bytes[5] = block.modified ? 1 : 0;
    for (int k = 0; k < records_per_block; ++k) {
        // Six header bytes precede the records, so the last one starts at 6 + 14 * 59 = 832 and
        // ends with the block at 846.
        std::uint8_t* p = &bytes[6 + display_record_size * static_cast<std::size_t>(k)];
        const TDisplayRecord& r = block.entries[static_cast<std::size_t>(k)];
        put_i16(p, r.op);
        put_real(p + 2, r.x);
        put_real(p + 8, r.y);
    }
    return bytes;
}

TDisplayBlock decode_block(const TBlockBytes& bytes) {
    TDisplayBlock block;
    block.count = get_i16(&bytes[0]);
    block.block_no = get_i16(&bytes[2]);
    block.appending = bytes[4] != 0;
    block.modified = bytes[5] != 0;
    for (int k = 0; k < records_per_block; ++k) {
        const std::uint8_t* p = &bytes[6 + display_record_size * static_cast<std::size_t>(k)];
        TDisplayRecord& r = block.entries[static_cast<std::size_t>(k)];
        r.op = get_i16(p);
        r.x = get_real(p + 2);
        r.y = get_real(p + 8);
    }
    return block;
}

void display_file_open(std::string_view name_in, bool create) {
    auto& f = file();
    // Records still in the buffer are not written here; a drawing to be kept needs
    // display_file_close first.
    close_fd(f);
    std::string name(name_in.substr(0, name_length));
    while (name.empty()) name = ask("Enter the display file name.", {});
    if (create) open_for_create(f, name);
    else open_for_reading(f, name);
}

void display_file_append(const TDisplayRecord& rec) {
    auto& f = file();
    if (f.fd < 0) throw TDisplayFileError("The display file is not open.");
    auto& b = f.block;
    // The buffer may hold an earlier block after reading, so the last one is fetched to put the
    // record behind all others.
    if (!b.appending) {
        if (b.modified) write_block(f);
        if (!read_block(f, blocks_in_file(f.fd) - 1)) fail(f, "read");
        b.appending = true;
        b.modified = true;
    }
    const int stored = records_in(b);
    if (stored >= max_display_records || (stored >= max_display_records - 1 && rec.op != opEnd)) return;
    // A full block waits in memory until another record comes. With 60 records stored, the 61st
    // writes block 0 and becomes slot 1 of block 1.
    if (b.count > records_per_block) {
        // Both flags are stored in the block, so they must be cleared before it is written; a
        // block 0 with modified set would not be recognised on opening.
        b.appending = false;
        b.modified = false;
        write_block(f);
        // Unused slots of the new block then hold end records, not leftovers of the previous
        // block.
        b.entries.fill(TDisplayRecord{});
        b.count = 1;
        b.block_no = static_cast<std::int16_t>(b.block_no + 1);
        b.appending = true;
        b.modified = true;
    }
    b.entries[static_cast<std::size_t>(b.count - 1)] = rec;
    ++b.count;
}

TDisplayRecord display_file_read(int n) {
    auto& f = file();
    if (f.fd < 0 || n < 1) return TDisplayRecord{};
    // Written before another block can replace the buffer, or the latest records would be lost.
    if (f.block.modified) write_block(f);
    // Record 125 is in block 124 / 60 = 2 at index 124 % 60 = 4.
    const long b = (n - 1) / records_per_block;
    if (b != f.block.block_no && !read_block(f, b)) return TDisplayRecord{};
    return f.block.entries[static_cast<std::size_t>((n - 1) % records_per_block)];
}

void display_file_close() {
    auto& f = file();
    if (f.fd < 0) return;
    // A default record carries opEnd. If it finds the block full, it starts a new one, which is
    // then the block written below.
    display_file_append(TDisplayRecord{});
    f.block.modified = false;
    write_block(f);
    close_fd(f);
}

// Also the way out after an error, since a throw from append or close can leave the descriptor
// open.
void display_file_discard() { close_fd(file()); }

bool display_file_full() {
    const auto& b = file().block;
    // Block 546 with count 7 holds 32760 + 6 = 32766 records, the point where this turns true.
    return b.appending && records_in(b) >= max_display_records - 1;
}

bool display_file_is_open() { return file().fd >= 0; }

const std::string& display_file_name() { return file().name; }

// This is the live buffer, so its contents change with later appends and reads.
const TDisplayBlock& display_block() { return file().block; }

}  // namespace kv::plot
