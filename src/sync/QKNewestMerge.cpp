#include "sync/QKNewestMerge.h"

#include "store/clsRecordArray.h"
#include "sync/QKVersionIndex.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>
#include <limits>

namespace {

// The histories keep next times to the second; the record file keeps them exactly.
constexpr double kSameTime = 1.5 / 86400.0;

// The text, NUL-terminated, is the view's, which holds no NUL: without measuring the text first.
bool holds(const char* text, std::string_view view) {
    const char* const own = text != nullptr ? text : "";
    if (view.empty())
        return own[0] == '\0';
    return std::strncmp(own, view.data(), view.size()) == 0 && own[view.size()] == '\0';
}

bool sameVersion(const clsRecord& item, const QKItemView& version) {
    return item.stage == version.stage && item.nextTime == version.nextTime &&
           holds(item.spelling, version.spelling) && holds(item.question, version.question) &&
           holds(item.answer, version.answer);
}

bool movedNothing(const QKHistoryEntry& entry) {
    return entry.stageBefore == entry.stageAfter && entry.nextBefore == entry.nextAfter;
}

QKRecordChange putOf(const QKItemView& item) {
    QKRecordChange change;
    change.kind = QKRecordChange::Kind::Put;
    change.spelling = item.spelling;
    change.question = item.question;
    change.answer = item.answer;
    change.stage = item.stage;
    change.nextTime = item.nextTime;
    return change;
}

QKItemView viewOf(const QKRecordChange& change) {
    return {change.spelling, change.question, change.answer, change.nextTime, change.stage};
}

QKRecordChange removalOf(const QKItemView& item) {
    QKRecordChange change;
    change.kind = QKRecordChange::Kind::Remove;
    change.spelling = item.spelling;
    change.stage = item.stage;
    change.nextTime = item.nextTime;
    return change;
}

} // namespace

QKVersionItems QKItemsOf(const clsRecordArray& items) {
    return [&items](const QKItemVisitor& visit) {
        for (std::uint32_t i = 0; i < items.Count(); ++i)
            visit(items[i].View());
    };
}

QKVersionItems QKItemsOf(QKRecordFileItems& file) {
    return [&file](const QKItemVisitor& visit) { file.ForEach(visit); };
}

void QKChangeTimes::Watch(std::unordered_set<std::string> spellings) {
    m_watched = std::move(spellings);
    m_glances.Clear();
    for (const std::string& spelling : m_watched)
        m_glances.Add(spelling);
}

bool QKChangeTimes::Watched(std::string_view spelling) const {
    return m_watched.empty() || (m_glances.MayHold(spelling) && m_watched.count(std::string(spelling)) != 0);
}

void QKChangeTimes::Add(Event&& event) {
    m_events[QKSpellingKey(event.spelling)].push_back(std::move(event));
}

void QKChangeTimes::AddHistory(const QKHistoryEntry& entry) {
    if (!Watched(entry.spelling))
        return;
    Event event;
    event.time = entry.time;
    event.spelling = entry.spelling;
    switch (entry.kind) {
    case QKAnswerKind::Deleted:
        event.removed = true;
        break;
    case QKAnswerKind::ReWritten:
    case QKAnswerKind::Imported:
        break;
    default:
        if (movedNothing(entry))
            return;
        break;
    }
    event.stage = entry.stageAfter;
    event.nextTime = entry.nextAfter;
    Add(std::move(event));
}

void QKChangeTimes::AddChanges(const std::vector<QKRecordChange>& changes, double fallbackTime) {
    for (const QKRecordChange& change : changes) {
        if (!Watched(change.spelling))
            continue;
        Event event;
        event.time = change.time != 0.0 ? change.time : fallbackTime;
        event.removed = change.kind == QKRecordChange::Kind::Remove;
        event.stage = change.stage;
        event.nextTime = change.nextTime;
        event.spelling = change.spelling;
        event.hasTexts = !event.removed;
        event.question = change.question;
        event.answer = change.answer;
        Add(std::move(event));
    }
}

bool QKChangeTimes::Gives(const Event& event, const QKMaybeItem& item) {
    if (event.removed || !item)
        return event.removed && !item;
    if (event.stage != item->stage || std::fabs(event.nextTime - item->nextTime) > kSameTime ||
        event.spelling != item->spelling)
        return false;
    return !event.hasTexts || (event.question == item->question && event.answer == item->answer);
}

