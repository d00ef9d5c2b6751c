// Our ear-clipping triangulator against GLU's tessellator on the same simple polygons of 10,
// 100 and 1,000 vertices. Each benchmark reports the time per polygon; after the run a table
// gives our time divided by GLU's (below 1 means ours is faster).
#include <GL/glu.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/shapes/Triangulator.h"

namespace {

using engine::Vector2;

const int kSizes[] = {10, 100, 1000};

// A regular star: every other vertex is reflex, the hard case for ear clipping.
std::vector<Vector2> Star(int vertices) {
    std::vector<Vector2> outline;
    for (int i = 0; i < vertices; ++i) {
        float angle = 2 * engine::kPi * i / vertices;
        float r = i % 2 == 0 ? 10.0f : 6.0f;
        outline.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return outline;
}

// A random simple polygon: random radii at sorted random angles round the origin.
std::vector<Vector2> RandomSimple(int vertices) {
    engine::Random random(static_cast<uint64_t>(vertices));
    std::vector<float> angles;
    for (int i = 0; i < vertices; ++i) {
        angles.push_back(random.Range(0.0f, 2 * engine::kPi));
    }
    std::sort(angles.begin(), angles.end());
    std::vector<Vector2> outline;
    for (float a : angles) {
        float r = random.Range(2.0f, 10.0f);
        outline.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return outline;
}

// A level's ground: a surface of steps, drops and rises from left to right, closed down to a
// flat bottom, as the level set-up builds it.
std::vector<Vector2> Ground(int vertices) {
    engine::Random random(static_cast<uint64_t>(vertices));
    std::vector<Vector2> outline;
    float x = 0;
    float y = 0;
    for (int i = 0; i + 2 < vertices; ++i) {
        outline.push_back({x, y});
        if (i % 2 == 0) {
            x += random.Range(0.5f, 4.0f);  // a flat or sloping stretch
        } else {
            y = random.Range(-3.0f, 3.0f);  // a ledge
        }
    }
    outline.push_back({x, -24});
    outline.push_back({0, -24});
    return outline;
}

std::vector<Vector2> MakePolygon(const std::string& kind, int vertices) {
    return kind == "star"     ? Star(vertices)
           : kind == "ground" ? Ground(vertices)
                              : RandomSimple(vertices);
}

void EarClipping(benchmark::State& state, const std::string& kind, int vertices) {
    std::vector<Vector2> outline = MakePolygon(kind, vertices);
    engine::Triangulator triangulator;
    std::vector<int> triangles;
    for (auto _ : state) {
        triangulator.Triangulate(outline, triangles);
        benchmark::DoNotOptimize(triangles.data());
    }
    state.counters["triangles"] = static_cast<double>(triangles.size() / 3);
    state.SetItemsProcessed(state.iterations());
}

// GLU hands triangles back one vertex at a time through callbacks; with an edge-flag callback
// set it gives plain triangles, never fans or strips.
struct GluOutput {
    std::vector<int> indices;
};

void GLAPIENTRY OnBegin(GLenum, void*) {}
void GLAPIENTRY OnVertex(void* vertex, void* output) {
    static_cast<GluOutput*>(output)->indices.push_back(
        static_cast<int>(reinterpret_cast<intptr_t>(vertex)));
}
void GLAPIENTRY OnEdgeFlag(GLboolean, void*) {}
void GLAPIENTRY OnCombine(GLdouble[3], void* [4], GLfloat[4], void** out, void*) {
    *out = nullptr;
}

void Glu(benchmark::State& state, const std::string& kind, int vertices) {
    std::vector<Vector2> outline = MakePolygon(kind, vertices);
    // Converted once, outside the timing: GLU's best case.
    std::vector<GLdouble> coords;
    for (Vector2 p : outline) {
        coords.insert(coords.end(), {p.x, p.y, 0.0});
    }
    GLUtesselator* tess = gluNewTess();
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(&OnBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&OnVertex));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<_GLUfuncptr>(&OnEdgeFlag));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&OnCombine));
    gluTessNormal(tess, 0, 0, 1);
    GluOutput output;
    output.indices.reserve(outline.size() * 3);
    for (auto _ : state) {
        output.indices.clear();
        gluTessBeginPolygon(tess, &output);
        gluTessBeginContour(tess);
        for (size_t i = 0; i < outline.size(); ++i) {
            gluTessVertex(tess, &coords[i * 3], reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        }
        gluTessEndContour(tess);
        gluTessEndPolygon(tess);
        benchmark::DoNotOptimize(output.indices.data());
    }
    gluDeleteTess(tess);
    state.counters["triangles"] = static_cast<double>(output.indices.size() / 3);
    state.SetItemsProcessed(state.iterations());
}

// Keeps each run's time per polygon so the ratios can be printed once everything has run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const {
        std::printf("\n%-8s %8s %14s %14s %16s\n", "polygon", "vertices", "ear clip (us)",
                    "GLU (us)", "ear clip / GLU");
        for (const char* kind : {"star", "random", "ground"}) {
            for (int n : kSizes) {
                std::string suffix = std::string(kind) + "/" + std::to_string(n);
                auto ours = times_.find("EarClipping/" + suffix);
                auto theirs = times_.find("Glu/" + suffix);
                if (ours == times_.end() || theirs == times_.end()) {
                    continue;
                }
                std::printf("%-8s %8d %14.2f %14.2f %16.2f\n", kind, n, ours->second,
                            theirs->second, ours->second / theirs->second);
            }
        }
    }

private:
    std::map<std::string, double> times_;  // microseconds per polygon
};

}  // namespace

int main(int argc, char** argv) {
    for (const char* kind : {"star", "random", "ground"}) {
        for (int n : kSizes) {
            std::string suffix = std::string(kind) + "/" + std::to_string(n);
            benchmark::RegisterBenchmark(("EarClipping/" + suffix).c_str(), EarClipping,
                                         std::string(kind), n)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("Glu/" + suffix).c_str(), Glu, std::string(kind), n)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
