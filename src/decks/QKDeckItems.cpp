/*
 * Turns the notes of a deck into items of this program and adds them to its records. A mapping of
 * field numbers says which field supplies which text, and the note's schedule is translated into a
 * stage and a next time. QKMapDeck does this without touching the records; QKImportDeck maps the
 * whole deck, adds the items in one batch and counts the outcome, which QKDeckResultText puts into
 * words.
 */
#include "decks/QKDeckItems.h"

#include "store/QKCodePage.h"
#include "store/clsQKStages.h"
#include "store/clsRecordArray.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Fields are numbered from 1. Zero, or a number past the note's last field, gives an empty text.
QString field(const QStringList& fields, int number) {
    return number >= 1 && number <= fields.size() ? fields[number - 1] : QString();
}

QString answerOf(const QStringList& fields, const QKFieldMapping& mapping) {
    if (mapping.answer != QKFieldMapping::RestOfFields)
        return field(fields, mapping.answer);
    // With words 1 and question 2, the fields a, b, c, "", e give "c / e".
    QStringList rest;
    for (int number = 1; number <= fields.size(); ++number)
        if (number != mapping.words && number != mapping.question && !fields[number - 1].isEmpty())
            rest << fields[number - 1];
    return rest.join(QStringLiteral(" / "));
}

} // namespace

std::optional<QKFieldMapping> QKFieldMapping::Parse(const QString& text) {
    const QStringList parts = text.split(u',');
    if (parts.size() != 2 && parts.size() != 3)
        return std::nullopt;
    // With two parts the third number keeps RestOfFields. "1, 2" is accepted, while "1", "1,,3"
    // and "1,-1" are not. Numbers beyond a note's fields are not refused here, since field gives
    // an empty text for them.
    std::array<int, 3> numbers{0, 0, RestOfFields};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        numbers[static_cast<std::size_t>(i)] = parts[i].trimmed().toInt(&ok);
        if (!ok || numbers[static_cast<std::size_t>(i)] < 0)
            return std::nullopt;
    }
    return QKFieldMapping{numbers[0], numbers[1], numbers[2]};
}

// On a tie the earlier stage stays, because the comparison is strict: with stages of 1, 3 and 7
// days, an interval of 5 gives index 1. Without stages the result is 0.
std::int32_t QKNearestStage(const clsQKStages& stages, double intervalDays) {
    std::int32_t nearest = 0;
    for (std::uint32_t i = 1; i < stages.Count(); ++i)
        if (std::abs(stages[i] - intervalDays) <
            std::abs(stages[static_cast<std::uint32_t>(nearest)] - intervalDays))
            nearest = static_cast<std::int32_t>(i);
    return nearest;
}

// New and suspended cards start at stage 0 and are due now. Learning cards go to stage 1, or 0
// when there are fewer than two stages. Only review cards get a time of their own; now is in days,
// so with now at 100.5 a card three days overdue gets 97.5.
void QKPlaceOnStages(const QKDeckSchedule& schedule, const clsQKStages& stages, double now,
                     QKDeckItem& item) {
    using Kind = QKDeckSchedule::Kind;
    const auto last = static_cast<std::int32_t>(stages.Count() > 0 ? stages.Count() - 1 : 0);
    item.suspended = schedule.kind == Kind::Suspended;
    item.nextTime = now;
    item.stage = 0;
    if (schedule.kind == Kind::Learning) {
        item.stage = std::min(1, last);
    } else if (schedule.kind == Kind::Review) {
        item.stage = QKNearestStage(stages, static_cast<double>(schedule.intervalDays));
        item.nextTime = now + static_cast<double>(schedule.dueInDays);
    }
}

QKDeckItems QKMapDeck(const QKDeck& deck, const QKFieldMapping& mapping, const clsQKStages& stages,
                      double now, std::size_t count) {
    QKDeckItems mapped;
    mapped.items.reserve(std::min(count, deck.notes.size()));
    // count limits the notes looked at, not the items made: a note with empty words uses up one of
    // them.
    for (std::size_t i = 0; i < deck.notes.size() && i < count; ++i) {
        const QKDeckNote& note = deck.notes[i];
        QKDeckItem item;
        // A spelling is one line.
        item.words = field(note.fields, mapping.words).replace(u'\n', u' ').trimmed();
        if (item.words.isEmpty()) {
            ++mapped.emptyWords;
            continue;
        }
        item.question = field(note.fields, mapping.question);
        item.answer = answerOf(note.fields, mapping);
        QKPlaceOnStages(note.schedule, stages, now, item);
        mapped.items.push_back(std::move(item));
    }
    return mapped;
}

QKDeckImportResult QKImportDeck(const QKDeck& deck, const QKFieldMapping& mapping, clsRecordArray& records,
                                const clsQKStages& stages, const QKImportEnvironment& environment) {
    // The clock is asked once, so all items of an import are placed from the same moment.
    const QKDeckItems mapped = QKMapDeck(deck, mapping, stages, environment.now());
    QKDeckImportResult result;
    result.inactive = deck.inactive;
    result.emptyWords = mapped.emptyWords;
    clsRecordArray::Batch batch(records, mapped.items.size());
    for (const QKDeckItem& item : mapped.items) {
        const std::string words = QKCodePage::FromUnicode(item.words);
        const std::string question = QKCodePage::FromUnicode(item.question);
        const std::string answer = QKCodePage::FromUnicode(item.answer);
        const clsRecord* stored = batch.Add({words, question, answer, item.nextTime, item.stage});
        // A null result counts as already there. Such an item reaches neither the suspended count
        // nor the callback, which runs while the batch is still open.
        if (stored == nullptr) {
            ++result.alreadyThere;
            continue;
        }
        ++result.added;
        result.suspended += item.suspended ? 1 : 0;
        if (environment.added)
            environment.added(*stored);
    }
    return result;
}

// Skipped notes are the inactive and the empty ones together, with the reasons in brackets: 1
// inactive and 3 empty give "notes skipped: 4 (inactive: 1, empty Words: 3)". Suspended cards are
// already part of the added ones.
QString QKDeckResultText(const QKDeckImportResult& result) {
    const auto tr = [](const char* text) { return QCoreApplication::translate("QKDecks", text); };
    QString text = tr("Items added: %1; already there: %2; notes skipped: %3")
                       .arg(result.added)
                       .arg(result.alreadyThere)
                       .arg(result.inactive + result.emptyWords);
    QStringList why;
    if (result.inactive > 0)
        why << tr("inactive: %1").arg(result.inactive);
    if (result.emptyWords > 0)
        why << tr("empty Words: %1").arg(result.emptyWords);
    // The punctuation is the language's own.
    if (!why.isEmpty())
        text += tr(" (%1)").arg(why.join(tr(", ")));
    if (result.suspended > 0)
        text += tr("; suspended cards brought in as new: %1").arg(result.suspended);
    return text + tr(".");
}
