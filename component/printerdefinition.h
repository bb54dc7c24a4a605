#pragma once
// TPrinterDefinition: a drop-down list of the installed printers that binds a complete print setting
// (TPrinterSettings) to the printer chosen in it. It is the view of a TPrinterDefinitionModel, which keeps
// the printer and setting; the process-wide printer object takes them over whenever the component is used (a
// printer picked, a setting written or loaded, a page turned), so the next job, or the next page of a running
// job, prints what the component shows. Up to three linked combo boxes show the printer's papers, bins and
// print qualities. It watches its owner form for the notifications of the print system: a change of the
// printer configuration refreshes its lists and keeps its printer and setting, and the spooler's status
// reports the job count.

#include <vandeck/core/formloading.h>
#include <vandeck/model/definitionmodel.h>
#include <vandeck/vandeck_export.h>

#include <QComboBox>

#include <memory>

namespace Vandeck {

class TPrinterDefinitionPrivate;

class VANDECK_EXPORT TPrinterDefinition : public QComboBox, public TLoadable {
    Q_OBJECT
    // The properties in the order a stored form and a form of Qt Designer write them. Their setters carry
    // Qt's names as well (set + the property's name), which is what code that uic makes of a form calls.
    Q_PROPERTY(QString PrinterName READ printerName WRITE setPrinterName)
    Q_PROPERTY(Vandeck::TPrinterSettings* PrinterSettings READ PrinterSettings CONSTANT DESIGNABLE false)
    // The settings once more, for Qt Designer, which edits no properties of the settings object.
    Q_PROPERTY(QString PaperSize READ paperSize WRITE setPaperSize)
    Q_PROPERTY(QString BinSource READ binSource WRITE setBinSource)
    Q_PROPERTY(Vandeck::TOrientation Orientation READ orientation WRITE setOrientation)
    Q_PROPERTY(int Copies READ copies WRITE setCopies)
    Q_PROPERTY(int PrintQuality READ printQuality WRITE setPrintQuality)
    Q_PROPERTY(Vandeck::TDuplexPrinting Duplex READ duplex WRITE setDuplex)
    Q_PROPERTY(double PaperWidth READ paperWidth WRITE setPaperWidth)
    Q_PROPERTY(double PaperLength READ paperLength WRITE setPaperLength)
    Q_PROPERTY(QString Profile READ Profile WRITE setProfile)
    Q_PROPERTY(Vandeck::TUseWinDefaults UseWinDefaults READ UseWinDefaults WRITE setUseWinDefaults)
    Q_PROPERTY(QComboBox* ComboPrintQuality READ ComboPrintQuality WRITE SetComboPrintQuality DESIGNABLE false)
    Q_PROPERTY(QComboBox* ComboPaperSize READ ComboPaperSize WRITE SetComboPaperSize DESIGNABLE false)
    Q_PROPERTY(QComboBox* ComboPaperSource READ ComboPaperSource WRITE SetComboPaperSource DESIGNABLE false)
    // The linked boxes by object name, as Qt Designer links them: a box of the component's window, found
    // when the set-up ends (or at once, where it has ended).
    Q_PROPERTY(QString ComboPrintQualityName READ comboPrintQualityName WRITE setComboPrintQualityName)
    Q_PROPERTY(QString ComboPaperSizeName READ comboPaperSizeName WRITE setComboPaperSizeName)
    Q_PROPERTY(QString ComboPaperSourceName READ comboPaperSourceName WRITE setComboPaperSourceName)
    Q_PROPERTY(QString unavailableReason READ unavailableReason NOTIFY unavailableReasonChanged STORED false)
    Q_PROPERTY(bool linksPicks READ linksPicks WRITE setLinksPicks)

public:
    // The owner form is the parent's window; without a parent the component has no owner and watches
    // nothing.
    explicit TPrinterDefinition(QWidget* parent = nullptr);
    // An explicit owner, which must be a form (a top-level window): anything else raises EInvalidCast.
    TPrinterDefinition(QObject* owner, QWidget* parent);
    ~TPrinterDefinition() override;

    // Why the component's printer cannot print: the list holds no printer (the print server cannot be
    // reached, no printer is installed), or its printer went away (it is kept, with its setting, and shown
    // as not installed; a job from it fails with this reason until it returns or another is chosen). Empty
    // while it can print.
    QString unavailableReason() const;
    // What the component's printer says of itself: its state (ready, printing, stopped, not accepting jobs,
    // offline), its reasons (a paper jam, toner low), the server's message and the supplies, as the print
    // server last told; unknown where it does not say. The list shows each printer's with a mark and a tool
    // tip; statusChanged tells every change of the component's printer's, or of which printer that is.
    TPrinterStatus status() const;

    // How many jobs wait on the component's printer, as the last spooler status told.
    int32_t JobCount() const;

    TPrinterSettings* PrinterSettings() const;

    // The list text of the component's printer (at first, the printer object's current printer); raises
    // EPrinter where there is no printer.
    QString CurrentPrinter();
    // Selects the printer called name (the default printer with DefaultPrinter set) and applies the settings
    // to it; the printer object then holds them. A name chooses the printer of that name, letter case and
    // blanks or control characters around it aside; else, for an instance that is gone, its queue; else the
    // one printer whose name begins with it. A name like no printer's raises EPrinter and changes nothing
    // (while a form is restored, the printer is waited for instead, and chosen when it appears).
    void SelectPrinter(const QString& name);

