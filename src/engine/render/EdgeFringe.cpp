#include "engine/render/EdgeFringe.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/Capacity.h"

namespace engine {

namespace {

// Triangles with less area than this (in squared units) are slivers with no outline of their
// own.
constexpr float kDegenerateArea = 1e-12f;
// A corner sharper than this (the cosine of half its outside angle) is cut off at twice the
// width instead of reaching out into a spike.
constexpr float kMiterCosineLimit = 0.5f;

bool Before(Vector2 a, Vector2 b) {
    return std::tie(a.x, a.y) < std::tie(b.x, b.y);
}

Vector2 Normalized(Vector2 v) {
    float length = v.Length();
    return length > 0 ? v / length : Vector2{};
}

// Moves the runs `begin`..`begin + count` of `slots` (taken in `order`) down to the front of
// `items`, one after another, and leaves each run exactly its own length of room.
template <class T, class Slot, class Begin, class Count, class Room>
void PackRuns(std::vector<T>& items, std::vector<Slot>& slots, std::vector<uint32_t>& order,
              Begin begin, Count count, Room room) {
    std::sort(order.begin(), order.end(),
              [&](uint32_t l, uint32_t r) { return slots[l].*begin < slots[r].*begin; });
    size_t end = 0;
    for (uint32_t i : order) {
        Slot& s = slots[i];
        auto from = items.begin() + static_cast<std::ptrdiff_t>(s.*begin);
        std::copy(from, from + static_cast<std::ptrdiff_t>(s.*count),
                  items.begin() + static_cast<std::ptrdiff_t>(end));
        s.*begin = end;
        s.*room = s.*count;
        end += s.*count;
    }
    items.resize(end);
}

}  // namespace

uint32_t EdgeFringe::Add() {
    slots_.emplace_back();
    ReserveGrowing(order_, slots_.size());
    return static_cast<uint32_t>(slots_.size() - 1);
}

void EdgeFringe::Analyse(uint32_t outline, const Vertex* vertices, const int* indices,
                         size_t indexCount, bool changing) {
    edges_.clear();
    found_.clear();
    ends_.clear();
    foundJoins_.clear();
    // Room for the most the triangles can give (every edge an outline edge, or every edge
    // shared), at least doubling: these are scratch, shared by every outline, so they grow
    // only with the largest mesh yet.
    ReserveGrowing(edges_, indexCount);
    ReserveGrowing(found_, indexCount);
    ReserveGrowing(ends_, 2 * indexCount);
    ReserveGrowing(foundJoins_, 2 * indexCount);
    for (size_t t = 0; t + 2 < indexCount; t += 3) {
        const int corner[3] = {indices[t], indices[t + 1], indices[t + 2]};
        Vector2 p0 = vertices[corner[0]].position;
        Vector2 p1 = vertices[corner[1]].position;
        Vector2 p2 = vertices[corner[2]].position;
        if (std::fabs(Vector2::Cross(p1 - p0, p2 - p0)) < kDegenerateArea) {
            continue;
        }
        for (int i = 0; i < 3; ++i) {
            int a = corner[i];
            int b = corner[(i + 1) % 3];
            Vector2 pa = vertices[a].position;
            Vector2 pb = vertices[b].position;
            bool ordered = Before(pa, pb);
            edges_.push_back({ordered ? pa : pb, ordered ? pb : pa, a, b, corner[(i + 2) % 3]});
        }
    }
    auto key = [](const Edge& e) { return std::tie(e.lo.x, e.lo.y, e.hi.x, e.hi.y); };
    std::sort(edges_.begin(), edges_.end(),
              [&key](const Edge& l, const Edge& r) { return key(l) < key(r); });

    // A pair of the same vertex always holds, so only pairs of two vertices are kept.
    auto join = [this](int a, int b) {
        if (a != b) {
            foundJoins_.emplace_back(a, b);
        }
    };
    auto loEnd = [&vertices](const Edge& e) { return vertices[e.a].position == e.lo ? e.a : e.b; };
    auto hiEnd = [&vertices](const Edge& e) { return vertices[e.a].position == e.lo ? e.b : e.a; };
    for (size_t i = 0; i < edges_.size();) {
        size_t run = i + 1;
        while (run < edges_.size() && key(edges_[run]) == key(edges_[i])) {
            join(loEnd(edges_[i]), loEnd(edges_[run]));
            join(hiEnd(edges_[i]), hiEnd(edges_[run]));
            ++run;
        }
        if (run == i + 1) {
            const Edge& e = edges_[i];
            auto slot = static_cast<uint32_t>(2 * found_.size());
            found_.push_back({e.a, e.b, e.opposite, 0, 0});
            ends_.push_back({vertices[e.a].position, e.a, slot});
            ends_.push_back({vertices[e.b].position, e.b, slot + 1});
        }
        i = run;
    }

    std::sort(ends_.begin(), ends_.end(), [](const CornerEnd& l, const CornerEnd& r) {
        return Before(l.position, r.position);
    });
    uint32_t corners = 0;
    for (size_t i = 0; i < ends_.size(); ++corners) {
        size_t run = i;
        for (; run < ends_.size() && ends_[run].position == ends_[i].position; ++run) {
            OutlineEdge& edge = found_[ends_[run].slot / 2];
            (ends_[run].slot % 2 == 0 ? edge.cornerA : edge.cornerB) = corners;
            join(ends_[i].vertex, ends_[run].vertex);
        }
        i = run;
    }
    // Placing needs room for every corner of the largest outline; the scratch keeps its size,
    // so placing a smaller outline does not construct corners anew.
    ReserveGrowing(corners_, corners);
    if (corners_.size() < corners) {
        corners_.resize(corners);
    }
    slots_[outline].corners = corners;
    Keep(outline, indexCount, changing);
}

void EdgeFringe::Keep(uint32_t outline, size_t indexCount, bool changing) {
    Slot& s = slots_[outline];
    const size_t edges = found_.size();
    const size_t joins = foundJoins_.size();
    if (edges > s.outlineRoom || joins > s.joinRoom) {
        const size_t headroom = changing ? 2 : 1;
        s.outlineRoom = 0;
        s.joinRoom = 0;
        s.outlineCount = 0;
        s.joinCount = 0;
        const size_t wantEdges = outline_.size() + headroom * edges;
        const size_t wantJoins = joins_.size() + headroom * joins;
        if (wantEdges > outline_.capacity() || wantJoins > joins_.capacity()) {
            Pack();
            // Both grow together, joins as many as edges: a mesh's joins are few, but how
            // many varies most from mesh to mesh.
            ReserveGrowing(outline_, outline_.size() + headroom * edges);
            ReserveGrowing(joins_, std::max(joins_.size() + headroom * joins, outline_.capacity()));
        }
        s.outlineBegin = outline_.size();
        s.outlineRoom = headroom * edges;
        s.joinBegin = joins_.size();
        s.joinRoom = headroom * joins;
        outline_.resize(outline_.size() + s.outlineRoom);
        joins_.resize(joins_.size() + s.joinRoom);
        s.indexRoom = headroom * indexCount;
    }
    s.indexRoom = std::max(s.indexRoom, indexCount);
    s.outlineCount = edges;
    s.joinCount = joins;
    std::copy(found_.begin(), found_.end(),
              outline_.begin() + static_cast<std::ptrdiff_t>(s.outlineBegin));
    std::copy(foundJoins_.begin(), foundJoins_.end(),
              joins_.begin() + static_cast<std::ptrdiff_t>(s.joinBegin));
}

void EdgeFringe::MakeRoom() {
    Pack();
    ReserveGrowing(outline_, 2 * outline_.size());
    ReserveGrowing(joins_, std::max(2 * joins_.size(), outline_.capacity()));
    ReserveGrowing(slots_, 2 * slots_.size());
    ReserveGrowing(order_, slots_.capacity());
}

void EdgeFringe::Pack() {
    order_.clear();
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        order_.push_back(i);
    }
    PackRuns(outline_, slots_, order_, &Slot::outlineBegin, &Slot::outlineCount,
             &Slot::outlineRoom);
    PackRuns(joins_, slots_, order_, &Slot::joinBegin, &Slot::joinCount, &Slot::joinRoom);
}

