#pragma once

#include <QString>
#include <cstdint>
#include <string>

struct QKSaveReport;

// The learner's words for what came into the set from elsewhere: another computer's or program's changes,
// the synchronisers' conflict copies, the answers of a session that ended unsaved. The windows and the
// command-line companion tell them alike.
namespace QKMergeMessages {

// One sentence on what came from the files changed elsewhere and one on each conflict copy; empty when
// nothing came from anywhere else.
QString Merge(const QKSaveReport& report);
// Empty when nothing was brought back.
QString BroughtBack(std::uint32_t items);
// This computer's journal of the set cannot be read by this version and stays as it is.
QString UnreadableJournal(const std::string& journal);

} // namespace QKMergeMessages
