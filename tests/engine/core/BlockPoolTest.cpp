/*
 * Exercises the block pool through its static calls and through engine objects. The size goes in
 * at both Allocate and Release, so a caller must keep it next to the pointer. BlocksInUse is
 * static, so the tests compare it with a count taken beforehand instead of with zero.
 */
#include "engine/core/BlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// A component of its own size class.
class PooledPayload : public Component {
public:
    char bytes[200] = {};
};

}  // namespace

TEST(BlockPool, ReleasedBlocksAreHandedOutAgainBySizeClass) {
    struct Case {
        size_t bytes;
        size_t sameClassAs;  // a size of the same 16-byte class
    };
    // Sizes round up to a multiple of 16: 1 and 16 share the 16-byte class, 17 and 32 the 32-byte
    // one, 100 and 112 the 112-byte one.
    const Case cases[] = {
        {1, 16}, {17, 32}, {100, 112}, {BlockPool::kLargestBlock, BlockPool::kLargestBlock - 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        void* first = BlockPool::Allocate(c.bytes);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % BlockPool::kAlignment, 0u);
        std::memset(first, 0xAB, c.bytes);
        BlockPool::Release(first, c.bytes);
        void* again = BlockPool::Allocate(c.sameClassAs);
        // Equal pointers depend on nothing else allocating from this class between the release and
        // the second request.
        EXPECT_EQ(again, first);
        BlockPool::Release(again, c.sameClassAs);
    }
}

TEST(BlockPool, BlocksLiveApartAndLargeOnesBypassThePool) {
    const size_t before = BlockPool::BlocksInUse();
    std::vector<void*> blocks;
    for (int i = 0; i < 3000; ++i) {  // more than one chunk holds
        auto* block = static_cast<uint32_t*>(BlockPool::Allocate(48));
        *block = static_cast<uint32_t>(i);
        blocks.push_back(block);
    }
    // One byte over the limit: the count below stays at before + 3000, so this block is not part
    // of it.
    void* large = BlockPool::Allocate(BlockPool::kLargestBlock + 1);
    EXPECT_EQ(BlockPool::BlocksInUse(), before + 3000);
    for (int i = 0; i < 3000; ++i) {
        ASSERT_EQ(*static_cast<uint32_t*>(blocks[static_cast<size_t>(i)]),
                  static_cast<uint32_t>(i));
    }
    for (void* block : blocks) {
        BlockPool::Release(block, 48);
    }
    BlockPool::Release(large, BlockPool::kLargestBlock + 1);
    EXPECT_EQ(BlockPool::BlocksInUse(), before);
}

TEST(BlockPool, DestroyedObjectsGiveAllTheirBlocksBack) {
    Engine engine;
    // Counted after the engine is built, so what the engine itself holds belongs to the baseline.
    const size_t before = BlockPool::BlocksInUse();
    GameObject& level = engine.CreateObject("Level");
    for (int i = 0; i < 50; ++i) {
        GameObject& piece = engine.CreateObject("Piece", &level.transform());
        piece.AddComponent<PooledPayload>();
    }
    EXPECT_GT(BlockPool::BlocksInUse(), before);
    engine.DestroyImmediate(&level);
    EXPECT_EQ(BlockPool::BlocksInUse(), before);
}
