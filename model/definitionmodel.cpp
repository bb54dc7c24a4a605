// Construction, the end of the set-up, the model's own simple properties, and why its printer cannot print.

#include "model/definitionmodel_p.h"

#include "core/sysutils.h"
#include "core/textrules_p.h"
#include "printing/printer_p.h"

#include <QCoreApplication>

namespace Vandeck {

namespace {

// The model's texts are the component's: one translation serves both (the texts are marked where they
// stand, so lupdate finds them).
QString definitionText(const char* text)
{
    return QCoreApplication::translate("Vandeck::TPrinterDefinition", text);
}

}  // namespace

TPrinterDefinitionModel::TPrinterDefinitionModel(TPrinterDefinitionView* view, QObject* sender, QObject* parent)
    : QObject(parent), d(std::make_unique<TPrinterDefinitionModelPrivate>(this, view, sender))
{
    static const bool followsJobs = [] {
        setAfterDocument(&TPrinterDefinitionModelPrivate::deliverHeldBackNotifications);
        return true;
    }();
    Q_UNUSED(followsJobs);
    d->FUpdating = true;
    d->m_settings = new TPrinterSettings(this);
    d->FPrinterList = Printer()->printers();
    d->UpdatePrinterInfo();
    d->updateUnavailableReason();
    d->updateStatus();
    // Without a view nothing is restored: the setters work at once.
    if (!view)
        Loaded();
}

TPrinterDefinitionModel::~TPrinterDefinitionModel() = default;

TPrinterDefinitionModelPrivate::TPrinterDefinitionModelPrivate(TPrinterDefinitionModel* q, TPrinterDefinitionView* view,
                                                               QObject* sender)
    : q(q), m_view(view), m_sender(sender ? sender : q)
{
}

// The API, done by the private part.
void TPrinterDefinitionModel::Loaded()
{
    d->Loaded();
}

QString TPrinterDefinitionModel::unavailableReason() const
{
    return d->m_unavailableReason;
}

TPrinterStatus TPrinterDefinitionModel::status() const
{
    return d->m_status;
}

void TPrinterDefinitionModel::printerStatusChanged(const QStringList& printers)
{
    if (printers.contains(d->FDevice.section(u'/', 0, 0), Qt::CaseInsensitive))
        d->updateStatus();
}

TPrinterSettings* TPrinterDefinitionModel::PrinterSettings() const
{
    return d->m_settings;
}

const TPrinterCapabilities& TPrinterDefinitionModel::capabilities() const
{
    return d->m_capabilities;
}

QString TPrinterDefinitionModel::CurrentPrinter()
{
    return d->CurrentPrinter();
}

void TPrinterDefinitionModel::SelectPrinter(const QString& name)
{
    d->SelectPrinter(name);
}

QString TPrinterDefinitionModel::printerName()
{
    return d->printerName();
}

void TPrinterDefinitionModel::setPrinterName(const QString& name)
{
    d->setPrinterName(name);
}

QString TPrinterDefinitionModel::Profile() const
{
    return d->FProfile;
}

void TPrinterDefinitionModel::SetProfile(const QString& name)
{
    d->SetProfile(name);
}

TUseWinDefaults TPrinterDefinitionModel::UseWinDefaults() const
{
    return d->m_useWinDefaults;
}

void TPrinterDefinitionModel::SetUseWinDefaults(TUseWinDefaults value)
{
    d->SetUseWinDefaults(value);
}

void TPrinterDefinitionModel::SelectQuality(const QString& name)
{
    d->SelectQuality(name);
}

void TPrinterDefinitionModel::NewPage()
{
    d->NewPage();
}

void TPrinterDefinitionModel::SaveProfile()
{
    d->SaveProfile();
}

void TPrinterDefinitionModel::LoadProfile()
{
    d->LoadProfile();
}

void TPrinterDefinitionModel::LoadProfile(const QString& printer)
{
    d->LoadProfile(printer);
}

void TPrinterDefinitionModel::adoptSetting(TPrinterDefinitionModel& source)
{
    d->adoptSetting(*source.d);
}

void TPrinterDefinitionModelPrivate::Loaded()
{
    m_setUp = true;
    if (m_view)
        m_view->setUpEnded();
    const QString bin = settings()->FBinSource;
    const QString paper = settings()->FPaperSize;
    FUpdating = false;
    UpdateControls();
    m_settings->SetPaperSize(paper);
    m_settings->SetBinSource(bin);
    settings()->FChanged = false;
    ResetPrinterDC();
}

void TPrinterDefinitionModelPrivate::updateUnavailableReason()
{
    QString reason;
    if (FPrinterList.isEmpty()) {
        reason = Printer()->printSystem().lastError();
        if (reason.isEmpty())
            reason = definitionText(QT_TRANSLATE_NOOP("Vandeck::TPrinterDefinition", "No printer is installed"));
    } else if (printerGone()) {
        reason = goneReason();
    } else if (m_printerUnreadable) {
        // The printer is listed, but what it offers could not be read (its server stopped answering).
        reason = Printer()->printSystem().lastError();
    }
    // A printer that went shows in the closed list, though no entry of it is left to choose.
    if (m_view)
        m_view->showPlaceholder(
            printerGone() ? definitionText(QT_TRANSLATE_NOOP("Vandeck::TPrinterDefinition", "%1 (not installed)"))
                                .arg(m_printerText)
                          : QString());
    if (reason != m_unavailableReason) {
        m_unavailableReason = reason;
        emit q->unavailableReasonChanged(reason);
    }
}

void TPrinterDefinitionModelPrivate::updateStatus()
{
    // A printer that went away, or none, says nothing.
    const TPrinterStatus status =
        FDevice.isEmpty() || printerGone() ? TPrinterStatus() : Printer()->printSystem().printerStatus(FDevice);
    if (status != m_status) {
        m_status = status;
        emit q->statusChanged(status);
    }
}

bool TPrinterDefinitionModelPrivate::printerGone() const
{
    return printerGoneFrom(FPrinterList);
}

bool TPrinterDefinitionModelPrivate::printerGoneFrom(const QStringList& printers) const
{
    return !printers.isEmpty() && !m_printerText.isEmpty() && !printers.contains(m_printerText);
}

QString TPrinterDefinitionModelPrivate::goneReason() const
{
    return definitionText(QT_TRANSLATE_NOOP("Vandeck::TPrinterDefinition", "The printer %1 is no longer installed"))
        .arg(m_printerText);
}

void TPrinterDefinitionModelPrivate::SetProfile(const QString& name)
{
    FProfile = leftCharacters(name, 80);
    m_profileCut = FProfile != name;
}

void TPrinterDefinitionModelPrivate::SetUseWinDefaults(TUseWinDefaults value)
{
    // The set has five members; other bits would be stored in profiles that could then not be loaded.
    const int bits = value.toInt();
    requireWithin(bits, 0, 0x1F, QString::number(bits), "WinDefault");
    m_useWinDefaults = value;
    ReselectPrinter();
}

QString TPrinterDefinitionModelPrivate::printerName()
{
    const QString current = currentPrinterOrNone();
    return current.isEmpty() ? FPrinterName : current;
}

void TPrinterDefinitionModelPrivate::setPrinterName(const QString& name)
{
    try {
        SelectPrinter(name);
    } catch (const EPrinter&) {
        FPrinterName = name;  // chosen when printers appear
        throw;
    }
}

}  // namespace Vandeck
