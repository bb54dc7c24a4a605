#pragma once
// The paper sources a queue's PPD describes: its InputSlot choices in the file's order (which is the order of
// the queue's media-source keywords), their texts decoded from the PPD's own encoding, and the default choice.
// cupsd publishes no default source for a queue, and hands on a PPD's texts in whatever bytes the PPD has.

#include <QByteArray>
#include <QStringList>

namespace Vandeck {

struct PpdSources {
    QStringList choices;    // the choices' keywords, in the PPD's order
    QStringList texts;      // one per choice; empty where the PPD's bytes do not decode
    QString defaultChoice;  // as the PPD names it (it may name no choice: "Unknown")

    static PpdSources parse(const QByteArray& ppd);
};

}  // namespace Vandeck