    QString Profile() const;
    void SetProfile(const QString& name);  // keeps the first 80 characters

    TUseWinDefaults UseWinDefaults() const;
    void SetUseWinDefaults(TUseWinDefaults value);

    QComboBox* ComboPrintQuality() const;
    void SetComboPrintQuality(QComboBox* box);
    QComboBox* ComboPaperSize() const;
    void SetComboPaperSize(QComboBox* box);
    QComboBox* ComboPaperSource() const;
    void SetComboPaperSource(QComboBox* box);

    // Qt's names of the setters, and readers of the settings. None of them raises: they are what Qt calls
    // (uic's code, Qt Designer, QObject::setProperty), and no exception may pass through Qt. A printer named
    // that is not there is waited for, as in a stored form: the component selects it when it appears.
    // The current printer, or where there is none, the printer the component waits for (so that a form saved
    // where no printer is keeps its printer's name).
    QString printerName();
    void setPrinterName(const QString& name);
    void setProfile(const QString& name);
    void setUseWinDefaults(TUseWinDefaults value);
    QString paperSize() const;
    void setPaperSize(const QString& name);
    QString binSource() const;
    void setBinSource(const QString& name);
    TOrientation orientation() const;
    void setOrientation(TOrientation value);
    int copies() const;
    void setCopies(int value);
    int printQuality() const;
    void setPrintQuality(int value);
    TDuplexPrinting duplex() const;
    void setDuplex(TDuplexPrinting value);
    double paperWidth() const;
    void setPaperWidth(double millimetres);
    double paperLength() const;
    void setPaperLength(double millimetres);
    QString comboPrintQualityName() const;
    void setComboPrintQualityName(const QString& name);
    QString comboPaperSizeName() const;
    void setComboPaperSizeName(const QString& name);
    QString comboPaperSourceName() const;
    void setComboPaperSourceName(const QString& name);

    // Whether a user's pick in a linked paper, source or quality box writes that setting (the default); off
    // where the program handles the boxes' picks itself.
    bool linksPicks() const;
    void setLinksPicks(bool on);

    // Takes over another component's printer and setting (and its profile's name), through the write paths,
    // so the linked boxes and the change signals follow; the printer object then holds them. Nothing is taken
    // where the other's printer went away.
    void adoptSetting(TPrinterDefinition& source);

    // The current printer's papers, sources (bins) and print qualities, as the linked boxes list them: each
    // entry's name, and its numbers (the id; a paper's size in tenths of a millimetre; a quality's value and
    // resolution). For a list of one's own, or a program without the boxes.
    const TPrinterCapabilities& capabilities() const;
    // The printer and setting the component shows, which a program may also use without it.
    TPrinterDefinitionModel& model() const;

    // Chooses the print quality whose name best matches.
    Q_INVOKABLE void SelectQuality(const QString& name);

    // Use in place of the printer object's newPage() inside a running job: the next page is printed with the
    // settings as they are now, on the same document where the printer allows it, else on a new one.
    Q_INVOKABLE void NewPage();

    // Write the current setting to the profile store's section named by Profile, and read it back through
    // the property writers. Nothing happens while Profile is empty, a single blank or begins with a control
    // character. SaveProfile raises Exception when a key could not be written (it still writes the others);
    // LoadProfile raises EConvertError for a number that does not convert, leaving the keys after it unread,
    // and EPrinter, changing nothing, where the profile's printer is not installed (see SelectPrinter).
    Q_INVOKABLE void SaveProfile();
    Q_INVOKABLE void LoadProfile();
    // Loads the profile's setting onto another printer than its own (one chosen as SelectPrinter does).
    void LoadProfile(const QString& printer);
    // The names of the profiles in the profile store, in the file's order (for a profile menu, say); none
    // where there is no profile file yet. Raises Exception where the file cannot be read.
    static QStringList ProfileNames() { return TPrinterDefinitionModel::ProfileNames(); }
    // The printer a profile names, as stored (LoadProfile chooses the installed printer that best matches
    // it); empty where the profile names none. Raises Exception where the profile file cannot be read.
    static QString ProfilePrinter(const QString& profile) { return TPrinterDefinitionModel::ProfilePrinter(profile); }
    // Removes a profile from the profile store, leaving the others as they were; false where there was none.
    // Raises Exception where the profile file cannot be rewritten.
    static bool DeleteProfile(const QString& profile) { return TPrinterDefinitionModel::DeleteProfile(profile); }

    void Loaded() override;

Q_SIGNALS:
    void OnPrinterChange(QObject* Sender);
    void OnPaperChange(QObject* Sender);
    void OnBinChange(QObject* Sender);
    void OnPrintQualityChange(QObject* Sender);
    // Sent by the settings object, which is its sender.
    void OnOrientationChange(QObject* Sender);
    void OnJobCountChange(QObject* Sender);
    // The number of copies changed (a program's write, a loaded profile, the setup dialog's Save).
    void OnCopiesChange(QObject* Sender);
    void unavailableReasonChanged(const QString& reason);
    void statusChanged(const Vandeck::TPrinterStatus& status);

protected:
    // The watch on the owner form: it reacts to the notifications and passes every event on.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TPrinterDefinitionPrivate;
    std::unique_ptr<TPrinterDefinitionPrivate> d;
};

}  // namespace Vandeck
