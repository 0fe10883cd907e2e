#include "store/QKBlockSet.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <vector>

namespace {

// Addresses spread as a heap's are, so that some of them share a slot; consecutive ones never would.
std::uintptr_t Address(std::uint64_t n) {
    static const std::vector<std::uintptr_t> addresses = [] {
        std::mt19937_64 random(11);
        std::vector<std::uintptr_t> spread;
        for (int i = 0; i < 300; ++i)
            spread.push_back(static_cast<std::uintptr_t>(16 + (random() % (1ULL << 40)) * 16));
        return spread;
    }();
    return addresses[n];
}

} // namespace

// Random insertions and releases of a few hundred addresses, so that runs of occupied slots form, wrap past
// the end of the table and are broken up again: after each step the set holds exactly what a plain set holds.
TEST(BlockSet, HoldsWhatWasInsertedAndNotErased) {
    for (const std::size_t reserved : {std::size_t{0}, std::size_t{300}}) {
        SCOPED_TRACE(reserved);
        QKBlockSet blocks;
        blocks.Reserve(reserved);
        std::set<std::uintptr_t> expected;
        std::mt19937 random(7);
        std::uniform_int_distribution<std::uint64_t> pick(0, 299);
        for (int step = 0; step < 20000; ++step) {
            const std::uintptr_t address = Address(pick(random));
            if (random() % 3 != 0) {
                ASSERT_EQ(blocks.Insert(address), expected.insert(address).second) << step;
            } else {
                ASSERT_EQ(blocks.Erase(address), expected.erase(address) == 1) << step;
            }
            ASSERT_EQ(blocks.Size(), expected.size()) << step;
            for (std::uint64_t n = 0; step % 97 == 0 && n < 300; ++n) {
                ASSERT_EQ(blocks.Contains(Address(n)), expected.count(Address(n)) == 1) << step << " " << n;
            }
        }
        std::set<std::uintptr_t> visited;
        blocks.ForEach([&visited](std::uintptr_t block) { EXPECT_TRUE(visited.insert(block).second); });
        EXPECT_EQ(visited, expected);
        blocks.Clear();
        EXPECT_EQ(blocks.Size(), 0u);
        EXPECT_FALSE(blocks.Contains(Address(0)));
        EXPECT_FALSE(blocks.Erase(Address(0)));
    }
}
