/*
 * Checks the order, duplicate handling, search and growth limit of the pointer collections. The
 * string collection sorts on insertion and takes over the strings it accepts, while the last test
 * derives a list that sorts foreign records by a key and leaves them alone at its end.
 */
#include "platform/tv/objects/collection.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kv::tv {
namespace {

std::vector<std::string> texts(const TCollection& c) {
    std::vector<std::string> out;
    for (int i = 0; i < c.Count(); ++i) out.push_back(*static_cast<std::string*>(c.At(i)));
    return out;
}

TEST(StringCollection, SortedByCodesThenLength) {
    TStringCollection c(10, 10);
    // "AB" comes before "ABC" because a prefix is smaller, and \x80 comes after "a", which holds
    // only if characters compare as unsigned bytes.
    for (const char* s : {"B", "ABC", "a", "AB", "Z", "\x80"}) c.Insert(new std::string(s));
    EXPECT_EQ(texts(c), (std::vector<std::string>{"AB", "ABC", "B", "Z", "a", "\x80"}));
}

TEST(StringCollection, NoDuplicatesUnlessAsked) {
    TStringCollection c(2, 2);
    c.Insert(new std::string("x"));
    auto* twin = new std::string("x");
    c.Insert(twin);
    EXPECT_EQ(c.Count(), 1);
    EXPECT_EQ(c.IndexOf(twin), -1);
    delete twin;  // not inserted: still the caller's
    c.Duplicates = true;
    c.Insert(new std::string("x"));
    EXPECT_EQ(c.Count(), 2);
}

TEST(StringCollection, SearchAndIndex) {
    TStringCollection c(4, 0);
    for (const char* s : {"c", "a", "b"}) c.Insert(new std::string(s));
    int i = -1;
    const std::string b = "b", bb = "bb";
    EXPECT_TRUE(c.Search(&b, i));
    EXPECT_EQ(i, 1);
    // A failed search still sets the index to where the key would go: "bb" belongs after "b" at 1,
    // hence 2.
    EXPECT_FALSE(c.Search(&bb, i));
    EXPECT_EQ(i, 2);
    EXPECT_EQ(c.IndexOf(c.At(2)), 2);
    EXPECT_THROW(c.At(3), std::out_of_range);
}

TEST(Collection, FullWithoutGrowth) {
    // Room for one item and a growth step of 0, so the second insertion cannot enlarge it.
    TCollection c(1, 0);
    int a = 1, b = 2;
    c.Insert(&a);
    EXPECT_THROW(c.Insert(&b), std::length_error);
}

// Constant records that begin with their name, sorted by it and never owned.
struct Preset {
    std::string name;
    int value;
};

struct PresetList : TStringCollection {
    PresetList() : TStringCollection(10, 10) {}
    // The list must be emptied before the base destructor runs, because the records are static and
    // must not be freed as strings.
    ~PresetList() override { DeleteAll(); }
    // The inherited comparison works on std::string keys, so the key is the address of the name,
    // not of the record.
    const void* KeyOf(const void* item) const override { return &static_cast<const Preset*>(item)->name; }
};

TEST(StringCollection, RecordsByKey) {
    static Preset presets[] = {{"TH400", 1}, {"200-4R", 2}, {"Powerglide", 3}};
    PresetList list;
    for (auto& p : presets) list.Insert(&p);
    // By name the order is "200-4R", "Powerglide", "TH400", which gives the values 2, 3, 1.
    EXPECT_EQ(static_cast<Preset*>(list.At(0))->value, 2);
    EXPECT_EQ(static_cast<Preset*>(list.At(1))->value, 3);
    EXPECT_EQ(list.IndexOf(&presets[0]), 2);
}

}  // namespace
}  // namespace kv::tv
