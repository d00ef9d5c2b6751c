#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Splits a simple polygon into triangles by ear clipping. The outline may run clockwise or
// counter-clockwise, repeat a point (consecutively, or where the outline touches itself) and
// hold collinear points. A Triangulator keeps its working memory between calls, so reusing
// one allocates nothing once it has seen a polygon of the same size.
class Triangulator {
public:
    // Replaces `triangles` by three indices into `points` per triangle. The triangles cover
    // the polygon (their areas add up to its area) and all run counter-clockwise (positive
    // area with y up), whatever the outline's own winding. Fewer than three distinct points,
    // or an outline without area, give no triangles. A self-intersecting outline gives
    // triangles that follow it as far as they can but do not cover it exactly.
    // Returns the number of triangles.
    int Triangulate(const Vector2* points, size_t count, std::vector<int>& triangles);
    int Triangulate(const std::vector<Vector2>& points, std::vector<int>& triangles) {
        return Triangulate(points.data(), points.size(), triangles);
    }

    // One-off triangulation with a fresh working memory.
    static std::vector<int> Triangles(const std::vector<Vector2>& points);
    // A triangulator that keeps its working memory between calls on this thread, for outlines
    // that are triangulated again and again (every level set-up builds its ground).
    static Triangulator& Reused();

    // The area the outline encloses, positive when it runs counter-clockwise.
    static float SignedArea(const Vector2* points, size_t count);
    static float SignedArea(const std::vector<Vector2>& points) {
        return SignedArea(points.data(), points.size());
    }

private:
    struct Point {
        double x;
        double y;
        int source;  // index into the caller's points
    };
    enum class Corner : unsigned char {
        Convex,
        Flat,  // on the line through its neighbours, going on
        Reflex,
        Spike,  // on that line but turning back, or on a neighbour: encloses nothing
    };

    void Classify(int vertex);
    bool IsEar(int vertex) const;
    bool SamePlace(int a, int b) const;
    // Takes the vertex out of the ring, re-classifies its neighbours and takes out any
    // neighbour that has become a spike. Returns the live vertex before the gap.
    int Unlink(int vertex);
    void Emit(int vertex, std::vector<int>& triangles) const;
    int FindCorner(int start, Corner corner) const;
    void DropConvexFromConcave();

    std::vector<Point> points_;
    std::vector<int> prev_;
    std::vector<int> next_;
    std::vector<Corner> corners_;
    // Every vertex that was not convex at some point; the only ones that can lie inside an
    // ear of a simple polygon. Entries that have turned convex since are skipped.
    std::vector<int> concave_;
    std::vector<unsigned char> listed_;
    std::vector<int> spikes_;
    int remaining_ = 0;
    double tolerance_ = 0;  // distances below this are rounding, not shape
};

}  // namespace engine
