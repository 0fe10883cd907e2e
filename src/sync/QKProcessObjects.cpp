/*
 * Function-local statics hold the process-wide objects, which are therefore destroyed in the
 * reverse order of their construction.
 */
#include "sync/QKProcessObjects.h"

char* QKSharedTextBuffer::Ensure(std::uint32_t minimum) {
    const std::uint32_t wanted = minimum > Size ? minimum : Size;
    if (m_block == nullptr || m_size < minimum) {
        // The old text is not carried over and earlier pointers to it end here: with 3000 bytes
        // held, a request for 5000 frees them first.
        QKMemory().FreeBlock(m_block);
        m_block = static_cast<char*>(QKMemory().ApplyBlock(wanted));
        m_size = m_block != nullptr ? wanted : 0;
    }
    return m_block;
}

clsQKStages& QKStageCollection() {
    QKMemory();
    static clsQKStages stages;
    return stages;
}

clsRecordArray& QKRecordCollection() {
    QKMemory();
    static clsRecordArray records;
    return records;
}

QKAppearanceSettings& QKAppearance() {
    static QKAppearanceSettings settings;
    return settings;
}

clsQKLexoradManager& QKUserDataManager() {
    // The arguments are built before the manager, so the records outlive it and its destructor can
    // still detach its change sink from them.
    static clsQKLexoradManager manager(QKRecordCollection(), QKStageCollection(), QKAppearance());
    return manager;
}

QKSharedTextBuffer& QKSharedText() {
    QKMemory();
    static QKSharedTextBuffer buffer;
    return buffer;
}
