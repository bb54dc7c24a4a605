#pragma once

#include "printing/devmode.h"

namespace Vandeck {

// A movable block that one object owns: freed with it, or when another block takes its place.
class OwnedMovableBlock {
public:
    OwnedMovableBlock() = default;
    ~OwnedMovableBlock() { MovableMemory::free(m_handle); }
    OwnedMovableBlock(const OwnedMovableBlock&) = delete;
    OwnedMovableBlock& operator=(const OwnedMovableBlock&) = delete;
    void reset(HGLOBAL handle = 0)
    {
        MovableMemory::free(m_handle);
        m_handle = handle;
    }
    operator HGLOBAL() const { return m_handle; }

private:
    HGLOBAL m_handle = 0;
};

}  // namespace Vandeck
