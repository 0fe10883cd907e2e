#pragma once

#include "store/QKHistoryEntry.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// The reviews of a day by the learner's answer, and apart from them the passes of the show modes.
struct QKReviewCounts {
    std::uint32_t forgot = 0;
    std::uint32_t remembered = 0;
    std::uint32_t goodRemembered = 0;
    // Passes of the show modes: the learner saw the item but gave no answer, so they are no reviews.
    std::uint32_t shown = 0;
    std::uint32_t Answers() const { return forgot + remembered + goodRemembered; }
    QKReviewCounts& operator+=(const QKReviewCounts& other);
    bool operator==(const QKReviewCounts&) const = default;
};

// Due answers (Forgot, Remembered or GoodRemembered on a due item) and how many of them remembered.
struct QKRecallCounts {
    std::uint32_t answered = 0;
    std::uint32_t remembered = 0;
    QKRecallCounts& operator+=(const QKRecallCounts& other);
    bool operator==(const QKRecallCounts&) const = default;
};

// The reviews of one calendar day in a history.
struct QKHistoryDay {
    // The stages of the default table; recall on items beyond them counts only in the whole.
    static constexpr int Stages = 13;
    QKReviewCounts reviews;
    QKRecallCounts recall;
    // By the stage the item stood at when it was answered.
    std::array<QKRecallCounts, Stages> recallAtStage{};
    QKHistoryDay& operator+=(const QKHistoryDay& other);
    bool operator==(const QKHistoryDay&) const = default;
};

// A history summed by day (QKDayOf), which is all that the figures of progress take from it: a few years of
// answers come to a few hundred kilobytes, however many answers a day they hold. Only days with answers or
// passes of the show modes are kept; deletions and re-writes are neither.
class QKHistoryDays final {
public:
    // In the order of the days.
    using List = std::vector<std::pair<std::int64_t, QKHistoryDay>>;

    // An entry whose time is on no calendar (from a clock gone wild) counts on no day.
    void Add(const QKHistoryEntry& entry);
    // Another history's days, as when a set's answers lie in several files.
    void Add(const QKHistoryDays& other);
    // A day without answers or passes is left out.
    void Add(std::int64_t day, const QKHistoryDay& reviews);

    const List& Days() const { return m_days; }
    // The first of the days on or after the day given.
    List::const_iterator From(std::int64_t day) const;
    const QKHistoryDay* Find(std::int64_t day) const;
    bool operator==(const QKHistoryDays& other) const { return m_days == other.m_days; }

private:
    QKHistoryDay& At(std::int64_t day);

    List m_days;
    // The day counted last: entries come in the order of their times, so nearly every one falls on it.
    std::size_t m_last = 0;
};
