#include "sync/QKNewestMerge.h"

#include "store/clsRecordArray.h"
#include "sync/QKVersionIndex.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

QKVersionDifference::QKVersionDifference(const clsRecordArray& ours, const QKVersionItems& theirs) {
    QKVersionIndex mine(ours, QKVersionIndex::Match::Key);
    theirs([&](const QKItemView& there) {
        const clsRecord* found = mine.Take(there.spelling);
        if (found == nullptr || !sameVersion(*found, there))
            m_pairs.push_back({found, putOf(there)});
    });
    for (const clsRecord* here : mine.Left())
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
