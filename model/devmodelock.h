#pragma once
// The component's device mode, locked for one scope. While the lock holds, the record is the one the printer
// object lends for the current printer; leaving the scope by any way unlocks it and hands the printer object
// back its device. Handing it back can fail (the print system may refuse the printer by then): at the end of
// the scope that failure goes on to the caller, as any other would; while an exception already leaves the
// scope, it is traced and the first exception goes on.

#include "core/logging.h"
#include "model/definitionmodel.h"

#include <exception>

namespace Vandeck {

class DevModeLock {
public:
    explicit DevModeLock(TPrinterDefinitionModel& definition)
        : m_definition(definition), m_locked(definition.LockDevMode())
    {
    }
    ~DevModeLock() noexcept(false)
    {
        if (!m_locked)
            return;
        if (std::uncaught_exceptions() == m_exceptions) {
            m_definition.UnlockDevMode();
            return;
        }
        try {
            m_definition.UnlockDevMode();
        } catch (const std::exception& e) {
            qCDebug(lcComponent) << "the device mode could not be handed back while leaving on an error:" << e.what();
        }
    }
    DevModeLock(const DevModeLock&) = delete;
    DevModeLock& operator=(const DevModeLock&) = delete;

    // False when there is no device mode to have (no printer, or a block too small for the record).
    explicit operator bool() const { return m_locked; }
    DEVMODE& operator*() const { return *m_definition.FDevMode; }
    DEVMODE* operator->() const { return m_definition.FDevMode; }

private:
    TPrinterDefinitionModel& m_definition;
    const bool m_locked;
    const int m_exceptions = std::uncaught_exceptions();  // those already in flight when the scope began
};

}  // namespace Vandeck
