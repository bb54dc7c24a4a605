#pragma once
// What the component takes from a queue's PPD beyond what cupsd publishes: the paper sources (the InputSlot
// choices in the file's order, which is the order of the queue's media-source keywords), their texts, and
// the default source, which cupsd does not publish; and the PPD's texts of its page sizes, which name sizes
// that have no standard name ("16K" where CUPS says "195 x 270 mm"). Texts are decoded from the PPD's own
// encoding; cupsd hands them on in whatever bytes the PPD has.

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QStringList>

namespace Vandeck {

struct PpdSize {
    QString choice;
    QString text;  // empty where the PPD's bytes do not decode
    QSizeF points;  // from the size's *PaperDimension; empty where it has none
};

struct PpdSummary {
    QStringList sources;    // the InputSlot choices' keywords, in the PPD's order
    QStringList texts;      // one per source; empty where the PPD's bytes do not decode
    QString defaultSource;  // as the PPD names it (it may name no choice: "Unknown")
    QList<PpdSize> sizes;   // the PageSize choices

    static PpdSummary parse(const QByteArray& ppd);
    // The PPD's size within a point of the given one (in points), the same orientation first; nullptr if none.
    const PpdSize* sizeNear(QSizeF points) const;
    // The text of the PPD's size within a point of the given one (in points, either orientation); empty if none.
    QString sizeText(QSizeF points) const;
    // The PageSize choice of that size (the first, where variants share it); empty if none.
    QString sizeChoice(QSizeF points) const;
};

}  // namespace Vandeck
