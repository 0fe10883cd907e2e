#pragma once

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstring>
#include <string_view>

// A few bits of each of some spellings, taken from their length and last bytes without a pass over them.
// A search for those spellings byte for byte among a million others turns nearly all of the others away
// by one bit, before any hash is worked out.
class QKSpellingGlances final {
public:
    void Add(std::string_view spelling) { m_bits.set(Glance(spelling)); }
    void Clear() { m_bits.reset(); }
    // False only for a spelling that is none of those added.
    bool MayHold(std::string_view spelling) const { return m_bits.test(Glance(spelling)); }

private:
    static std::size_t Glance(std::string_view spelling) {
        std::uint64_t tail = 0;
        const std::size_t kept = std::min(spelling.size(), sizeof tail);
        if (kept != 0)
            std::memcpy(&tail, spelling.data() + spelling.size() - kept, kept);
        return static_cast<std::size_t>(((tail ^ spelling.size()) * 0x9E3779B97F4A7C15U) >> 48U);
    }

    // Room for the thousands of spellings that a merge of two versions asks about, each taking a bit of its
    // own, so that few others pass.
    std::bitset<65536> m_bits;
};
