#pragma once
// The component's device mode, locked for one scope. While the lock holds, the record is the one the printer
// object lends for the current printer; leaving the scope by any way, an exception included, unlocks it and
// hands the printer object back its device.

#include "component/printerdefinition.h"

namespace Vandeck {

class DevModeLock {
public:
    explicit DevModeLock(TPrinterDefinition& definition) : m_definition(definition), m_locked(definition.LockDevMode())
    {
    }
    ~DevModeLock()
    {
        if (m_locked)
            m_definition.UnlockDevMode();
    }
    DevModeLock(const DevModeLock&) = delete;
    DevModeLock& operator=(const DevModeLock&) = delete;

    // False when there is no device mode to have (no printer, or a block too small for the record).
    explicit operator bool() const { return m_locked; }
    DEVMODE& operator*() const { return *m_definition.FDevMode; }
    DEVMODE* operator->() const { return m_definition.FDevMode; }

private:
    TPrinterDefinition& m_definition;
    const bool m_locked;
};

}  // namespace Vandeck
