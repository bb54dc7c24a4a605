#pragma once
// TPrinterStatus: what a printer says of itself: its state (idle, printing, stopped, not accepting jobs,
// offline, or unknown where nobody says), why (IPP's printer-state-reasons, each with its severity), the
// server's message, and its supplies (toner, ink, waste). The print system fills it from the printer list
// and keeps it current from the changes it watches; TPrinterDefinition shows it next to each printer.

#include <vandeck/vandeck_export.h>

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>

namespace Vandeck {

class TPrinterSupplyData;
class TPrinterStatusData;

// One supply of a printer, as IPP's marker attributes describe it.
class VANDECK_EXPORT TPrinterSupply {
public:
    // What IPP says where it knows no level.
    static constexpr int levelUnavailable = -1;
    static constexpr int levelUnknown = -2;
    static constexpr int levelSomeRemaining = -3;

    TPrinterSupply();
    // color: "#RRGGBB" (several for a supply of more colours, "#00FFFF#FF00FF"), or "none"; levels in
    // percent of full, or one of the values above; lowLevel -1 where the printer names none.
    TPrinterSupply(const QString& name, const QString& type, const QString& color, int level, int lowLevel = -1,
                   int highLevel = 100);
    TPrinterSupply(const TPrinterSupply& other);
    TPrinterSupply& operator=(const TPrinterSupply& other);
    ~TPrinterSupply();
    bool operator==(const TPrinterSupply& other) const;
    bool operator!=(const TPrinterSupply& other) const { return !(*this == other); }

    QString name() const;
    // The IPP keyword of its kind: toner, ink, ink-cartridge, waste-toner, opc, ...
    QString type() const;
    // The first colour it names; invalid where it names none.
    QColor color() const;
    QString colorName() const;
    int level() const;
    int lowLevel() const;
    int highLevel() const;
    // A supply that is used up (toner) is low at or below its low level and empty at none; a waste container
    // fills up instead, and is "low" (to be emptied) at or above its high level and "empty" (full) at 100.
    bool isLow() const;
    bool isEmpty() const;
    // "Black toner: 5 % (low)", in the user's language.
    QString text() const;

private:
    QSharedDataPointer<TPrinterSupplyData> d;
};

class VANDECK_EXPORT TPrinterStatus {
public:
    // What a person is told first, the most telling first: offline over stopped, stopped over not accepting
    // jobs, that over printing.
    enum class State { Unknown, Idle, Printing, Stopped, NotAccepting, Offline };
    // A reason's weight, by its keyword's suffix (-report, -warning, -error); one without a suffix is an
    // error, as IPP says, except the few a server sets while it works (paused, connecting-to-device).
    enum class Severity { None, Report, Warning, Error };

    // Nobody said: unknown.
    TPrinterStatus();
    // ippState: IPP's printer-state (3 idle, 4 processing, 5 stopped); reasons: printer-state-reasons in
    // any order ("none" is left out).
    TPrinterStatus(int ippState, bool acceptingJobs, const QStringList& reasons, const QString& message = {},
                   const QList<TPrinterSupply>& supplies = {});
    // A printer whose server cannot be reached: offline, with why.
    static TPrinterStatus unreachable(const QString& why);
    TPrinterStatus(const TPrinterStatus& other);
    TPrinterStatus& operator=(const TPrinterStatus& other);
    ~TPrinterStatus();
    bool operator==(const TPrinterStatus& other) const;
    bool operator!=(const TPrinterStatus& other) const { return !(*this == other); }

    State state() const;
    bool isKnown() const { return state() != State::Unknown; }
    bool acceptsJobs() const;
    // The reasons as IPP keywords, the most severe first.
    QStringList reasons() const;
    QString message() const;
    QList<TPrinterSupply> supplies() const;
    // The weight of the most severe reason, of a low or empty supply (a warning), and of the state: stopped
    // or offline is an error, not accepting jobs a warning.
    Severity severity() const;

    static Severity severityOf(const QString& reason);
    // A reason in the user's language ("media-jam-error": "Paper jam"); a keyword it does not know, as words.
    static QString describe(const QString& reason);
    // The state in the user's language.
    QString stateText() const;
    // One line: the state and the most severe reason ("Stopped: Paper jam"; of an idle printer, the reason
    // alone: "Toner low").
    QString text() const;
    // Every line a person may want: the state, each reason, the message, the supplies.
    QString details() const;
    // The freedesktop icon name of its severity: printer, printer-printing, printer-warning, printer-error,
    // printer-offline.
    QString iconName() const;

private:
    QSharedDataPointer<TPrinterStatusData> d;
};

}  // namespace Vandeck

Q_DECLARE_METATYPE(Vandeck::TPrinterStatus)
