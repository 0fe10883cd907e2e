/*
 * Sums single answers into per-day counts held in one vector, sorted by day with no day twice.
 * Entries, whole histories and ready-made days all come in through the Add overloads; the first
 * and last reach their day through At, while a whole history is merged in one pass. Lookups depend
 * on that order, since From searches by halving and Find builds on it.
 */
#include "store/QKHistoryDays.h"

#include "store/QKDateTime.h"

#include <algorithm>
#include <cmath>

namespace {

// Far beyond the year 9999 either way, and near enough for whole days to fit any count.
constexpr double kFarthestDay = 1e9;

// Yields a pointer to member, so that Add picks the field and rejects uncounted kinds in one step;
// null means the kind is not counted.
std::uint32_t QKReviewCounts::*counterOf(QKAnswerKind kind) {
    switch (kind) {
    case QKAnswerKind::Forgot:
        return &QKReviewCounts::forgot;
    case QKAnswerKind::Remembered:
        return &QKReviewCounts::remembered;
    case QKAnswerKind::GoodRemembered:
        return &QKReviewCounts::goodRemembered;
    case QKAnswerKind::Shown:
        return &QKReviewCounts::shown;
    default:
        return nullptr;
    }
}

} // namespace

QKReviewCounts& QKReviewCounts::operator+=(const QKReviewCounts& other) {
    forgot += other.forgot;
    remembered += other.remembered;
    goodRemembered += other.goodRemembered;
    shown += other.shown;
    return *this;
}

QKRecallCounts& QKRecallCounts::operator+=(const QKRecallCounts& other) {
    answered += other.answered;
    remembered += other.remembered;
    return *this;
}

QKHistoryDay& QKHistoryDay::operator+=(const QKHistoryDay& other) {
    reviews += other.reviews;
    recall += other.recall;
    for (std::size_t stage = 0; stage < recallAtStage.size(); ++stage)
        recallAtStage[stage] += other.recallAtStage[stage];
    return *this;
}

void QKHistoryDays::Add(const QKHistoryEntry& entry) {
    const auto counter = counterOf(entry.kind);
    // Negated so that a NaN time, which fails every comparison, is rejected too, before QKDayOf
    // sees it.
    if (counter == nullptr || !(std::abs(entry.time) < kFarthestDay))
        return;
    QKHistoryDay& day = At(QKDayOf(entry.time));
    ++(day.reviews.*counter);
    if (!entry.due || entry.kind == QKAnswerKind::Shown)
        return;
    const auto tally = [remembered = entry.kind != QKAnswerKind::Forgot](QKRecallCounts& recall) {
        ++recall.answered;
        recall.remembered += remembered ? 1 : 0;
    };
    tally(day.recall);
    // A due Forgot at stage 13 raises day.recall.answered but no stage's tally, as the array ends
    // at 12.
    if (entry.stageBefore >= 0 && entry.stageBefore < QKHistoryDay::Stages)
        tally(day.recallAtStage[static_cast<std::size_t>(entry.stageBefore)]);
}

void QKHistoryDays::Add(const QKHistoryDays& other) {
    List both(m_days.size() + other.m_days.size());
    // Each list holds a day at most once, so equal days end up as neighbours and one look back is
    // enough to join them.
    std::merge(m_days.begin(), m_days.end(), other.m_days.begin(), other.m_days.end(), both.begin(),
               [](const List::value_type& a, const List::value_type& b) { return a.first < b.first; });
    m_days.clear();
    for (const auto& [day, reviews] : both)
        if (!m_days.empty() && m_days.back().first == day)
            m_days.back().second += reviews;
        else
            m_days.emplace_back(day, reviews);
}

void QKHistoryDays::Add(std::int64_t day, const QKHistoryDay& reviews) {
    if (reviews.reviews != QKReviewCounts{})
        At(day) += reviews;
}

QKHistoryDay& QKHistoryDays::At(std::int64_t day) {
    // m_last may be stale after a merge or an insertion, hence the check of both its range and its
    // day.
    if (m_last < m_days.size() && m_days[m_last].first == day)
        return m_days[m_last].second;
    auto at = From(day);
    if (at == m_days.end() || at->first != day)
        at = m_days.insert(at, {day, {}});
    // Kept as an index, which stays usable when the vector reallocates. The reference returned
    // lasts only until the next insertion.
    m_last = static_cast<std::size_t>(at - m_days.begin());
    return m_days[m_last].second;
}

QKHistoryDays::List::const_iterator QKHistoryDays::From(std::int64_t day) const {
    return std::lower_bound(
        m_days.begin(), m_days.end(), day,
        [](const List::value_type& counted, std::int64_t wanted) { return counted.first < wanted; });
}

const QKHistoryDay* QKHistoryDays::Find(std::int64_t day) const {
    const auto found = From(day);
    return found == m_days.end() || found->first != day ? nullptr : &found->second;
}