size_t EdgeFringe::bytes() const {
    auto of = [](const auto& v) { return v.capacity() * sizeof(v[0]); };
    return of(outline_) + of(joins_) + of(slots_) + of(order_) + of(edges_) + of(ends_) +
           of(found_) + of(foundJoins_) + of(corners_);
}

bool EdgeFringe::Holds(uint32_t outline, const Vertex* vertices) const {
    const Slot& s = slots_[outline];
    auto first = joins_.begin() + static_cast<std::ptrdiff_t>(s.joinBegin);
    return std::all_of(first, first + static_cast<std::ptrdiff_t>(s.joinCount),
                       [vertices](const std::pair<int, int>& j) {
                           return vertices[j.first].position == vertices[j.second].position;
                       });
}

void EdgeFringe::Emit(uint32_t outline, const Vertex* vertices, float width, const Rect& visible,
                      std::vector<Vertex>& out, std::vector<int>& outIndices) {
    size_t shown = Place(outline, vertices, width, visible);
    out.resize(4 * shown);
    outIndices.resize(6 * shown);
    Write(outline, vertices, out.data(), outIndices.data());
}

size_t EdgeFringe::Place(uint32_t outline, const Vertex* vertices, float width,
                         const Rect& visible) {
    const Slot& s = slots_[outline];
    Corner* const corners = corners_.data();
    Corner* const cornersEnd = corners + s.corners;
    std::fill(corners, cornersEnd, Corner{});
    const float margin = 2 * width;
    const float left = visible.x - margin;
    const float right = visible.xMax() + margin;
    const float bottom = visible.y - margin;
    const float top = visible.yMax() + margin;
    size_t shown = 0;
    OutlineEdge* const first = outline_.data() + s.outlineBegin;
    OutlineEdge* const end = first + s.outlineCount;
    for (OutlineEdge* e = first; e != end; ++e) {
        const Vector2 pa = vertices[e->a].position;
        const Vector2 pb = vertices[e->b].position;
        e->shown = std::max(pa.x, pb.x) >= left && std::min(pa.x, pb.x) <= right &&
                   std::max(pa.y, pb.y) >= bottom && std::min(pa.y, pb.y) <= top;
        if (!e->shown) {
            continue;
        }
        ++shown;
        const Vector2 d = pb - pa;
        Vector2 normal = Normalized({d.y, -d.x});
        if (Vector2::Dot(normal, vertices[e->opposite].position - pa) > 0) {
            normal = -normal;
        }
        auto meet = [normal](Corner& c) {
            c.sum += normal;
            if (!c.seen) {
                c.first = normal;
                c.seen = true;
            }
        };
        meet(corners[e->cornerA]);
        meet(corners[e->cornerB]);
    }
    // Each corner once, though two edges meet at it.
    for (Corner* c = corners; c != cornersEnd; ++c) {
        if (!c->seen) {
            continue;
        }
        Vector2 miter = Normalized(c->sum);
        // Edges folding back onto each other have no mitre: go straight out from one.
        if (miter == Vector2{}) {
            miter = c->first;
        }
        c->offset = miter * (width / std::max(Vector2::Dot(miter, c->first), kMiterCosineLimit));
    }
    return shown;
}

void EdgeFringe::Write(uint32_t outline, const Vertex* vertices, Vertex* out,
                       int* outIndices) const {
    const Slot& s = slots_[outline];
    // Locals, so the writes below need not be followed by reading these again.
    const Corner* const corners = corners_.data();
    const OutlineEdge* const end = outline_.data() + s.outlineBegin + s.outlineCount;
    int base = 0;
    for (const OutlineEdge* e = outline_.data() + s.outlineBegin; e != end; ++e) {
        if (!e->shown) {
            continue;
        }
        const Vertex& a = vertices[e->a];
        const Vertex& b = vertices[e->b];
        out[0] = a;
        out[1] = b;
        out[2] = b;
        out[3] = a;
        out[2].position = b.position + corners[e->cornerB].offset;
        out[3].position = a.position + corners[e->cornerA].offset;
        out[2].color.a = 0;
        out[3].color.a = 0;
        out += 4;
        outIndices[0] = base;
        outIndices[1] = base + 1;
        outIndices[2] = base + 2;
        outIndices[3] = base;
        outIndices[4] = base + 2;
        outIndices[5] = base + 3;
        outIndices += 6;
        base += 4;
    }
}

}  // namespace engine
