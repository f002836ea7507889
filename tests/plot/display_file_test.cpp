/*
 * Checks the display file, a drawing stored as numbered records in fixed-size blocks, both byte by
 * byte and through its own reading functions. The functions take no handle: they share one open
 * file and one block buffer, so a test opens, appends or reads, then closes or discards before it
 * opens the next. Questions about file names go through the fixture's console, where replies holds
 * the answers to come and lines what was printed. Most expected values follow from one sum: a
 * block has 60 slots, and the end record takes one slot behind the last record.
 */
#include "plot/display_file.h"

#include <random>

#include "plot_fixture.h"

namespace kv::plot {
namespace {

using test::PlotTest;
using test::rec;
using kv::test::read_file;
using kv::test::write_file;

// Record k of a test drawing: a character code, x = k, y = -k.
TDisplayRecord numbered(int k) { return rec(32 + k % 90, k, -k); }

// The name must not exist yet, or be the graph's own file; otherwise opening for writing asks a
// question that needs a reply in the console.
void write_drawing(const char* name, int records) {
    display_file_open(name, true);
    for (int k = 1; k <= records; ++k) display_file_append(numbered(k));
    display_file_close();
}

// The bytes a block must hold: header as given, then the slots.
std::string expected_block(int count, int block_no, bool appending, const std::vector<TDisplayRecord>& slots) {
    // Starts as all zeros, so slots not given stay zero, as they must in the file. The size is 6
    // header bytes and 60 slots of 14 bytes: 6 + 840 = 846.
    std::string b(display_block_size, '\0');
    // Low byte first. The count is one more than the slots in use: one record and the end record
    // fill two slots and give 3, a full block gives 61.
    b[0] = static_cast<char>(count & 0xFF);
    b[1] = static_cast<char>(count >> 8);
    b[2] = static_cast<char>(block_no & 0xFF);
    b[3] = static_cast<char>(block_no >> 8);
    // Set in the last block of a drawing; the full blocks before it hold 0.
    b[4] = appending ? 1 : 0;
    b[5] = 0;  // modified: never stored set by a closed drawing
    for (std::size_t k = 0; k < slots.size(); ++k) {
        // Slot 0 starts at byte 6, slot 1 at byte 20. Each holds two bytes of op, six of x and six
        // of y.
        char* p = &b[6 + 14 * k];
        const auto op = static_cast<std::uint16_t>(slots[k].op);
        p[0] = static_cast<char>(op & 0xFF);
        p[1] = static_cast<char>(op >> 8);
        const auto x = Real48::encode(slots[k].x.value()).bytes;
        const auto y = Real48::encode(slots[k].y.value()).bytes;
        std::copy(x.begin(), x.end(), p + 2);
        std::copy(y.begin(), y.end(), p + 8);
    }
    return b;
}

// Both ends are included. With from above to the range is empty, so (1, 0, true) gives the end
// record alone, which is what an empty drawing holds.
std::vector<TDisplayRecord> numbered_range(int from, int to, bool with_end) {
    std::vector<TDisplayRecord> v;
    for (int k = from; k <= to; ++k) v.push_back(numbered(k));
    if (with_end) v.push_back(TDisplayRecord{});
    return v;
}

class DisplayFile : public PlotTest {};

TEST_F(DisplayFile, RecordLayoutByHand) {
    // Record 1 = (33, 1, -1): op 21 00, 1.0 is 81 00 00 00 00 00, -1.0 has the sign bit.
    write_drawing("one.dat", 1);
    const std::string bytes = read_file("one.dat");
    ASSERT_EQ(bytes.size(), 846u);
    // Count 3, block 0, appending 1, modified 0.
    const std::string header("\x03\x00\x00\x00\x01\x00", 6);
    EXPECT_EQ(bytes.substr(0, 6), header);
    EXPECT_EQ(bytes.substr(6, 14), std::string("\x21\x00\x81\x00\x00\x00\x00\x00\x81\x00\x00\x00\x00\x80", 14));
    EXPECT_EQ(bytes.substr(20), std::string(826, '\0'));  // the end record, then zeroed slots
}

TEST_F(DisplayFile, BlocksAtTheBoundaries) {
    struct Case {
        int records;
        std::vector<std::string> blocks;
    };
    // The end record counts as an arrival too: after 60 records it is the 61st and goes alone into
    // block 1. With 121 records two blocks are full and block 2 holds record 121 and the end
    // record, count 3.
    const Case cases[] = {
        {0, {expected_block(2, 0, true, numbered_range(1, 0, true))}},
        {1, {expected_block(3, 0, true, numbered_range(1, 1, true))}},
        // A block is written when the 61st record arrives for it: 60 records take two.
        {60, {expected_block(61, 0, false, numbered_range(1, 60, false)), expected_block(2, 1, true, numbered_range(1, 0, true))}},
        {61, {expected_block(61, 0, false, numbered_range(1, 60, false)), expected_block(3, 1, true, numbered_range(61, 61, true))}},
        {121,
         {expected_block(61, 0, false, numbered_range(1, 60, false)),
          expected_block(61, 1, false, numbered_range(61, 120, false)),
          expected_block(3, 2, true, numbered_range(121, 121, true))}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.records);
        write_drawing("pic.dat", c.records);
        const std::string bytes = read_file("pic.dat");
        ASSERT_EQ(bytes.size(), c.blocks.size() * display_block_size);
        for (std::size_t b = 0; b < c.blocks.size(); ++b)
            EXPECT_EQ(bytes.substr(b * display_block_size, display_block_size), c.blocks[b]) << "block " << b;

        display_file_open("pic.dat", false);
        EXPECT_EQ(display_block().block_no, 0);
        EXPECT_FALSE(display_block().modified);
        for (int k = 1; k <= c.records; ++k) ASSERT_EQ(display_file_read(k), numbered(k)) << k;
        EXPECT_EQ(display_file_read(c.records + 1).op, opEnd);
        // Numbers below 1, behind the end record or past the last block read as an empty record
        // and don't fail. Even for 121 records, 321 lies beyond the 180 slots of three blocks.
        for (int n : {0, -1, -32768, c.records + 200, 32767, 1 << 30}) EXPECT_EQ(display_file_read(n), TDisplayRecord{}) << n;
        display_file_discard();
        // Without this the next case would find the file and be asked about rewriting it.
        std::filesystem::remove("pic.dat");
    }
    EXPECT_TRUE(console.lines.empty());
}

TEST_F(DisplayFile, RecordsOfBlockZeroNeedNoFileAccessAfterOpening) {
    write_drawing("pic.dat", 30);
    display_file_open("pic.dat", false);
    std::filesystem::remove("pic.dat");  // the open descriptor keeps the data
    // The last slot of block 0. It lies behind the end record in slot 31 and was never filled, so
    // it reads as an empty record.
    EXPECT_EQ(display_file_read(60), TDisplayRecord{});
    EXPECT_EQ(display_file_read(30), numbered(30));
}

// Reading in the middle of a drawing writes the buffer back and brings in another
// block; later appends fetch the last block again and write each block to its place.
TEST_F(DisplayFile, ReadWhileWritingKeepsEveryBlockInPlace) {
    // Records 1 to 60 go to block 0 and 61 to 100 to block 1, which is still in the buffer when
    // the reads start.
    display_file_open("pic.dat", true);
    for (int k = 1; k <= 100; ++k) display_file_append(numbered(k));
    // Needs block 0, so block 1 must be written out first. Record 99 then brings block 1 back and
    // record 7 block 0 again, which leaves the wrong block in the buffer for record 101.
    EXPECT_EQ(display_file_read(5), numbered(5));
    EXPECT_EQ(display_file_read(99), numbered(99));
    EXPECT_EQ(display_file_read(7), numbered(7));
    for (int k = 101; k <= 150; ++k) display_file_append(numbered(k));
    display_file_close();
    // 150 records and the end record make 151 slots: two full blocks and 31 slots of a third.
    EXPECT_EQ(read_file("pic.dat").size(), 3 * display_block_size);

    display_file_open("pic.dat", false);
    for (int k = 1; k <= 150; ++k) ASSERT_EQ(display_file_read(k), numbered(k)) << k;
    EXPECT_EQ(display_file_read(151).op, opEnd);

    // Appending to a file opened for reading continues behind its end record.
    display_file_append(numbered(500));
    display_file_close();
    display_file_open("pic.dat", false);
    // The old end record stays where it was; the new record follows it as 152, with a new end
    // record at 153.
    EXPECT_EQ(display_file_read(151).op, opEnd);
    EXPECT_EQ(display_file_read(152), numbered(500));
    EXPECT_EQ(display_file_read(153).op, opEnd);
}

TEST_F(DisplayFile, AppendsStopAtTheLargestRecordNumber) {
    display_file_open("big.dat", true);
    // More than fit: 32766 records are kept, so that the end record gets 32767, the largest signed
    // 16-bit number. The rest are dropped without an error.
    for (int k = 1; k <= 40000; ++k) display_file_append(numbered(k));
    EXPECT_TRUE(display_file_full());
    display_file_close();
    // 32767 slots are 546 full blocks (32760 slots) and 7 slots in one more.
    EXPECT_EQ(read_file("big.dat").size(), 547 * display_block_size);
    display_file_open("big.dat", false);
    EXPECT_EQ(display_file_read(32766), numbered(32766));
    EXPECT_EQ(display_file_read(32767).op, opEnd);
    EXPECT_EQ(display_block().count, 8);  // block 546: seven records, the last the end record
    display_file_append(numbered(1));      // no room: dropped
    display_file_close();
    EXPECT_EQ(read_file("big.dat").size(), 547 * display_block_size);
}

TEST_F(DisplayFile, CreateAsksAboutAnExistingFile) {
    write_file("pic.dat", "old");
    console.replies = {std::string("")};  // RETURN: rewrite it
    display_file_open("pic.dat", true);
    display_file_close();
    EXPECT_EQ(console.lines, (std::vector<std::string>{"\"pic.dat\" is an existing file.",
                                                       "Enter a new filename or press RETURN to rewrite pic.dat."}));
    // The three old bytes are gone; an empty drawing still takes one whole block for its end
    // record.
    EXPECT_EQ(read_file("pic.dat").size(), display_block_size);

    console.lines.clear();
    console.replies = {std::string("new.dat")};
    write_file("pic.dat", "old");
    display_file_open("pic.dat", true);
    display_file_close();
    // new.dat doesn't exist, so the typed name is taken without a second question.
    EXPECT_EQ(console.lines.size(), 2u);
    EXPECT_EQ(display_file_name(), "new.dat");
    EXPECT_EQ(read_file("pic.dat"), "old");
    EXPECT_EQ(read_file("new.dat").size(), display_block_size);

    // The graph's own file is overwritten without a question.
    console.lines.clear();
    write_file("kv1temp.tmp", "old");
    display_file_open("kv1temp.tmp", true);
    display_file_close();
    EXPECT_TRUE(console.lines.empty());
    EXPECT_EQ(read_file("kv1temp.tmp").size(), display_block_size);
}

TEST_F(DisplayFile, NamesAreCutTo15Characters) {
    console.replies = {std::string("abcdefghijklmnopqrstuvwxyz")};
    // An empty name makes the open ask for one. The cut applies to typed names as well as to names
    // passed in, as the second half shows.
    display_file_open("", true);
    display_file_close();
    EXPECT_EQ(console.lines, std::vector<std::string>{"Enter the display file name."});
    EXPECT_TRUE(std::filesystem::exists("abcdefghijklmno"));

    display_file_open("0123456789abcdefghij", true);
    display_file_close();
    EXPECT_EQ(display_file_name(), "0123456789abcde");
    EXPECT_TRUE(std::filesystem::exists("0123456789abcde"));
}

TEST_F(DisplayFile, ReadModeExchanges) {
    write_drawing("good.dat", 3);
    std::string damaged = read_file("good.dat");
    damaged[2] = 1;  // block_no 1 in block 0
    write_file("moved.dat", damaged);
    damaged = read_file("good.dat");
    damaged[5] = 1;  // modified
    write_file("dirty.dat", damaged);
    // One byte less than a block.
    write_file("short.dat", read_file("good.dat").substr(0, 845));

    // One reply for each question. The empty ones try the same name again, so none.dat and
    // dirty.dat are each reported twice; good.dat ends the exchange.
    console.replies = {std::string(""), std::string("short.dat"), std::string("moved.dat"), std::string("dirty.dat"),
                       std::string(""), std::string("good.dat")};
    display_file_open("none.dat", false);
    EXPECT_EQ(display_file_name(), "good.dat");
    EXPECT_EQ(display_file_read(3), numbered(3));
    const std::vector<std::string> expected = {
        "\"none.dat\" does not exist.", "Enter new file name or press RETURN to continue.",
        "\"none.dat\" does not exist.", "Enter new file name or press RETURN to continue.",
        "\"short.dat\" is not a display file.", "Specify a new name or press RETURN to continue.",
        "\"moved.dat\" is not a display file.", "Specify a new name or press RETURN to continue.",
        "\"dirty.dat\" is not a display file.", "Specify a new name or press RETURN to continue.",
        "\"dirty.dat\" is not a display file.", "Specify a new name or press RETURN to continue.",
    };
    EXPECT_EQ(console.lines, expected);
}

TEST_F(DisplayFile, GivingUpEndsTheExchange) {
    struct Case {
        const char* name;
        bool create;
        std::deque<std::optional<std::string>> replies;
    };
    // Must come through the third case unchanged: without an answer nothing is rewritten.
    write_file("pic.dat", "old");
    const Case cases[] = {
        {"", true, {std::nullopt}},                 // Escape at the name prompt
        {"", false, {}},                            // end of input
        {"pic.dat", true, {}},                      // existing file, no answer
        {"none.dat", false, {std::string("x"), std::nullopt}},
    };
    for (const auto& c : cases) {
        console.replies = c.replies;
        EXPECT_THROW(display_file_open(c.name, c.create), TDisplayFileError) << c.name;
        // A failed open must leave no file open, or the next case would start from its state.
        EXPECT_FALSE(display_file_is_open());
    }
    EXPECT_EQ(read_file("pic.dat"), "old");
    // A name tried for reading is not created.
    EXPECT_FALSE(std::filesystem::exists("x"));
}

TEST_F(DisplayFile, NeverThroughASymbolicLink) {
    write_file("target", "keep");
    std::filesystem::create_symlink("target", "kv1temp.tmp");
    // This name is overwritten without a question, so no prompt stands between the link and its
    // target; the open itself has to refuse.
    EXPECT_THROW(display_file_open("kv1temp.tmp", true), TDisplayFileError);
    EXPECT_EQ(read_file("target"), "keep");

    write_drawing("good.dat", 2);
    std::filesystem::create_symlink("good.dat", "link.dat");
    console.replies = {std::string("good.dat")};
    // The link leads to a proper drawing and is still reported as missing. The same drawing opens
    // under its own name.
    display_file_open("link.dat", false);
    ASSERT_EQ(console.lines.size(), 2u);
    EXPECT_EQ(console.lines[0], "\"link.dat\" does not exist.");

    // A directory is not a file to draw into.
    std::filesystem::create_directory("dir.dat");
    console.replies = {std::string("")};
    EXPECT_THROW(display_file_open("dir.dat", true), TDisplayFileError);
}

TEST_F(DisplayFile, FileThatCannotBeMadeIsAnError) {
    // A plain file in the place of a directory, so nothing can be created below it. The whole path
    // has 13 characters and isn't cut.
    write_file("plain", "x");
    console.replies = {std::string("")};
    EXPECT_THROW(display_file_open("plain/pic.dat", true), TDisplayFileError);
    EXPECT_FALSE(display_file_is_open());
}

// Damaged, truncated and random files: reading, appending and closing never leave
// the blocks.
TEST_F(DisplayFile, DamagedFilesNeverCrash) {
    // The fixed seed gives the same files on every run, so a failing round can be repeated.
    std::mt19937 rng(12);
    for (int round = 0; round < 300; ++round) {
        // From 6 bytes, so that the header bytes set below exist, to a little more than four
        // blocks.
        const std::size_t size = rng() % (4 * display_block_size + 50) + 6;
        std::string bytes(size, '\0');
        for (auto& b : bytes) b = static_cast<char>(rng());
        // Count, appending flag and records stay random, so the reading code can't rely on them.
        bytes[2] = bytes[3] = bytes[5] = 0;  // pass the recognition test
        write_file("rnd.dat", bytes);
        // No replies are queued, so a file that is refused ends in the exception and not in
        // another name.
        try {
            display_file_open("rnd.dat", false);
        } catch (const TDisplayFileError&) {  // shorter than a block: not a display file
            ASSERT_LT(size, display_block_size);
            continue;
        }
        // Uneven steps from below the first record to beyond the 240 slots of four blocks.
        for (int n = -2; n < 260; n += 1 + static_cast<int>(rng() % 7)) display_file_read(n);
        display_file_read(static_cast<int>(rng()));
        // Every other round appends, so that closing is tried both with and without a new record.
        if (round % 2 == 0) display_file_append(numbered(round));
        display_file_close();
        // Outside the try block: after closing, the file must still be recognised, or the
        // exception fails the test.
        display_file_open("rnd.dat", false);
        display_file_read(static_cast<int>(rng() % 300));
        display_file_discard();
    }
}

}  // namespace
}  // namespace kv::plot
