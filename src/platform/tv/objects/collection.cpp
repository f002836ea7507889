/*
 * Implements the pointer collections: a plain one in insertion order, and a sorted one that finds
 * places by binary search. All insertion ends in AtInsert, which checks the index and grows the
 * limit. The sorted collection relies on Search, which in turn relies on the items staying in
 * Compare order, so keys must not change while their items are inside and AtInsert must not be
 * called at an arbitrary place.
 */
#include "platform/tv/objects/collection.h"

#include <algorithm>
#include <stdexcept>

namespace kv::tv {

TCollection::TCollection(int limit, int delta) : limit_(std::max(limit, 0)), delta_(std::max(delta, 0)) {
    items_.reserve(static_cast<std::size_t>(limit_));
}

TCollection::~TCollection() {
    // A derived collection frees its items in its own destructor, while FreeItem is
    // still its own; what is left here is not owned.
    items_.clear();
}

void TCollection::check(int index, int limit) const {
    if (index < 0 || index >= limit) throw std::out_of_range("collection index");
}

void* TCollection::At(int index) const {
    check(index, Count());
    return items_[static_cast<std::size_t>(index)];
}

void TCollection::AtInsert(int index, void* item) {
    check(index, Count() + 1);
    if (Count() == limit_) {
        // A delta of 0 makes the limit fixed. With limit 4 and delta 2, the fifth item raises it
        // to 6.
        if (delta_ == 0) throw std::length_error("collection full");
        SetLimit(limit_ + delta_);
    }
    items_.insert(items_.begin() + index, item);
}

int TCollection::IndexOf(void* item) const {
    const auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TCollection::Insert(void* item) { AtInsert(Count(), item); }

void TCollection::DeleteAll() { items_.clear(); }

void TCollection::FreeAll() {
    std::vector<void*> items;
    // Emptied first, so the collection never holds pointers to items already freed.
    items.swap(items_);
    for (void* item : items) FreeItem(item);
}

void TCollection::SetLimit(int limit) {
    limit_ = std::max(limit, Count());
    items_.reserve(static_cast<std::size_t>(limit_));
}

void TCollection::FreeItem(void*) {}

bool TSortedCollection::Search(const void* key, int& index) const {
    int lo = 0;
    int hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = Compare(KeyOf(items_[static_cast<std::size_t>(mid)]), key);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                // Without duplicates one match settles it: lo = mid passes hi and ends the loop.
                // With them the search goes on to the left; for 20 in 10, 20, 20, 30 it ends at
                // index 1.
                if (!Duplicates) lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

int TSortedCollection::IndexOf(void* item) const {
    int i = 0;
    if (!Search(KeyOf(item), i)) return -1;
    if (Duplicates) {
        // Search gives the first item with an equal key; walk the run of equals to find this very
        // pointer.
        while (i < Count() && items_[static_cast<std::size_t>(i)] != item &&
               Compare(KeyOf(items_[static_cast<std::size_t>(i)]), KeyOf(item)) == 0)
            ++i;
    }
    return (i < Count() && items_[static_cast<std::size_t>(i)] == item) ? i : -1;
}

void TSortedCollection::Insert(void* item) {
    int i = 0;
    if (!Search(KeyOf(item), i) || Duplicates) AtInsert(i, item);
}

TStringCollection::~TStringCollection() { FreeAll(); }

int TStringCollection::Compare(const void* key1, const void* key2) const {
    return static_cast<const std::string*>(key1)->compare(*static_cast<const std::string*>(key2));
}

void TStringCollection::FreeItem(void* item) { delete static_cast<std::string*>(item); }

void RegisterObjects() {}

}  // namespace kv::tv
