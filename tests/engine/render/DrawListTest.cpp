/*
 * Checks three things about the draw list and its sorting layers: the order in which items come
 * out, how their geometry is packed into shared vertex and index arrays, and how layer names, ids
 * and ranks relate. The ordering tests describe items by their keys, pass them through one helper
 * and compare the insertion numbers that come back. Sort has to run before order() is read, and it
 * takes the layers because an item stores only a layer id, while its place depends on that layer's
 * rank.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/SortingLayers.h"

using namespace engine;

namespace {

// The layer is given by name, so the cases don't depend on which id a layer happens to have.
struct ItemKey {
    const char* layer;
    int order;
    float depth;
};

// Adds one single-vertex item per key, tagging each by the vertex's x.
std::vector<int> SortedTags(const std::vector<ItemKey>& keys, const SortingLayers& layers) {
    DrawList list;
    for (size_t i = 0; i < keys.size(); ++i) {
        DrawItem item;
        item.sortingLayer = layers.FindId(keys[i].layer);
        item.sortingOrder = keys[i].order;
        item.depth = keys[i].depth;
        // The insertion number travels in the geometry, so it can be read back after sorting. A
        // float holds the few hundred values used here exactly, so the cast back to int loses
        // nothing.
        list.Add(item, 1, 0).vertices[0].position = {static_cast<float>(i), 0};
    }
    list.Sort(layers);
    std::vector<int> tags;
    // order() holds indices into items(), so each tag is reached in two steps: index to item, then
    // the item's firstVertex to its x.
    for (uint32_t index : list.order()) {
        tags.push_back(
            static_cast<int>(list.vertices()[list.items()[index].firstVertex].position.x));
    }
    return tags;
}

}  // namespace

TEST(DrawListSort, LayerRankThenOrderThenFarthestFirstThenInsertion) {
    SortingLayers layers;
    struct Case {
        const char* what;
        std::vector<ItemKey> keys;
        std::vector<int> expected;
    };
    // In the first three cases a lesser key argues for the opposite order: Snake at order -5 still
    // comes after Background at order 100, so the expected tags are 1, 0.
    const Case cases[] = {
        {"layer beats order", {{"Snake", -5, 0}, {"Background", 100, 0}}, {1, 0}},
        {"layer beats depth", {{"UI Element", 0, 50}, {"Target", 0, -50}}, {1, 0}},
        {"order beats depth", {{"Default", 2, 10}, {"Default", 1, -10}}, {1, 0}},
        {"larger z is further, drawn first", {{"Default", 0, -1}, {"Default", 0, 3}}, {1, 0}},
        {"equal keys keep insertion order",
         {{"Default", 0, 0}, {"Default", 0, 0}, {"Default", 0, 0}},
         {0, 1, 2}},
        {"the game's layer order",
         {{"UI Element", 0, 0},
          {"Snake Face", 0, 0},
          {"Snake", 0, 0},
          {"Target", 0, 0},
          {"Default", 0, 0},
          {"Background", 0, 0}},
         {5, 4, 3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SortedTags(c.keys, layers), c.expected) << c.what;
    }
}

TEST(DrawListSort, ManyEqualItemsStayInInsertionOrder) {
    // std::sort is not stable by itself; the insertion index as the last key makes it so.
    SortingLayers layers;
    std::vector<ItemKey> keys(300, ItemKey{"Default", 0, 0});
    std::vector<int> expected;
    for (int i = 0; i < 300; ++i) {
        expected.push_back(i);
        // Items 0, 3, 6 and so on move to order 1, which leaves 200 items at order 0 and 100
        // behind them, interleaved when added.
        if (i % 3 == 0) {
            keys[static_cast<size_t>(i)].order = 1;
        }
    }
    std::vector<int> tags = SortedTags(keys, layers);
    std::vector<int> zeros;
    std::vector<int> ones;
    for (int i = 0; i < 300; ++i) {
        (i % 3 == 0 ? ones : zeros).push_back(i);
    }
    // Expected result: 1, 2, 4, 5 up to 299, then 0, 3, 6 up to 297, each group still in insertion
    // order.
    zeros.insert(zeros.end(), ones.begin(), ones.end());
    EXPECT_EQ(tags, zeros);
}

// An edge fringe is added after every item is gathered, yet must be drawn right over its own
// item, before later items with the same keys.
TEST(DrawListSort, ItemAddedAfterAParentIsDrawnRightAfterIt) {
    SortingLayers layers;
    DrawList list;
    DrawItem item;
    for (int i = 0; i < 3; ++i) {
        list.Add(item, 0, 0);
    }
    // The late items get indices 3 and 4. All keys are equal, so insertion order alone would give
    // 0, 1, 2, 3, 4; naming the parent moves 3 behind 0 and 4 behind 1.
    list.AddAfter(0, item, 0, 0);
    list.AddAfter(1, item, 0, 0);
    list.Sort(layers);
    EXPECT_EQ(list.order(), (std::vector<uint32_t>{0, 3, 1, 4, 2}));
}

TEST(DrawList, AddPlacesGeometryInArenasAndClearKeepsCapacity) {
    DrawList list;
    DrawItem item;
    Vertex* quad = list.AddQuad(item);
    quad[0].position = {1, 2};
    // The quad took 4 vertices and 6 indices, so this item starts at vertex 4 and index 6, and its
    // third index lands at 6 + 2 = 8.
    DrawList::Batch batch = list.Add(item, 3, 3);
    batch.indices[2] = 7;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.items()[1].firstVertex, 4u);
    EXPECT_EQ(list.items()[1].firstIndex, 6u);
    EXPECT_EQ(list.vertices()[0].position, (Vector2{1, 2}));
    EXPECT_EQ(list.indices()[8], 7);
    const std::vector<int> quadIndices(list.indices().begin(), list.indices().begin() + 6);
    EXPECT_EQ(quadIndices, (std::vector<int>{0, 1, 2, 0, 2, 3}));

    // Comparing the address before and after shows that the next frame reuses the same allocation.
    const Vertex* storage = list.vertices().data();
    list.Clear();
    EXPECT_TRUE(list.empty());
    list.AddQuad(item);
    EXPECT_EQ(list.vertices().data(), storage);
}

// A level's set-up reserves the list while it holds its first picture: what is drawn stays, and
// frames up to the reserved size add and sort in the same storage.
TEST(DrawList, ReserveKeepsTheFrameAndLaterFramesUpToItStayInPlace) {
    DrawList list;
    DrawItem item;
    list.AddQuad(item)[3].position = {5, 6};
    // Room for 8 items of 4 vertices and 6 indices each: 32 and 48, exactly what the loop below
    // fills.
    list.Reserve(8, 32, 48);
    ASSERT_EQ(list.vertices().size(), 4u);
    EXPECT_EQ(list.vertices()[3].position, (Vector2{5, 6}));
    EXPECT_EQ(list.indices()[5], 3);

    // Taken after Reserve, which may itself move the arrays.
    const Vertex* vertices = list.vertices().data();
    const int* indices = list.indices().data();
    const DrawItem* items = list.items().data();
    SortingLayers layers;
    list.Clear();
    for (int i = 0; i < 8; ++i) {
        list.Add(item, 4, 6);
    }
    list.Sort(layers);
    EXPECT_EQ(list.vertices().data(), vertices);
    EXPECT_EQ(list.indices().data(), indices);
    EXPECT_EQ(list.items().data(), items);
}

TEST(SortingLayers, DefaultsAndLookups) {
    SortingLayers layers;
    EXPECT_EQ(layers.Names(), (std::vector<std::string>{"Background", "Default", "Target", "Snake",
                                                        "Snake Face", "UI Element"}));
    // Default has id 0 although it is second in the list, so an id is not a position.
    EXPECT_EQ(layers.FindId("Default"), 0);
    EXPECT_EQ(layers.FindId("Nope"), -1);
    EXPECT_EQ(layers.IdOrDefault("Nope"), 0);
    EXPECT_EQ(layers.NameOf(layers.FindId("Snake")), "Snake");
    EXPECT_EQ(layers.NameOf(99), "");
    // An id that no layer has ranks like Default instead of failing.
    EXPECT_EQ(layers.RankOf(99), layers.RankOf(0));
}

TEST(SortingLayers, ReorderingKeepsIdsAndPutsUnlistedLayersBehind) {
    SortingLayers layers;
    int snake = layers.FindId("Snake");
    int ui = layers.FindId("UI Element");
    // Fog is a new name and gets an id of its own. Existing ids must survive the reordering, since
    // items refer to layers by id.
    layers.SetOrder({"UI Element", "Fog", "Snake"});
    EXPECT_EQ(layers.FindId("Snake"), snake);
    EXPECT_EQ(layers.FindId("UI Element"), ui);
    EXPECT_GE(layers.FindId("Fog"), 0);
    // Default is added at the front of the list; the layers left out go behind everything,
    // keeping their old order.
    EXPECT_EQ(layers.Names(), (std::vector<std::string>{"Background", "Target", "Snake Face",
                                                        "Default", "UI Element", "Fog", "Snake"}));
    // The default order has these two the other way round.
    EXPECT_LT(layers.RankOf(ui), layers.RankOf(snake));
}
