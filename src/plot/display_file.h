// The display file: the drawing as fixed-size records in normalised device
// coordinates, stored in blocks of 60 records of which one is held in memory.
//
// Record, 14 bytes: op (signed 16-bit), x and y (6-byte Reals).
// Block, 846 bytes: count (the next free slot, 1 to 61), block_no (its own position),
// appending and modified (one byte each), then slots 1 to 60. The file is a plain
// sequence of blocks; record N (from 1) is slot (N - 1) mod 60 + 1 of block
// (N - 1) div 60. A file is recognised by block 0 holding block_no 0 and modified 0.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/real.h"

namespace kv::plot {

constexpr std::size_t display_record_size = 14;
constexpr std::size_t display_block_size = 846;
constexpr int records_per_block = 60;
// Record numbers are signed 16-bit.
constexpr int max_display_records = 32767;

// Record codes.
enum : std::int16_t {
    opEnd = 0,
    opMove = 1,
    opDraw = 2,
    opPause = 8,
    opJump = 10,
    opFirstChar = 31,
    opLastChar = 127,
    opLineColor = -1,
    opLineStyle = -2,
    opTextColor = -5,
    opCharBase = -11,
};

struct TDisplayRecord {
    std::int16_t op = opEnd;
    Real x;
    Real y;

    friend bool operator==(const TDisplayRecord& a, const TDisplayRecord& b) {
        return a.op == b.op && a.x == b.x && a.y == b.y;
    }
};

struct TDisplayBlock {
    std::int16_t count = 1;
    std::int16_t block_no = 0;
    bool appending = false;
    bool modified = false;
    std::array<TDisplayRecord, records_per_block> entries{};  // slot k is entries[k - 1]
};

using TBlockBytes = std::array<std::uint8_t, display_block_size>;
TBlockBytes encode_block(const TDisplayBlock& block);
// Any 846 bytes decode; the caller checks the fields it relies on.
TDisplayBlock decode_block(const TBlockBytes& bytes);

// The file cannot be made, read or written, or no name was given: what() says which.
class TDisplayFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Opens the named file (its first 15 characters): create makes a new, empty display
// file, otherwise an existing one is opened for reading. Either may ask on the plot
// console for another name first. Never opens a file through a symbolic link nor
// anything but a plain file. Throws TDisplayFileError when the user gives up or the
// file cannot be created.
void display_file_open(std::string_view name, bool create);
// Appends a record behind the last one. Once the file holds 32766 records only the end
// record is taken, so that it always has room; beyond that nothing is.
void display_file_append(const TDisplayRecord& rec);
// Record n (from 1); a number before the first record or beyond the file gives the end
// record.
TDisplayRecord display_file_read(int n);
// Appends the end record, writes the last block and closes the file.
void display_file_close();
// Closes the file, when it is open, without an end record; the file stays.
void display_file_discard();

// Only the end record has room left.
bool display_file_full();
bool display_file_is_open();
// The name the file was opened under, after the console exchanges.
const std::string& display_file_name();
// The block held in memory, with its bookkeeping.
const TDisplayBlock& display_block();

}  // namespace kv::plot
