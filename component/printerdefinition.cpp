// Construction, destruction, the loaded-notification and the component's own simple properties.

#include "component/printerdefinition.h"

#include "platform/application.h"
#include "platform/notify.h"
#include "platform/printer.h"
#include "platform/textrules.h"

#include <QTimer>

namespace Vandeck {

TPrinterDefinition::TPrinterDefinition(QWidget* parent)
    : TPrinterDefinition(parent ? parent->window() : nullptr, parent)
{
}

TPrinterDefinition::TPrinterDefinition(QObject* owner, QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    describe(this, tr("Printer"), tr("The printer that the print settings belong to"));
    connect(this, &QComboBox::activated, this, Application::guarded([this](int) { PrinterComboChange(this); }));
    static const bool followsJobs = [] {
        setBeforeDocument(&TPrinterDefinition::takePrinterForDocument);
        setAfterDocument(&TPrinterDefinition::deliverHeldBackNotifications);
        return true;
    }();
    Q_UNUSED(followsJobs);
    FUpdating = true;
    m_settings = new TPrinterSettings(this);
    FPrinterList = Printer()->printers();
    UpdatePrinterInfo();
    updateUnavailableReason();
    HookOwnerWindow(owner);
    // A component made in code that nobody ends the set-up of (Loaded) ends it itself once the event loop
    // runs, so its lists fill and its setters work; a form being loaded ends it through the loader.
    QTimer::singleShot(0, this, Application::guarded([this] {
                           if (!m_setUp && !loading() && !Printer()->printing())
                               Loaded();
                       }));
}

TPrinterDefinition::~TPrinterDefinition()
{
    if (m_hooked) {
        if (FHookWnd)
            FHookWnd->removeEventFilter(this);
        Notifications::unsubscribe();
    }
}

void TPrinterDefinition::Loaded()
{
    TLoadable::Loaded();
    m_setUp = true;
    linkNamedBoxes();
    const QString bin = m_settings->FBinSource;
    const QString paper = m_settings->FPaperSize;
    FUpdating = false;
    UpdateControls();
    m_settings->SetPaperSize(paper);
    m_settings->SetBinSource(bin);
    m_settings->FChanged = false;
    ResetPrinterDC();
}

void TPrinterDefinition::updateUnavailableReason()
{
    QString reason;
    if (FPrinterList.isEmpty()) {
        reason = Printer()->printSystem().lastError();
        if (reason.isEmpty())
            reason = tr("No printer is installed");
    } else if (printerGone()) {
        reason = goneReason();
    } else if (m_printerUnreadable) {
        // The printer is listed, but what it offers could not be read (its server stopped answering).
        reason = Printer()->printSystem().lastError();
    }
    // A printer that went shows in the closed list, though no entry of it is left to choose.
    setPlaceholderText(printerGone() ? tr("%1 (not installed)").arg(m_printerText) : QString());
    if (reason != m_unavailableReason) {
        m_unavailableReason = reason;
        emit unavailableReasonChanged(reason);
    }
}

bool TPrinterDefinition::printerGone() const
{
    return printerGoneFrom(FPrinterList);
}

bool TPrinterDefinition::printerGoneFrom(const QStringList& printers) const
{
    return !printers.isEmpty() && !m_printerText.isEmpty() && !printers.contains(m_printerText);
}

QString TPrinterDefinition::goneReason() const
{
    return tr("The printer %1 is no longer installed").arg(m_printerText);
}

void TPrinterDefinition::SetProfile(const QString& name)
{
    FProfile = leftCharacters(name, 80);
}

void TPrinterDefinition::SetUseWinDefaults(TUseWinDefaults value)
{
    m_useWinDefaults = value;
    ReselectPrinter();
}

}  // namespace Vandeck
