#include "engine/shapes/Triangulator.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Rounding in float outlines is about 1e-7 of their size; points this much closer than
// the size to a line or to each other are treated as on it.
constexpr double kRelativeTolerance = 1e-6;

double Cross(double ax, double ay, double bx, double by) {
    return ax * by - ay * bx;
}

}  // namespace

float Triangulator::SignedArea(const Vector2* points, size_t count) {
    double twice = 0;
    for (size_t i = 0, j = count ? count - 1 : 0; i < count; j = i++) {
        twice += Cross(points[j].x, points[j].y, points[i].x, points[i].y);
    }
    return static_cast<float>(twice / 2);
}

std::vector<int> Triangulator::Triangles(const std::vector<Vector2>& points) {
    std::vector<int> triangles;
    Triangulator().Triangulate(points, triangles);
    return triangles;
}

Triangulator& Triangulator::Reused() {
    thread_local Triangulator reused;
    return reused;
}

bool Triangulator::SamePlace(int a, int b) const {
    return std::fabs(points_[a].x - points_[b].x) <= tolerance_ &&
           std::fabs(points_[a].y - points_[b].y) <= tolerance_;
}

void Triangulator::Classify(int v) {
    const Point& a = points_[prev_[v]];
    const Point& b = points_[v];
    const Point& c = points_[next_[v]];
    double abx = b.x - a.x;
    double aby = b.y - a.y;
    double bcx = c.x - b.x;
    double bcy = c.y - b.y;
    double turn = Cross(abx, aby, bcx, bcy);
    // The corner is flat when b lies within the tolerance of the line through its
    // neighbours, measured against the edge lengths so short edges do not look flat.
    double limit = tolerance_ * (std::hypot(abx, aby) + std::hypot(bcx, bcy));
    Corner corner = turn > limit ? Corner::Convex : turn < -limit ? Corner::Reflex : Corner::Flat;
    if (SamePlace(v, prev_[v]) || SamePlace(v, next_[v]) ||
        (corner == Corner::Flat && abx * bcx + aby * bcy < 0)) {
        corner = Corner::Spike;
    }
    corners_[v] = corner;
    if (corner != Corner::Convex && !listed_[v]) {
        listed_[v] = 1;
        concave_.push_back(v);
    }
}

bool Triangulator::IsEar(int v) const {
    if (corners_[v] != Corner::Convex) {
        return false;
    }
    int ia = prev_[v];
    int ic = next_[v];
    const Point& a = points_[ia];
    const Point& b = points_[v];
    const Point& c = points_[ic];
    double minX = std::min({a.x, b.x, c.x});
    double maxX = std::max({a.x, b.x, c.x});
    double minY = std::min({a.y, b.y, c.y});
    double maxY = std::max({a.y, b.y, c.y});
    for (int r : concave_) {
        if (corners_[r] == Corner::Convex || next_[r] < 0 || r == ia || r == v || r == ic) {
            continue;
        }
        const Point& p = points_[r];
        if (p.x < minX || p.x > maxX || p.y < minY || p.y > maxY) {
            continue;
        }
        // A vertex where the outline touches itself at a corner of the ear does not block it.
        if (SamePlace(r, ia) || SamePlace(r, v) || SamePlace(r, ic)) {
            continue;
        }
        // Inside or on the boundary: cutting the ear would cross or touch the outline.
        if (Cross(b.x - a.x, b.y - a.y, p.x - a.x, p.y - a.y) >= 0 &&
            Cross(c.x - b.x, c.y - b.y, p.x - b.x, p.y - b.y) >= 0 &&
            Cross(a.x - c.x, a.y - c.y, p.x - c.x, p.y - c.y) >= 0) {
            return false;
        }
    }
    return true;
}

int Triangulator::Unlink(int v) {
    int live = prev_[v];
    spikes_.clear();
    spikes_.push_back(v);
    while (!spikes_.empty()) {
        int u = spikes_.back();
        spikes_.pop_back();
        // A queued spike may have been removed, or straightened out by a later removal.
        if (next_[u] < 0 || (u != v && corners_[u] != Corner::Spike)) {
            continue;
        }
        int a = prev_[u];
        int c = next_[u];
        next_[a] = c;
        prev_[c] = a;
        next_[u] = -1;
        prev_[u] = -1;
        --remaining_;
        live = a;
        Classify(a);
        Classify(c);
        // Spikes are pruned down to a last triangle, which is emitted only if it has area.
        if (remaining_ > 3) {
            if (corners_[a] == Corner::Spike) {
                spikes_.push_back(a);
            }
            if (corners_[c] == Corner::Spike) {
                spikes_.push_back(c);
            }
        }
    }
    return live;
}

