// Collections of items held by pointer: in insertion order, or sorted by a key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kv::tv {

class TCollection {
public:
    TCollection(int limit, int delta);
    virtual ~TCollection();  // frees every item
    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }

    // An index outside the items throws std::out_of_range.
    void* At(int index) const;
    void AtInsert(int index, void* item);
    virtual int IndexOf(void* item) const;  // -1 when absent
    virtual void Insert(void* item);        // at the end
    void DeleteAll();
    void FreeAll();
    void SetLimit(int limit);

    virtual void FreeItem(void* item);  // the plain collection does not own: nothing

protected:
    std::vector<void*> items_;

private:
    void check(int index, int limit) const;

    int limit_;
    int delta_;
};

class TSortedCollection : public TCollection {
public:
    bool Duplicates = false;

    TSortedCollection(int limit, int delta) : TCollection(limit, delta) {}

    // <0, 0, >0 as key1 sorts before, with or after key2.
    virtual int Compare(const void* key1, const void* key2) const = 0;
    virtual const void* KeyOf(const void* item) const { return item; }
    // The index of the first item whose key is not before key; true when equal.
    virtual bool Search(const void* key, int& index) const;
    int IndexOf(void* item) const override;
    // Inserts in order; an item whose key is present already is not inserted unless
    // Duplicates is set (the caller keeps it then).
    void Insert(void* item) override;
};

// Items are std::string objects, owned by the collection; ordered by character codes,
// then by length.
class TStringCollection : public TSortedCollection {
public:
    TStringCollection(int limit, int delta) : TSortedCollection(limit, delta) {}
    ~TStringCollection() override;

    int Compare(const void* key1, const void* key2) const override;
    void FreeItem(void* item) override;
};

// The object layer's registration group: collections have no stream form here, so it
// registers nothing; it is there for programs that call every group.
void RegisterObjects();

}  // namespace kv::tv
