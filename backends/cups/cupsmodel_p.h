#pragma once
// What one CUPS queue offers, read once with a single Get-Printer-Attributes (and its strings file and PPD,
// where the queue has them, from the server or as kept from before): its papers, sources, resolutions,
// duplex modes and qualities with their default values. It translates between the device mode and the
// queue's job options in both directions.

#include "backends/cups/cupsconnection_p.h"
#include "backends/cups/lpoptions_p.h"
#include "backends/cups/ppdsummary_p.h"
#include "backends/cups/queuefiles_p.h"
#include "printing/pagelayout_p.h"
#include "printing/printsystem.h"

#include <QHash>
#include <QMargins>
#include <QPageLayout>
#include <QSet>
#include <QSize>
#include <QSizeF>

#include <memory>

namespace Vandeck {

class CupsNames;

struct CupsPaper {
    int id = 0;
    QString keyword;  // the PWG media name
    QString name;     // as the user reads it
    int width = 0;    // hundredths of a millimetre
    int length = 0;
    QString ppdChoice;  // the queue's PPD's PageSize choice of this size, where the PPD says
    QMargins margins;   // what the printer cannot print on, hundredths of a millimetre, portrait
};

struct CupsBin {
    int id = 0;
    QString keyword;  // the media-source keyword
    QString name;
    QString ppdChoice;  // the queue's PPD's InputSlot choice, where the PPD says
};

struct CupsResolution {
    QPoint dotsPerInch;
    QString choice;  // the value of the queue's resolution option that asks for it ("1200x600dpi")
};

class CupsPrinterModel {
public:
    // nullptr when the queue's attributes cannot be read; connection.lastError() says why. The stamp is the
    // queue's as listed, which tells whether the queue's files kept from before can be its files still.
    static std::shared_ptr<CupsPrinterModel> load(CupsConnection& connection, const QString& queue, const QString& uri,
                                                  const QueueStamp& stamp);
    ~CupsPrinterModel();
    CupsPrinterModel(const CupsPrinterModel&) = delete;
    CupsPrinterModel& operator=(const CupsPrinterModel&) = delete;

    DriverCapabilities capabilities() const;
    // The queue's defaults, overridden by the options saved for the destination in lpoptions.
    DEVMODE defaultDevMode(const CupsOptions& saved) const;
    // The job options that carry a device mode's settings, after the destination's saved options.
    CupsOptions jobOptions(const DEVMODE& devMode, const CupsOptions& saved) const;
    // The page size in millimetres (portrait), and the resolution a document is rendered at.
    QSizeF pageSize(const DEVMODE& devMode) const;
    // The page of a device mode: its paper, turned for landscape, with the printer's margins as minimum margins.
    QPageLayout pageLayout(const DEVMODE& devMode) const;
    int renderResolution(const DEVMODE& devMode) const;

    // The queue's name, and the document formats it takes (none where the server does not say).
    QString name() const { return QString::fromUtf8(m_dest.name); }
    QStringList documentFormats() const;

    cups_dest_t* dest() { return &m_dest; }
    cups_dinfo_t* info() { return m_info; }

private:
    CupsPrinterModel() = default;
    std::vector<cups_size_t> queueMedia(http_t* http);
    void readPapers(http_t* http, const CupsNames& cupsNames, const QHash<QString, QString>& strings,
                    const PpdSummary& ppd);
    void readOtherFeeds(const PpdSummary& ppd, const QSet<QString>& taken, int next, QStringList& ownTexts);
    // Papers that CUPS names alike take the names their PPD gives them (ownTexts, one per paper).
    void renameAlikes(const QStringList& ownTexts);
    void readCustomRange(http_t* http, QMarginsF customMargins);  // the margins in points
    void readBins(http_t* http, const CupsNames& cupsNames, const QHash<QString, QString>& strings,
                  const PpdSummary& ppd);
    void readResolutions(http_t* http, const PpdSummary& ppd);
    void readDefaults(http_t* http, const PpdSummary& ppd);
    // The resolution a device mode asks for: a resolution by its value, a preset by what it stands for here.
    const CupsResolution* resolutionFor(const DEVMODE& devMode) const;
    // The queue sets resolutions for the quality presets itself (an IPP printer's print-quality).
    bool hasOwnQualityPresets() const;
    const CupsPaper* paper(int id) const;
    const CupsBin* bin(int id) const;
    bool sharesItsKeyword(const CupsBin& bin) const;
    bool supports(const char* attribute, const QString& value) const;

    cups_dest_t m_dest{};
    cups_dinfo_t* m_info = nullptr;
    QList<CupsPaper> m_papers;
    QList<CupsBin> m_bins;
    std::vector<CupsResolution> m_resolutions;
    QString m_resolutionOption = QStringLiteral("Resolution");
    QPoint m_defaultResolution;
    DEVMODE m_defaults;
    bool m_customSizeByPpd = false;  // a driver's PPD, which takes a custom size in millimetres
    QSize m_customMinimum;           // hundredths of a millimetre; empty where the queue takes no custom size
    QSize m_customMaximum;
    QHash<QString, QStringList> m_supported;  // keyword values of the *-supported attributes used here
};

}  // namespace Vandeck
