#include "platform/dos/disk_names.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/file_attr.h"
#include "platform/dos/file_search.h"
#include "platform/dos/file_write.h"
#include "platform/dos/rename.h"
#include "temp_dir.h"

namespace kv::dos {
namespace {

// Every character of the code page (but "/", which separates, and 0) goes to the disk
// as the UTF-8 of its glyph and comes back as itself.
TEST(DiskNames, EveryCharacterOfTheCodePageRoundTrips) {
    for (int c = 1; c < 256; ++c) {
        if (c == '/') continue;
        const std::string name = std::string("x") + static_cast<char>(c) + ".PRO";
        const std::string disk = disk_name(name);
        EXPECT_EQ(shown_name(disk), name) << c;
        EXPECT_EQ(disk_name(shown_name(disk)), disk) << c;
        if (c >= 0x80) {
            EXPECT_GT(disk.size(), name.size()) << c;  // not the byte itself
        }
    }
}

TEST(DiskNames, NamesWithGlyphs) {
    const struct {
        const char* shown;  // code page 437
        const char* disk;   // UTF-8
    } cases[] = {
        {"\x9A" "ber.PRO", "Über.PRO"},
        {"\x99l", "Öl"},
        {"/home/J\x81rgen/Caf\x82/CAR.PRO", "/home/Jürgen/Café/CAR.PRO"},
        {"\xE1\xE6\xEA\xFF.PRO", "ßµΩ\u00A0.PRO"},
        {"\x01\x7F", "☺⌂"},
        {"CAR.PRO", "CAR.PRO"},
        {"", ""},
        {"/", "/"},
        {"rel/a b/", "rel/a b/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(disk_name(c.shown), c.disk) << c.shown;
        EXPECT_EQ(shown_name(c.disk), c.shown) << c.disk;
    }
}

// A character without a glyph, a look-alike of one, a control character and each byte
// that is not UTF-8 are shown as "?"; the name they stand for is remembered.
TEST(DiskNames, NamesWithoutGlyphsAndInvalidUtf8) {
    const std::string dir = "/nowhere-" + std::to_string(::getpid()) + "/";
    const std::vector<std::string> on_disk = {
        "Jørgen.PRO",          // ø has no glyph
        "€uro",                // nor has €
        "\u2126hm",            // the ohm sign looks like omega (0xEA) but is another name
        "tab\tname",           // a control character
        "\x99l.PRO",           // Öl as the DOS program wrote it: not UTF-8
        "ok\xC3.PRO",          // a sequence cut short
        "\xC0\xAF" "x",        // an overlong "/"
        "\xED\xA0\x80" "s",    // a surrogate
        "\xF4\x90\x80\x80",    // beyond U+10FFFF
        "Über.PRO",
    };
    const std::vector<std::string> expected = {
        "J?rgen.PRO", "?uro", "?hm", "tab?name", "?l.PRO", "ok?.PRO", "??x", "???s", "????", "\x9A" "ber.PRO",
    };
    EXPECT_EQ(shown_entries(dir, on_disk), expected);
    for (std::size_t i = 0; i < on_disk.size(); ++i) EXPECT_EQ(disk_name(dir + expected[i]), dir + on_disk[i]) << i;
    // Elsewhere the shown names stand for nothing but themselves.
    EXPECT_EQ(disk_name("/other/J?rgen.PRO"), "/other/J?rgen.PRO");
    // A new listing of the folder forgets what is gone.
    shown_entries(dir, {"Über.PRO"});
    EXPECT_EQ(disk_name(dir + "J?rgen.PRO"), dir + "J?rgen.PRO");
}

// A shown name that stands for two names of one folder opens neither: an exact name
// with "?" is itself, and two names without glyphs are nothing on disk.
TEST(DiskNames, AnAmbiguousShownNameStandsForNoOtherFile) {
    const std::string dir = "/ambiguous-" + std::to_string(::getpid()) + "/";
    const std::vector<std::string> shown = shown_entries(dir, {"a€.PRO", "a™.PRO", "b?.PRO", "b€.PRO", "c€.PRO"});
    EXPECT_EQ(shown, (std::vector<std::string>{"a?.PRO", "a?.PRO", "b?.PRO", "b?.PRO", "c?.PRO"}));
    EXPECT_EQ(disk_name(dir + "a?.PRO"), dir + "a?.PRO");
    EXPECT_EQ(disk_name(dir + "b?.PRO"), dir + "b?.PRO");
    EXPECT_EQ(disk_name(dir + "c?.PRO"), dir + "c€.PRO");
}

// Folders on the way: a working folder without glyphs comes back as it is on disk.
TEST(DiskNames, FoldersOnTheWay) {
    const std::string shown = shown_name("/srv/Ørsted/€/CAR.PRO");
    EXPECT_EQ(shown, "/srv/?rsted/?/CAR.PRO");
    EXPECT_EQ(disk_name(shown), "/srv/Ørsted/€/CAR.PRO");
    EXPECT_EQ(disk_name("/srv/?rsted/?/"), "/srv/Ørsted/€/");
}

// The services find, open, test, write, rename and delete files by the names as shown.
TEST(DiskNames, TheFileServicesUseTheNamesOnDisk) {
    test::TempDir tmp;
    const std::string d = std::filesystem::canonical(tmp.path()).string() + "/";
    test::write_file(d + "Über.PRO", "U");
    test::write_file(d + "Jørgen.PRO", "J");
    test::write_file(d + "\x99l.PRO", "O");
    std::filesystem::create_directory(d + "Dø");
    test::write_file(d + "Dø/inner.pro", "I");

    std::vector<std::string> names;
    TSearchRec rec;
    FindFirst(d + "*.PRO", faArchive | faDirectory, rec);
    for (; DosError == dosOk; FindNext(rec)) names.push_back(rec.name);
    EXPECT_EQ(names, (std::vector<std::string>{"?l.PRO", "J?rgen.PRO", "\x9A" "ber.PRO"}));
    FindFirst(d + "D*", faDirectory, rec);
    ASSERT_EQ(DosError, dosOk);
    EXPECT_EQ(rec.name, "D?");
    // A pattern's "?" is one character of the code page, whatever its length in UTF-8.
    FindFirst(d + "?ber.PRO", faArchive, rec);
    ASSERT_EQ(DosError, dosOk);
    EXPECT_EQ(rec.name, "\x9A" "ber.PRO");
    EXPECT_EQ(rec.disk_name, "Über.PRO");
    EXPECT_EQ(rec.size, 1);
    FindFirst(d + "D?/*.pro", faArchive, rec);
    ASSERT_EQ(DosError, dosOk);
    EXPECT_EQ(rec.name, "inner.pro");
    EXPECT_TRUE(directory_exists(d + "D?"));

    auto content = [](const std::string& name) {
        const int fd = open_file(name, O_RDONLY | O_CLOEXEC);
        if (fd < 0) return std::string("(none)");
        char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        ::close(fd);
        return n == 1 ? std::string(1, c) : std::string();
    };
    EXPECT_EQ(content(d + "\x9A" "ber.PRO"), "U");
    EXPECT_EQ(content(d + "J?rgen.PRO"), "J");
    EXPECT_EQ(content(d + "?l.PRO"), "O");
    EXPECT_TRUE(file_exists(d + "?l.PRO"));
    EXPECT_TRUE(file_exists(d + "\x9A" "ber.PRO"));
    EXPECT_FALSE(file_exists(d + "\x9A" "BER.PRO"));

    // Öl typed: a file whose name is UTF-8.
    ASSERT_EQ(write_file_atomically(d + "\x99l.PRO", "new"), 0);
    EXPECT_EQ(test::read_file(d + "Öl.PRO"), "new");
    EXPECT_EQ(test::read_file(d + "\x99l.PRO"), "O");  // the other one is left alone
    EXPECT_EQ(rename_file(d + "\x99l.PRO", d + "\x9A" "l.PRO"), dosOk);
    EXPECT_TRUE(std::filesystem::exists(d + "Ül.PRO"));
    struct stat st {};
    EXPECT_EQ(stat_file(d + "\x9A" "l.PRO", st), 0);
    EXPECT_EQ(st.st_size, 3);
}

}  // namespace
}  // namespace kv::dos
