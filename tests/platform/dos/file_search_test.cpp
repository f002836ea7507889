/*
 * Covers wildcard matching, splitting and expanding of paths, directory searches and the reasons
 * given for a folder that cannot be used. Searches report through the shared DosError, which has
 * to be read before the next search call replaces it. Relative names depend on the working folder
 * of the whole process, so the tests that switch to a temporary directory put the old one back at
 * their end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/dos/file_attr.h"
#include "platform/dos/file_search.h"
#include "support/lost_working_folder.h"
#include "temp_dir.h"

namespace kv::dos {
namespace {

TEST(Wildcard, MatchesIgnoringCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    // "*" may stand for nothing, so "*.PRO" takes ".PRO", while "?" needs exactly one character,
    // so "C?R.*" refuses "CR.OUT". The pattern has to cover the whole name: "notes.txt~" fails on
    // its last character.
    const Case cases[] = {
        {"*.PRO", "CAR.PRO", true},   {"*.PRO", "car.pro", true},    {"*.pro", "Car.Pro", true},
        {"*.PRO", "CAR.PROX", false}, {"*.PRO", "CARPRO", false},    {"*.PRO", ".PRO", true},
        {"*.*", "README", true},      {"*.*", "a.b.c", true},        {"*", "x.y", true},
        {"C?R.*", "CAR.OUT", true},   {"C?R.*", "CR.OUT", false},    {"*A*B*", "xxAyyBzz", true},
        {"*A*B*", "xxByyAzz", false}, {"CAR.PRO", "car.pro", true},  {"", "", true},
        {"?", "", false},             {"*.TXT", "notes.txt", true},  {"*.TXT", "notes.txt~", false},
        // As on DOS, ".*" also stands for no extension at all.
        {"~KV*.*", "~KVNOEXT", true}, {"~KV*.*", "~kv$$$$$.tmp", true}, {"~KV*.*", "~K", false},
        {"C?R.*", "CAR", true},       {"C?R.*", "CARS", false},
    };
    for (const auto& c : cases) EXPECT_EQ(wildcard_match(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(FSplit, KeepsEveryPartWhole) {
    std::string dir, name, ext;
    // The directory keeps its final slash and the extension its dot, so the three parts joined
    // give the path again.
    FSplit("/home/racer/profiles/LONGVEHICLENAME.PRO", dir, name, ext);
    EXPECT_EQ(dir, "/home/racer/profiles/");
    EXPECT_EQ(name, "LONGVEHICLENAME");
    EXPECT_EQ(ext, ".PRO");
    // Only the last dot starts the extension, and only in the last part of the path: the one in
    // "dir.d/" below is left alone.
    FSplit("car.tar.gz", dir, name, ext);
    EXPECT_EQ(dir, "");
    EXPECT_EQ(name, "car.tar");
    EXPECT_EQ(ext, ".gz");
    FSplit("dir.d/noext", dir, name, ext);
    EXPECT_EQ(dir, "dir.d/");
    EXPECT_EQ(name, "noext");
    EXPECT_EQ(ext, "");
    // The dots of ".." are the name itself and must not be split off as an extension.
    FSplit("a/..", dir, name, ext);
    EXPECT_EQ(name, "..");
    EXPECT_EQ(ext, "");
}

TEST(FExpand, ResolvesAgainstTheCurrentDirectory) {
    test::TempDir tmp;
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(tmp.path());
    // Read back from the system rather than taken from tmp, because the path it reports has
    // symbolic links resolved and may be spelled differently.
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(FExpand("CAR.PRO"), cwd + "/CAR.PRO");
    EXPECT_EQ(FExpand("./sub/../CAR.PRO"), cwd + "/CAR.PRO");
    // A final slash survives the expansion, and an empty name gives the folder itself with one.
    EXPECT_EQ(FExpand("sub/"), cwd + "/sub/");
    EXPECT_EQ(FExpand(""), cwd + "/");
    // There is nothing above the root, so the surplus ".." is dropped.
    EXPECT_EQ(FExpand("/a/b/../../.."), "/");
    EXPECT_EQ(FExpand("/a//b/./c.pro"), "/a/b/c.pro");
    std::filesystem::current_path(old);
}

// Collects the names in the order the search returns them, directories marked with a final slash.
// Any code but dosOk ends the loop, so a missing directory gives an empty list just as a pattern
// without matches does.
std::vector<std::string> names(const std::string& pattern, std::uint8_t attr) {
    std::vector<std::string> out;
    TSearchRec rec;
    FindFirst(pattern, attr, rec);
    while (DosError == dosOk) {
        out.push_back(rec.name + ((rec.attr & faDirectory) ? "/" : ""));
        FindNext(rec);
    }
    return out;
}

TEST(FindFirst, ListsMatchingEntriesByAttribute) {
    test::TempDir tmp;
    const std::string d = tmp.path().string() + "/";
    test::write_file(d + "CAR.PRO", std::string(2048, '\0'));
    test::write_file(d + "truck.pro", "x");
    test::write_file(d + "notes.txt", "abc");
    test::write_file(d + ".hidden.pro", "");
    std::filesystem::create_directory(d + "SUB.PRO");
    std::filesystem::create_directory(d + "other");

    // The expected order goes by character code, so capitals come before small letters whatever
    // order the file system lists them in.
    EXPECT_EQ(names(d + "*.PRO", faArchive), (std::vector<std::string>{"CAR.PRO", "truck.pro"}));
    EXPECT_EQ(names(d + "*.pro", faArchive | faDirectory), (std::vector<std::string>{"CAR.PRO", "SUB.PRO/", "truck.pro"}));
    // faDirectory adds directories to the plain files instead of selecting them alone. The hidden
    // file appears only with faAnyFile, below.
    EXPECT_EQ(names(d + "*.*", faDirectory), (std::vector<std::string>{"CAR.PRO", "SUB.PRO/", "notes.txt", "other/", "truck.pro"}));
    EXPECT_EQ(names(d + "*.pro", faAnyFile),
              (std::vector<std::string>{".hidden.pro", "CAR.PRO", "SUB.PRO/", "truck.pro"}));

    TSearchRec rec;
    // A pattern without wildcards also ignores case, and rec.name gets the spelling on disk, not
    // the one asked for.
    FindFirst(d + "car.pro", faArchive, rec);
    ASSERT_EQ(DosError, dosOk);
    EXPECT_EQ(rec.name, "CAR.PRO");
    EXPECT_EQ(rec.size, 2048);
    EXPECT_EQ(rec.attr & faDirectory, 0);
    FindNext(rec);
    EXPECT_EQ(DosError, dosNoMoreFiles);

    FindFirst(d + "*.OUT", faAnyFile, rec);
    // A first search without a match has its own code; dosNoMoreFiles, above, is for a search that
    // had found something.
    EXPECT_EQ(DosError, dosFileNotFound);
    FindFirst(d + "missing/*.*", faAnyFile, rec);
    EXPECT_EQ(DosError, dosPathNotFound);
}

TEST(FindFirst, ARelativePatternSearchesTheCurrentDirectory) {
    test::TempDir tmp;
    test::write_file(tmp.file("A.PRO"), "");
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(tmp.path());
    EXPECT_EQ(names("*.pro", faArchive), std::vector<std::string>{"A.PRO"});
    std::filesystem::current_path(old);
    EXPECT_TRUE(directory_exists(tmp.path().string()));
    EXPECT_FALSE(directory_exists(tmp.file("A.PRO")));
}

// A working folder deleted from another shell: a relative name is not expanded into
// another folder (it used to come out as "/X.PRO"), and the reason is at hand.
TEST(FExpand, ARelativeNameInADeletedWorkingFolderStaysRelative) {
    test::TLostWorkingFolder lost;
    // Everything below relies on the working folder being gone, so the test stops here if that
    // could not be arranged.
    ASSERT_TRUE(lost.ok());
    EXPECT_EQ(FExpand("X.PRO"), "X.PRO");
    EXPECT_EQ(FExpand(""), "");
    EXPECT_EQ(FExpand("/a/../b/X.PRO"), "/b/X.PRO");  // absolute names still work
    EXPECT_FALSE(working_folder());
    EXPECT_EQ(working_folder_problem(), "The working folder no longer exists.");
    // Names that lead into the lost folder count, whether relative or by its old absolute path,
    // with or without the final slash.
    EXPECT_TRUE(in_lost_working_folder(""));
    EXPECT_TRUE(in_lost_working_folder("sub/"));
    EXPECT_TRUE(in_lost_working_folder(lost.path()));
    EXPECT_TRUE(in_lost_working_folder(lost.path() + "/"));
    EXPECT_FALSE(in_lost_working_folder("/tmp/"));
    EXPECT_EQ(directory_problem(""), "The working folder no longer exists.");
    EXPECT_EQ(directory_problem(lost.path() + "/"), "The working folder no longer exists.");
    EXPECT_EQ(directory_problem("/"), "");
    EXPECT_FALSE(file_exists("X.PRO"));
    TSearchRec rec;
    FindFirst("*.*", faAnyFile, rec);
    EXPECT_NE(DosError, dosOk);
}

TEST(DirectoryProblem, TheSystemsReasonForAnotherFolder) {
    test::TempDir tmp;
    EXPECT_EQ(directory_problem(tmp.path().string() + "/"), "");
    EXPECT_EQ(directory_problem(tmp.file("missing") + "/"), "No such file or directory");
    // With a working folder that exists there is no problem to report, and the empty name, which
    // counted as lost in the test above, no longer does.
    EXPECT_EQ(working_folder_problem(), "");
    EXPECT_FALSE(in_lost_working_folder(""));
}

}  // namespace
}  // namespace kv::dos
