// Points and rectangles of the text screen, in cells. A rectangle spans a up to but
// not including b, so its width is b.x - a.x.
#pragma once

#include <algorithm>

namespace kv::term {

struct TPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const TPoint&, const TPoint&) = default;
    friend TPoint operator+(TPoint p, TPoint q) { return {p.x + q.x, p.y + q.y}; }
    friend TPoint operator-(TPoint p, TPoint q) { return {p.x - q.x, p.y - q.y}; }
    TPoint& operator+=(TPoint p) { x += p.x; y += p.y; return *this; }
    TPoint& operator-=(TPoint p) { x -= p.x; y -= p.y; return *this; }
};

struct TRect {
    TPoint a;
    TPoint b;

    TRect() = default;
    TRect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
    TRect(TPoint p, TPoint q) : a(p), b(q) {}

    void Assign(int ax, int ay, int bx, int by) { a = {ax, ay}; b = {bx, by}; }
    void Move(int dx, int dy) { a.x += dx; a.y += dy; b.x += dx; b.y += dy; }
    void Grow(int dx, int dy) { a.x -= dx; a.y -= dy; b.x += dx; b.y += dy; }
    // Shrinks to the common part; an empty result may have b < a.
    void Intersect(const TRect& r) {
        a.x = std::max(a.x, r.a.x);
        a.y = std::max(a.y, r.a.y);
        b.x = std::min(b.x, r.b.x);
        b.y = std::min(b.y, r.b.y);
    }
    // Grows to the smallest rectangle holding both.
    void Union(const TRect& r) {
        a.x = std::min(a.x, r.a.x);
        a.y = std::min(a.y, r.a.y);
        b.x = std::max(b.x, r.b.x);
        b.y = std::max(b.y, r.b.y);
    }
    bool Contains(TPoint p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }
    bool Equals(const TRect& r) const { return a == r.a && b == r.b; }
    bool Empty() const { return a.x >= b.x || a.y >= b.y; }

    friend bool operator==(const TRect& r, const TRect& s) { return r.Equals(s); }
};

}  // namespace kv::term
