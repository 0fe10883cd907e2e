#pragma once

#include "store/QKFileIO.h"
#include "store/QKMemoryManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// How a collection treats its element type: the key it orders by, how a copy of an element is made in
// storage the collection owns, and how an element gives back what it owns.
template <typename T> struct QKElementTraits {
    static double Key(const T& element) { return element; }
    static bool CopyInto(T* storage, const T& element) {
        std::construct_at(storage, element);
        return true;
    }
    static void Release(T&) {}
};

// Why the last load gave what it gave. A missing file is an empty collection; the other failures mean the
// file exists but cannot be taken as it is, and must not be overwritten with what was read of it.
enum class QKLoadResult { Loaded, Missing, TooShort, Damaged, Unreadable };

// An ordered collection of element references, grown by half, bound to one backing file that it writes
// and reads whole (a 32-bit count, then the elements back to back).
template <typename T> class QKDynamicArray {
public:
    using Traits = QKElementTraits<T>;

    QKDynamicArray() = default;
    QKDynamicArray(const QKDynamicArray&) = delete;
    QKDynamicArray& operator=(const QKDynamicArray&) = delete;
    // The elements belong to the memory block service, which outlives or releases them at program end.
    virtual ~QKDynamicArray() = default;

    // Forgets the contents without releasing anything.
    virtual void Reset() {
        m_items = nullptr;
        m_storage = nullptr;
        m_storageSize = 0;
        m_storageUsed = 0;
        m_sharedBlocks.clear();
        m_loadedItems = {};
        m_count = 0;
        m_capacity = 0;
        m_modified = false;
        m_loaded = false;
        m_sorted = true;
    }

    virtual void AttachFile(const std::string& fileName, bool load) {
        if (m_modified)
            SaveToFile();
        if (fileName.empty())
            return;
        Clear();
        m_fileName = fileName;
        if (load) {
            LoadFromFile();
            m_loaded = true;
        }
        m_modified = false;
    }

    virtual void Clear() {
        if (m_items != nullptr) {
            for (std::uint32_t i = 0; i < m_count; ++i)
                ReleaseElement(m_items[i]);
            QKMemory().FreeBlock(m_items);
        }
        for (void*& block : m_sharedBlocks)
            QKMemory().FreeBlock(block);
        Reset();
    }

    virtual bool Reserve(std::uint32_t n) {
        n = std::max<std::uint32_t>(n, 2);
        auto* items = static_cast<T**>(QKMemory().ApplyBlock(sizeof(T*) * static_cast<std::size_t>(n)));
        if (items == nullptr)
            return false;
        if (m_count > 0)
            std::memcpy(items, m_items, sizeof(T*) * m_count);
        QKMemory().FreeBlock(m_items);
        m_items = items;
        m_capacity = n;
        return true;
    }

    // One block for capacity elements, used by the insertions that follow until it is full.
    virtual bool PreallocateElements() {
        if (m_count != 0 || m_storage != nullptr || m_items == nullptr)
            return false;
        return PreallocateMoreElements(m_capacity);
    }

    // One block for n more elements, which the insertions that follow use until it is full; what was left of
    // the block before stays unused until the collection is cleared.
    bool PreallocateMoreElements(std::uint32_t n) {
        auto* storage = static_cast<T*>(NewSharedBytes(sizeof(T) * static_cast<std::size_t>(n), sizeof(T)));
        if (storage == nullptr)
            return false;
        m_storage = storage;
        m_storageSize = n;
        m_storageUsed = 0;
        return true;
    }

    // Position becomes the first index whose key is equal or greater; true when that key is equal.
    virtual bool Find(const T& key, std::uint32_t& position) {
        if (!m_loaded)
            LoadFromFile();
        if (m_count == 0 || m_items == nullptr)
            return false;
        return Locate(Traits::Key(key), position);
    }

    virtual bool InsertAt(const T& element, std::uint32_t position) {
        if (position > m_count || !EnsureRoom())
            return false;
        T* stored = NewElement(element);
        if (stored == nullptr)
            return false;
        Place(stored, position);
        return true;
    }

    virtual bool Put(const T& element) {
        m_modified = true;
        std::uint32_t position = 0;
        if (Find(element, position)) {
            T* fresh = NewElement(element);
            if (fresh == nullptr)
                return false;
            ReleaseElement(m_items[position]);
            m_items[position] = fresh;
            return true;
        }
        return InsertAt(element, position);
    }

    // Takes the element out and gives back what it owns.
    virtual bool RemoveAt(std::uint32_t position) {
        if (position >= m_count)
            return false;
        T* removed = m_items[position];
        std::memmove(m_items + position, m_items + position + 1, sizeof(T*) * (m_count - position - 1));
        --m_count;
        m_modified = true;
        ReleaseElement(removed);
        return true;
    }

    // Among equal keys the new element comes first.
    virtual bool InsertSorted(const T& element) {
        m_modified = true;
        std::uint32_t position = 0;
        Find(element, position);
        return InsertAt(element, position);
    }

    virtual bool Append(const T& element) { return InsertAt(element, m_count); }

    virtual bool SaveToFile() {
        if constexpr (std::is_trivially_copyable_v<T>) {
            std::string bytes;
            bytes.reserve(4 + sizeof(T) * static_cast<std::size_t>(m_count));
            QKAppendU32(bytes, m_count);
            for (std::uint32_t i = 0; i < m_count; ++i)
                bytes.append(reinterpret_cast<const char*>(m_items[i]), sizeof(T));
            return WriteBackingFile(bytes);
        } else {
            return false;
        }
    }

    virtual bool LoadFromFile() {
        Clear();
        m_loaded = true;
        if constexpr (std::is_trivially_copyable_v<T>) {
            std::string bytes;
            std::size_t size = 0;
            const auto place = [&bytes](std::size_t expected) {
                bytes.resize(expected);
                return bytes.data();
            };
            if (!ReadBackingFile(place, size))
                return false;
            bytes.resize(size);
            const std::uint32_t n = QKReadU32(bytes.data());
            // A file of another length than its count gives was damaged; taking what the count covers would
            // cut it at the next save.
            if ((bytes.size() - 4) / sizeof(T) != n || (bytes.size() - 4) % sizeof(T) != 0)
                return Fail(QKLoadResult::Damaged);
            T* block = NewSharedBlock(n);
            if (block == nullptr)
                return Fail(QKLoadResult::Damaged);
            std::memcpy(static_cast<void*>(block), bytes.data() + 4, sizeof(T) * static_cast<std::size_t>(n));
            for (std::uint32_t i = 0; i < n; ++i)
                m_items[i] = block + i;
            m_count = n;
            m_sorted = KeysAscending();
            return true;
        } else {
            return false;
        }
    }

    virtual void DeleteBackingFile() {
        if (m_fileName != "0")
            std::remove(m_fileName.c_str());
    }

    virtual void ZeroSlots() {
        if (m_items != nullptr)
            std::fill(m_items, m_items + m_capacity, nullptr);
    }

    std::uint32_t Count() const { return m_count; }
    std::uint32_t Capacity() const { return m_capacity; }
    T& operator[](std::uint32_t position) { return *m_items[position]; }
    const T& operator[](std::uint32_t position) const { return *m_items[position]; }
    bool Modified() const { return m_modified; }
    bool Loaded() const { return m_loaded; }
    // The next save writes the collection to that file, as one saved under another name.
    void MoveToFile(const std::string& fileName) {
        m_fileName = fileName;
        m_modified = true;
    }
    // The stage editor refills a table without reading its file first.
    void SetLoaded(bool loaded) { m_loaded = loaded; }
    const std::string& FileName() const { return m_fileName; }
    QKLoadResult LastLoadResult() const { return m_loadResult; }
    // Why the last write of the backing file failed; ok after a write that succeeded.
    QKWriteError LastWriteError() const { return m_writeError; }
    // The next save replaces the backing file only while it is still the version seen; otherwise it fails
    // with QKChangedMeanwhile and leaves that file alone.
    void ReplaceOnly(const QKFileStamp& seen) { m_replaceOnly = seen; }
    // The backing file as the last save with ReplaceOnly left it.
    const QKFileStamp& WrittenStamp() const { return m_written; }

protected:
    // Exchanges everything but the backing file's name, so that a collection read elsewhere can take the
    // place of this one.
    void SwapContents(QKDynamicArray& other) {
        std::swap(m_items, other.m_items);
        std::swap(m_storage, other.m_storage);
        std::swap(m_modified, other.m_modified);
        std::swap(m_loaded, other.m_loaded);
        std::swap(m_count, other.m_count);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_storageSize, other.m_storageSize);
        std::swap(m_storageUsed, other.m_storageUsed);
        std::swap(m_sharedBlocks, other.m_sharedBlocks);
        std::swap(m_loadedItems, other.m_loadedItems);
        std::swap(m_sorted, other.m_sorted);
        std::swap(m_loadResult, other.m_loadResult);
    }

    bool EnsureRoom() {
        if (m_count < m_capacity)
            return true;
        return Reserve(static_cast<std::uint32_t>(m_capacity * 1.5)) || Reserve(m_capacity + 1);
    }

    // Room for one more element, from the preallocated block while it lasts; nothing is made there yet.
    T* NewStorage() {
        if (m_storage != nullptr && m_storageUsed < m_storageSize)
            return m_storage + m_storageUsed++;
        return static_cast<T*>(QKMemory().ApplyBlock(sizeof(T)));
    }

    T* NewElement(const T& element) {
        T* storage = NewStorage();
        if (storage == nullptr)
            return nullptr;
        if (!Traits::CopyInto(storage, element)) {
            FreeElementStorage(storage);
            return nullptr;
        }
        return storage;
    }

    void Place(T* stored, std::uint32_t position) {
        std::memmove(m_items + position + 1, m_items + position, sizeof(T*) * (m_count - position));
        m_items[position] = stored;
        ++m_count;
        m_modified = true;
        const double key = Traits::Key(*stored);
        if ((position > 0 && !(Traits::Key(*m_items[position - 1]) <= key)) ||
            (position + 1 < m_count && !(key <= Traits::Key(*m_items[position + 1]))))
            m_sorted = false;
    }

    // The order is kept by every ordered insertion, so while it holds a binary search gives the same
    // position as a scan from the front; a file read in another order, or a key that is no number, falls
    // back to the scan.
    bool Locate(double key, std::uint32_t& position) const {
        position = 0;
        if (key < Traits::Key(*m_items[0]))
            return false;
        if (key > Traits::Key(*m_items[m_count - 1])) {
            position = m_count;
            return false;
        }
        if (m_sorted && !std::isnan(key)) {
            T** first = std::lower_bound(m_items, m_items + m_count, key, [](const T* element, double k) {
                return Traits::Key(*element) < k;
            });
            position = static_cast<std::uint32_t>(first - m_items);
            return position < m_count && Traits::Key(*m_items[position]) == key;
        }
        for (std::uint32_t i = 0; i < m_count; ++i) {
            position = i;
            const double current = Traits::Key(*m_items[i]);
            if (key == current)
                return true;
            if (key < current)
                return false;
        }
        return false;
    }

    // Places elements made by NewElement, given in insertion order, where a run of ordered insertions
    // would have put them: among equal keys the later one first, and before the elements already there.
    void MergeSorted(std::vector<T*>& fresh) {
        if (fresh.empty())
            return;
        const std::size_t n = fresh.size();
        const bool mergeable = m_sorted && std::none_of(fresh.begin(), fresh.end(), [](const T* element) {
                                   return std::isnan(Traits::Key(*element));
                               });
        const std::size_t total = static_cast<std::size_t>(m_count) + n;
        if (mergeable && total <= UINT32_MAX &&
            (total <= m_capacity || Reserve(static_cast<std::uint32_t>(total)))) {
            std::reverse(fresh.begin(), fresh.end());
            std::stable_sort(fresh.begin(), fresh.end(),
                             [](const T* a, const T* b) { return Traits::Key(*a) < Traits::Key(*b); });
            // Merging from the back fills the array in place without a second copy of it.
            std::size_t existing = m_count;
            std::size_t incoming = n;
            for (std::size_t out = total; out-- > 0;) {
                if (incoming == 0)
                    break;
                if (existing > 0 && Traits::Key(*m_items[existing - 1]) >= Traits::Key(*fresh[incoming - 1]))
                    m_items[out] = m_items[--existing];
                else
                    m_items[out] = fresh[--incoming];
            }
            m_count = static_cast<std::uint32_t>(total);
            m_modified = true;
        } else {
            for (T* element : fresh) {
                std::uint32_t position = 0;
                if (!EnsureRoom()) {
                    ReleaseElement(element);
                    continue;
                }
                if (m_count > 0)
                    Locate(Traits::Key(*element), position);
                Place(element, position);
            }
        }
        fresh.clear();
    }

    bool KeysAscending() const {
        for (std::uint32_t i = 1; i < m_count; ++i)
            if (!(Traits::Key(*m_items[i - 1]) <= Traits::Key(*m_items[i])))
                return false;
        return true;
    }

    void ReleaseElement(T* element) {
        // What a load made lives in the load's blocks, texts included, and goes with them.
        if (element == nullptr ||
            (!std::less<>{}(element, m_loadedItems.first) && std::less<>{}(element, m_loadedItems.second)))
            return;
        Traits::Release(*element);
        std::destroy_at(element);
        FreeElementStorage(element);
    }

    // Elements inside a shared block are not live blocks of their own; the service ignores them.
    static void FreeElementStorage(T* element) { QKMemory().FreeBlock(element); }

    // Reads the backing file for a load into the buffer that place gives; false (with the reason recorded)
    // when it holds no count.
    bool ReadBackingFile(const std::function<char*(std::size_t)>& place, std::size_t& size) {
        const QKReadStatus status = QKReadFileInto(m_fileName, place, size);
        if (status == QKReadStatus::Missing)
            return Fail(QKLoadResult::Missing);
        if (status == QKReadStatus::Unreadable)
            return Fail(QKLoadResult::Unreadable);
        if (size < 4)
            return Fail(QKLoadResult::TooShort);
        m_loadResult = QKLoadResult::Loaded;
        return true;
    }

    bool Fail(QKLoadResult reason) {
        Clear();
        m_loaded = true;
        m_loadResult = reason;
        return false;
    }

    // Room for n references and one block of n elements, which the collection keeps until it is cleared.
    T* NewSharedBlock(std::uint32_t n) {
        if (!Reserve(n))
            return nullptr;
        return static_cast<T*>(NewSharedBytes(sizeof(T) * static_cast<std::size_t>(n), sizeof(T)));
    }

    // Elements and texts inside a shared block are released one by one like any other, and the service
    // ignores a release of what is not the start of a live block. The block therefore begins with one
    // unused unit, so that no element or text inside it starts where the block itself does.
    void* NewSharedBytes(std::size_t size, std::size_t unit = alignof(std::max_align_t)) {
        void* block = QKMemory().ApplyBlock(size + unit);
        if (block == nullptr)
            return nullptr;
        m_sharedBlocks.push_back(block);
        return static_cast<char*>(block) + unit;
    }

    bool WriteBackingFile(std::string_view bytes) {
        return WriteBackingFile([bytes]() mutable { return std::exchange(bytes, {}); });
    }

    bool WriteBackingFile(const std::function<std::string_view()>& next) {
        m_loaded = true;
        const std::optional<QKFileStamp> seen = std::exchange(m_replaceOnly, std::nullopt);
        const QKReplaceGuard guard{seen ? *seen : m_written, m_written};
        m_writeError = QKWriteFileAtomically(m_fileName, next, seen ? &guard : nullptr);
        if (!m_writeError.ok())
            return false;
        m_modified = false;
        return true;
    }

    T** m_items = nullptr;
    T* m_storage = nullptr; // inside one of the shared blocks
    bool m_modified = false;
    bool m_loaded = false;
    std::string m_fileName;
    std::uint32_t m_count = 0;
    std::uint32_t m_capacity = 0;

    std::uint32_t m_storageSize = 0;
    std::uint32_t m_storageUsed = 0;
    std::vector<void*> m_sharedBlocks;
    // The elements of the last load, which own nothing outside the load's blocks.
    std::pair<T*, T*> m_loadedItems{};
    bool m_sorted = true;
    QKLoadResult m_loadResult = QKLoadResult::Missing;
    QKWriteError m_writeError;
    std::optional<QKFileStamp> m_replaceOnly;
    QKFileStamp m_written;
};
