#pragma once
// What the component takes from a queue's PPD beyond what cupsd publishes: the paper sources (the InputSlot
// choices in the file's order, which is the order of the queue's media-source keywords), their texts, and
// the default source, which cupsd does not publish; and the PPD's texts of its page sizes, which name sizes
// that have no standard name ("16K" where CUPS says "195 x 270 mm"). Texts are decoded from the PPD's own
// encoding; cupsd hands them on in whatever bytes the PPD has.

#include <QByteArray>
#include <QList>
#include <QMarginsF>
#include <QPoint>
#include <QSet>
#include <QSizeF>
#include <QStringList>

namespace Vandeck {

struct PpdSize {
    QString choice;
    QString text;   // empty where the PPD's bytes do not decode
    QSizeF points;  // from the size's *PaperDimension; empty where it has none
};

// A choice of the PPD's resolution option ("1200x600dpi"), with its resolution in dots per inch.
struct PpdResolution {
    QString choice;
    QPoint dotsPerInch;
};

struct PpdSummary {
    QStringList sources;    // the InputSlot choices' keywords, in the PPD's order
    QStringList texts;      // one per source; empty where the PPD's bytes do not decode
    QString defaultSource;  // as the PPD names it (it may name no choice: "Unknown")
    QList<PpdSize> sizes;   // the PageSize choices
    // The default size: the PageSize default, or where that names no size ("Unknown"), the size the driver's
    // page then has (the default PaperDimension, ImageableArea or PageRegion).
    QString defaultSize;
    // What the printer cannot print on at the edges of a custom size (*HWMargins), in points; none where the
    // PPD does not say.
    QMarginsF customMargins;
    // The option that sets the resolution: CUPS's own names for it (Resolution, JCLResolution, SetResolution,
    // CNRes_PGP) first, else a maker's ("LXResolution", or a "Quality" whose every choice is a resolution);
    // its choices that name a resolution, and its default.
    QString resolutionOption;
    QList<PpdResolution> resolutions;
    QString defaultResolution;
    // The server made the PPD itself from the printer's attributes (a driverless queue): its texts are CUPS's
    // English names, not a driver's.
    bool madeByCups = false;

    static PpdSummary parse(const QByteArray& ppd);
    // The PPD's size nearest to the given one (in points) within half a point, in either orientation, leaving
    // out the choices taken; of sizes alike, the first. nullptr if none.
    const PpdSize* sizeNear(QSizeF points, const QSet<QString>& taken = {}) const;
};

}  // namespace Vandeck