void Triangulator::Emit(int v, std::vector<int>& triangles) const {
    triangles.push_back(points_[prev_[v]].source);
    triangles.push_back(points_[v].source);
    triangles.push_back(points_[next_[v]].source);
}

void Triangulator::DropConvexFromConcave() {
    std::erase_if(concave_, [this](int v) {
        bool stale = corners_[v] == Corner::Convex || next_[v] < 0;
        if (stale) {
            listed_[v] = 0;
        }
        return stale;
    });
}

int Triangulator::FindCorner(int start, Corner corner) const {
    int v = start;
    do {
        if (corners_[v] == corner) {
            return v;
        }
        v = next_[v];
    } while (v != start);
    return -1;
}

int Triangulator::Triangulate(const Vector2* input, size_t count, std::vector<int>& triangles) {
    triangles.clear();
    points_.clear();
    concave_.clear();
    if (count < 3) {
        return 0;
    }
    float minX = input[0].x;
    float maxX = input[0].x;
    float minY = input[0].y;
    float maxY = input[0].y;
    for (size_t i = 1; i < count; ++i) {
        minX = std::min(minX, input[i].x);
        maxX = std::max(maxX, input[i].x);
        minY = std::min(minY, input[i].y);
        maxY = std::max(maxY, input[i].y);
    }
    double extent = std::max(static_cast<double>(maxX) - minX, static_cast<double>(maxY) - minY);
    if (!(extent > 0)) {
        return 0;
    }
    tolerance_ = extent * kRelativeTolerance;

    points_.reserve(count);
    concave_.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        points_.push_back({input[i].x, input[i].y, static_cast<int>(i)});
    }
    int n = static_cast<int>(count);
    double twiceArea = 0;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        twiceArea += Cross(points_[j].x, points_[j].y, points_[i].x, points_[i].y);
    }
    if (std::fabs(twiceArea) <= tolerance_ * extent) {
        return 0;
    }
    // Clipping works on a counter-clockwise ring, which also makes every ear counter-clockwise.
    if (twiceArea < 0) {
        std::reverse(points_.begin(), points_.end());
    }

    prev_.resize(n);
    next_.resize(n);
    corners_.resize(n);
    listed_.assign(n, 0);
    for (int i = 0; i < n; ++i) {
        prev_[i] = i == 0 ? n - 1 : i - 1;
        next_[i] = i == n - 1 ? 0 : i + 1;
    }
    for (int i = 0; i < n; ++i) {
        Classify(i);
    }
    remaining_ = n;
    int ear = 0;
    for (int i = 0; i < n && remaining_ > 3; ++i) {
        if (next_[i] >= 0 && corners_[i] == Corner::Spike) {
            ear = Unlink(i);
        }
    }
    while (next_[ear] < 0) {
        ear = (ear + 1) % n;
    }
    triangles.reserve(static_cast<size_t>(n - 2) * 3);

    int stop = ear;
    while (remaining_ > 3) {
        if (IsEar(ear)) {
            Emit(ear, triangles);
            int before = Unlink(ear);
            if (remaining_ % 32 == 0) {
                DropConvexFromConcave();
            }
            // Continue two steps on, which spreads the ears round the outline instead of
            // fanning thin triangles out of one corner.
            ear = stop = next_[next_[before]];
            continue;
        }
        ear = next_[ear];
        if (ear != stop) {
            continue;
        }
        // A whole turn without an ear: a simple polygon only gets here through straight
        // corners on collinear points, which are dropped without a triangle. Anything else
        // is a self-intersecting outline, cut at its next convex corner.
        int flat = FindCorner(ear, Corner::Flat);
        int cut = flat >= 0 ? flat : FindCorner(ear, Corner::Convex);
        if (cut < 0) {
            break;
        }
        if (flat < 0) {
            Emit(cut, triangles);
        }
        ear = stop = next_[Unlink(cut)];
    }
    if (remaining_ == 3 && corners_[ear] == Corner::Convex) {
        Emit(ear, triangles);
    }
    return static_cast<int>(triangles.size() / 3);
}

}  // namespace engine