const std::vector<QKChangeTimes::Event>* QKChangeTimes::EventsOf(const QKMaybeItem& first,
                                                                 const QKMaybeItem& second) const {
    if (!first && !second)
        return nullptr;
    const auto found = m_events.find(QKSpellingKey(first ? first->spelling : second->spelling));
    return found == m_events.end() ? nullptr : &found->second;
}

bool QKChangeTimes::MadeAfter(const QKMaybeItem& item, double time) const {
    const std::vector<Event>* events = EventsOf(item, std::nullopt);
    return events != nullptr && std::any_of(events->begin(), events->end(), [&](const Event& event) {
               return event.time > time && Gives(event, item);
           });
}

QKChangeTimes::Side QKChangeTimes::Newer(const QKMaybeItem& first, const QKMaybeItem& second) const {
    const std::vector<Event>* events = EventsOf(first, second);
    if (events == nullptr)
        return Side::Unknown;
    std::vector<const Event*> newestFirst;
    newestFirst.reserve(events->size());
    for (const Event& event : *events)
        newestFirst.push_back(&event);
    std::stable_sort(newestFirst.begin(), newestFirst.end(),
                     [](const Event* a, const Event* b) { return a->time > b->time; });
    for (const Event* event : newestFirst) {
        const bool givesFirst = Gives(*event, first);
        const bool givesSecond = Gives(*event, second);
        if (givesFirst != givesSecond)
            return givesFirst ? Side::First : Side::Second;
    }
    return Side::Unknown;
}

// The other version's items, walked while the index of ours is still being built: most of them line up with
// ours byte for byte and in the same order, which takes no index to see. What the walk saw is noted in the
// other version's order, and taken once the index is there, to the very pairs that the walk would have
// made with the index.
class QKVersionDifference::Walk final {
public:
    using Claim = QKVersionIndex::Claim;

    explicit Walk(const clsRecordArray& ours) : m_ours(ours) {}

    // False once the items kept whole are as many as the walk keeps.
    bool Note(const QKItemView& there) {
        std::uint32_t at = kNowhere;
        for (std::uint32_t ahead = 0; ahead <= kLookAhead && m_next + ahead < m_ours.Count(); ++ahead) {
            if (holds(m_ours[m_next + ahead].spelling, there.spelling)) {
                at = m_next + ahead;
                m_next = at + 1;
                break;
            }
        }
        if (at != kNowhere && sameVersion(m_ours[at], there)) {
            if (!m_steps.empty() && m_steps.back().run > 0 && m_steps.back().ours + m_steps.back().run == at)
                ++m_steps.back().run;
            else
                m_steps.push_back({at, 1, 0});
            return true;
        }
        m_steps.push_back({at, 0, m_kept.size()});
        m_kept.push_back(putOf(there));
        return m_kept.size() < kMostKept;
    }

    void Take(QKVersionIndex& mine, std::vector<QKVersionDifference::Pair>& pairs) {
        for (const Step& step : m_steps) {
            if (step.run == 0) {
                QKRecordChange& kept = m_kept[step.kept];
                const Claim claim = step.ours == kNowhere ? Claim::NotStanding : mine.TakeAt(step.ours);
                PairUp(
                    mine, claim, step.ours, viewOf(kept), [&kept] { return std::move(kept); }, pairs);
                continue;
            }
            // Items the same as ours in every way: the other version's item is ours, as far as it goes.
            for (std::uint32_t at = step.ours; at < step.ours + step.run; ++at) {
                if (const Claim claim = mine.TakeAt(at); claim != Claim::Took) {
                    const QKItemView there = m_ours[at].View();
                    PairUp(
                        mine, claim, at, there, [&there] { return putOf(there); }, pairs);
                }
            }
        }
        m_steps.clear();
        m_kept.clear();
    }

    // The other version's item paired as one walk with the index does: with the item of ours that stands
    // for its spelling, unless that one was taken. The claim is that of the item of ours at the place, one
    // with the same spelling bytes.
    template <class Change>
    void PairUp(QKVersionIndex& mine, Claim claim, std::uint32_t at, const QKItemView& there,
                const Change& change, std::vector<QKVersionDifference::Pair>& pairs) const {
        const clsRecord* found = nullptr;
        if (claim == Claim::Took)
            found = &m_ours[at];
        else if (claim == Claim::NotStanding)
            found = mine.Take(there.spelling);
        if (found == nullptr || !sameVersion(*found, there))
            pairs.push_back({found, change()});
    }

