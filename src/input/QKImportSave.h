#pragma once

#include <functional>

class QKPrompts;
class QWidget;
class clsQKLexoradManager;
struct QKImportEnvironment;

// The road every import of a window takes once it knows its items: add them in one change group, each new
// item told to the history, then save the set. False when the save failed; the learner has then been told
// the file and the reason, and the items stay in the program and go to the journal. A merge with changes
// made elsewhere is told too.
bool QKAddAndSave(clsQKLexoradManager& manager, QKPrompts& prompts, QWidget* parent,
                  const std::function<void(const QKImportEnvironment&)>& add);
