#include "input/QKImportSave.h"

#include "language/QKStringTable.h"
#include "store/ImportFormat.h"
#include "sync/QKMergeMessages.h"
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
    if (const QString merged = QKMergeMessages::Merge(manager.LastSave()); !merged.isEmpty())
        prompts.Message(parent, merged);
    return true;
}
