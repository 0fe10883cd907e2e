#include "store/QKMemoryManager.h"

#include <cstdint>
#include <cstdlib>

QKMemoryManager::QKMemoryManager() = default;

QKMemoryManager::~QKMemoryManager() {
    FreeMemory();
}

bool QKMemoryManager::AllocateMemory(int size) {
    return size > 0;
}

bool QKMemoryManager::InitManagementTable(unsigned long entries) {
    m_live.Reserve(entries);
    return true;
}

void* QKMemoryManager::ApplyBlock(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        return nullptr;
    try {
        m_live.Insert(reinterpret_cast<std::uintptr_t>(block));
    } catch (...) {
        std::free(block);
        return nullptr;
    }
    return block;
}

void QKMemoryManager::FreeBlock(void*& block) {
    if (m_live.Erase(reinterpret_cast<std::uintptr_t>(block)))
        std::free(block);
    block = nullptr;
}

void QKMemoryManager::FreeMemory() {
    m_live.ForEach([](std::uintptr_t block) { std::free(reinterpret_cast<void*>(block)); });
    m_live.Clear();
}

bool QKMemoryManager::IsLiveBlock(const void* block) const {
    return m_live.Contains(reinterpret_cast<std::uintptr_t>(block));
}

std::size_t QKMemoryManager::LiveBlockCount() const {
    return m_live.Size();
}

QKMemoryManager& QKMemory() {
    static QKMemoryManager instance;
    return instance;
}
