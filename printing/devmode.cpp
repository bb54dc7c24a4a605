/*
 * Keeps a process-wide table of zero-filled memory blocks, each reached through a number. The
 * public functions work on the table under its mutex, which does not cover the bytes that lock()
 * hands out. The lock count only lets unlock() detect an unmatched call: free() drops a block
 * whatever its count, so its address must be out of use by then.
 */
#include "printing/devmode.h"

#include <QMutex>

#include <map>
#include <memory>

namespace Vandeck::MovableMemory {

namespace {

struct Block {
    std::unique_ptr<std::byte[]> bytes;
    std::size_t size = 0;
    int locks = 0;
};

// Handles are never reused, so a stale handle cannot reach a newer block.
struct Table {
    QMutex mutex;
    std::map<HGLOBAL, Block> blocks;
    HGLOBAL next = 1;
};

// Never destroyed: printer objects that outlive static destruction still release their blocks here.
Table& table()
{
    static Table* instance = new Table;
    return *instance;
}

// The caller holds the mutex, and keeps it for as long as it uses the returned pointer.
Block* find(Table& t, HGLOBAL handle)
{
    const auto it = t.blocks.find(handle);
    return it == t.blocks.end() ? nullptr : &it->second;
}

}  // namespace

HGLOBAL allocate(std::size_t size)
{
    if (size == 0)
        return 0;
    Table& t = table();
    QMutexLocker locker(&t.mutex);
    // Counting starts at 1, which leaves 0 for no block: free(0) then erases nothing, as an empty
    // OwnedMovableBlock needs.
    const HGLOBAL handle = t.next++;
    t.blocks[handle] = Block{std::make_unique<std::byte[]>(size), size, 0};
    return handle;
}

void* lock(HGLOBAL handle)
{
    Table& t = table();
    QMutexLocker locker(&t.mutex);
    Block* block = find(t, handle);
    if (!block)
        return nullptr;
    ++block->locks;
    return block->bytes.get();
}

bool unlock(HGLOBAL handle)
{
    Table& t = table();
    QMutexLocker locker(&t.mutex);
    Block* block = find(t, handle);
    if (!block || block->locks == 0)
        return false;
    // Two locks take two unlocks, and the first of these already returns true.
    --block->locks;
    return true;
}

void free(HGLOBAL handle)
{
    Table& t = table();
    QMutexLocker locker(&t.mutex);
    t.blocks.erase(handle);
}

std::size_t size(HGLOBAL handle)
{
    Table& t = table();
    QMutexLocker locker(&t.mutex);
    const Block* block = find(t, handle);
    return block ? block->size : 0;
}

int blockCount()
{
    Table& t = table();
    QMutexLocker locker(&t.mutex);
    return int(t.blocks.size());
}

}  // namespace Vandeck::MovableMemory
