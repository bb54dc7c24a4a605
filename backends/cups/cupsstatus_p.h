#pragma once
// A printer's status as CUPS describes it in a group of a printer's attributes (of the printer list, or of
// an event): its state, reasons, message, whether it accepts jobs, and its markers.

#include "printing/printerstatus.h"

#include <cups/cups.h>

#include <QStringList>

#include <vector>

namespace Vandeck {

class CupsStatusReader {
public:
    // The attributes it reads, to be asked for with the others.
    static const std::vector<const char*>& attributes();

    // Takes the attribute where it is one of them; false where it is not.
    bool read(ipp_attribute_t* attribute);
    // Whether the group held a state at all.
    bool hasState() const { return m_state != 0; }
    TPrinterStatus status() const;

private:
    int m_state = 0;
    bool m_accepting = true;
    QStringList m_reasons;
    QString m_message;
    QStringList m_markerNames;
    QStringList m_markerTypes;
    QStringList m_markerColors;
    QList<int> m_levels;
    QList<int> m_lowLevels;
    QList<int> m_highLevels;
};

}  // namespace Vandeck
