#include "input/QKImportSave.h"

#include "language/QKStringTable.h"
#include "store/ImportFormat.h"
#include "sync/clsQKLexoradManager.h"
#include "widgets/QKPrompts.h"
#include "widgets/QKSaveMessages.h"

bool QKAddAndSave(clsQKLexoradManager& manager, QKPrompts& prompts, QWidget* parent,
                  const std::function<void(const QKImportEnvironment&)>& add) {
    // The new items reach the disk with the save; only if that fails do they go to the journal.
    const QKChangeGroup group(manager);
    QKImportEnvironment environment;
    environment.added = [&manager](const clsRecord& item) { manager.RecordImported(item); };
    add(environment);
    if (!manager.SaveFileSet()) {
        prompts.Error(parent, QKLoadString(QKStrError), QKSaveMessages::Failure(manager.LastSave()));
        return false;
    }
    // What came from elsewhere, and a day's copy that could not be made.
    if (const QString saved = QKSaveMessages::Saved(manager.LastSave()); !saved.isEmpty())
        prompts.Message(parent, saved);
    return true;
}
