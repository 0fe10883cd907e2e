#include "sync/QKProgramEntry.h"

#include "store/QKFileIO.h"
#include "store/QKFileNames.h"
#include "sync/QKMergeMessages.h"
#include "sync/QKProcessObjects.h"

QKDataFileChoice QKResolveDataFile(const std::string& commandLineTail, const std::string& programPath) {
    if (!commandLineTail.empty()) {
        // A pipe or a folder in place of the record file is damage, reported as such by the load.
        if (QKPathExists(commandLineTail))
            return {commandLineTail, 0};
        return {std::string(), QKStrInvalidDataFilePath};
    }
    const std::string beside = QKDerivedFileName(programPath, ".wrd");
    if (QKPathExists(beside))
        return {beside, 0};
    return {};
}

QKDataSideStart QKStartDataSide(const std::string& commandLineTail, const std::string& programPath) {
    QKDataSideStart start;
    QKMemory().AllocateMemory(4194304);
    QKMemory().InitManagementTable(6000);
    QKSharedText().Ensure();

    const QKDataFileChoice choice = QKResolveDataFile(commandLineTail, programPath);
    if (choice.message != 0)
        start.messages.push_back(choice.message);
    if (!choice.recordFile.empty()) {
        clsQKLexoradManager& manager = QKUserDataManager();
        manager.SetPaths(choice.recordFile);
        if (manager.LockSet(choice.recordFile) == QKSetLock::Result::Busy) {
            manager.SetUserDataOpen(false);
            start.busySet = choice.recordFile;
            start.busyHolder = manager.LockHolder();
        } else if (!manager.LoadFileSet()) {
            manager.SetUserDataOpen(false);
            // A set that is not open is not held: a restore from a backup may mend it meanwhile.
            manager.UnlockSet();
            start.messages.push_back(QKStrCannotOpenDataFiles);
        } else {
            start.notes.push_back(QKMergeMessages::BroughtBack(manager.BroughtBack()));
            // Conflict copies and another computer's work are merged at once, before the learner studies
            // on an old version of an item.
            if (manager.ChangedOutside() && manager.SaveFileSet())
                start.notes.push_back(QKMergeMessages::Merge(manager.LastSave()));
            std::erase_if(start.notes, [](const QString& note) { return note.isEmpty(); });
        }
    }

    start.programFolder = QKFolderOf(programPath);
    start.stop = start.programFolder.empty();
    return start;
}