    static constexpr std::uint32_t kNowhere = std::numeric_limits<std::uint32_t>::max();

private:
    // Ours is looked at a few items on, past those that only ours has.
    static constexpr std::uint32_t kLookAhead = 4;
    // Beyond so many items unlike ours, the walk waits for the index rather than keep more of them.
    static constexpr std::size_t kMostKept = 1 << 16;

    // A run of items the same as ours from `ours` on; or, without a run, one item kept whole, with the
    // place in ours of an item of the same spelling bytes if the walk found one.
    struct Step {
        std::uint32_t ours;
        std::uint32_t run;
        std::size_t kept;
    };

    const clsRecordArray& m_ours;
    std::uint32_t m_next = 0;
    std::vector<Step> m_steps;
    std::vector<QKRecordChange> m_kept;
};

QKVersionDifference::QKVersionDifference(const clsRecordArray& ours, const QKVersionItems& theirs) {
    // A thread of its own builds the index while the other version is read; where no thread can be had,
    // it is built when first needed.
    std::future<QKVersionIndex> building = std::async(std::launch::async | std::launch::deferred, [&ours] {
        return QKVersionIndex(ours, QKVersionIndex::Match::Key);
    });
    std::optional<QKVersionIndex> mine;
    Walk walk(ours);
    theirs([&](const QKItemView& there) {
        if (mine) {
            walk.PairUp(
                *mine, Walk::Claim::NotStanding, Walk::kNowhere, there, [&there] { return putOf(there); },
                m_pairs);
        } else if (!walk.Note(there)) {
            mine.emplace(building.get());
            walk.Take(*mine, m_pairs);
        }
    });
    if (!mine) {
        mine.emplace(building.get());
        walk.Take(*mine, m_pairs);
    }
    for (const clsRecord* here : mine->Left())
        m_pairs.push_back({here, std::nullopt});
}

std::unordered_set<std::string> QKVersionDifference::Spellings() const {
    std::unordered_set<std::string> spellings;
    for (const Pair& pair : m_pairs) {
        if (pair.ours != nullptr)
            spellings.emplace(pair.ours->View().spelling);
        if (pair.theirs)
            spellings.insert(pair.theirs->spelling);
    }
    return spellings;
}

std::vector<QKRecordChange>
QKVersionDifference::NewestChanges(const QKChangeTimes& times, double since, QKMergeCounts& counts,
                                   const std::unordered_set<std::string>* changedHere) const {
    using Side = QKChangeTimes::Side;
    const auto changedByUs = [&](std::string_view spelling) {
        return changedHere != nullptr && changedHere->count(std::string(spelling)) != 0;
    };
    const auto decided = [&](Side side, std::string_view ownSpelling) {
        if (side != Side::Unknown)
            return side;
        return changedHere == nullptr || changedByUs(ownSpelling) ? Side::First : Side::Second;
    };
    std::vector<QKRecordChange> changes;
    for (const Pair& pair : m_pairs) {
        if (!pair.theirs) {
            // Only this version has it: added here, or deleted there.
            const QKItemView version = pair.ours->View();
            if (decided(times.Newer(version, std::nullopt), version.spelling) == Side::Second) {
                changes.push_back(removalOf(version));
                ++counts.removed;
            }
            continue;
        }
        const QKItemView version = viewOf(*pair.theirs);
        if (pair.ours == nullptr) {
            // Added there, or deleted here: only a deletion made after that version was takes it away.
            const Side newer = times.Newer(std::nullopt, version);
            if (newer == Side::Second || (newer == Side::Unknown && !changedByUs(version.spelling))) {
                changes.push_back(*pair.theirs);
                ++counts.added;
            }
            continue;
        }
        const QKItemView ownVersion = pair.ours->View();
        if (decided(times.Newer(ownVersion, version), ownVersion.spelling) == Side::Second) {
            // Another letter case is another spelling: the one that goes must not stay beside it.
            if (ownVersion.spelling != version.spelling)
                changes.push_back(removalOf(ownVersion));
            changes.push_back(*pair.theirs);
            ++counts.changed;
        } else if (times.MadeAfter(version, since)) {
            ++counts.olderThere;
        }
    }
    return changes;
}
