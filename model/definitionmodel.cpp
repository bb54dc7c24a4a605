// Construction, the end of the set-up, the model's own simple properties, and why its printer cannot print.

#include "model/definitionmodel.h"

#include "core/sysutils.h"
#include "core/textrules_p.h"
#include "printing/printer.h"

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
    : QObject(parent), m_view(view), m_sender(sender ? sender : this)
{
    static const bool followsJobs = [] {
        setAfterDocument(&TPrinterDefinitionModel::deliverHeldBackNotifications);
        return true;
    }();
    Q_UNUSED(followsJobs);
    FUpdating = true;
    m_settings = new TPrinterSettings(this);
    FPrinterList = Printer()->printers();
    UpdatePrinterInfo();
    updateUnavailableReason();
    // Without a view nothing is restored: the setters work at once.
    if (!m_view)
        Loaded();
}

void TPrinterDefinitionModel::Loaded()
{
    m_setUp = true;
    if (m_view)
        m_view->setUpEnded();
    const QString bin = m_settings->FBinSource;
    const QString paper = m_settings->FPaperSize;
    FUpdating = false;
    UpdateControls();
    m_settings->SetPaperSize(paper);
    m_settings->SetBinSource(bin);
    m_settings->FChanged = false;
    ResetPrinterDC();
}

void TPrinterDefinitionModel::updateUnavailableReason()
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
        emit unavailableReasonChanged(reason);
    }
}

bool TPrinterDefinitionModel::printerGone() const
{
    return printerGoneFrom(FPrinterList);
}

bool TPrinterDefinitionModel::printerGoneFrom(const QStringList& printers) const
{
    return !printers.isEmpty() && !m_printerText.isEmpty() && !printers.contains(m_printerText);
}

QString TPrinterDefinitionModel::goneReason() const
{
    return definitionText(QT_TRANSLATE_NOOP("Vandeck::TPrinterDefinition", "The printer %1 is no longer installed"))
        .arg(m_printerText);
}

void TPrinterDefinitionModel::SetProfile(const QString& name)
{
    FProfile = leftCharacters(name, 80);
    m_profileCut = FProfile != name;
}

void TPrinterDefinitionModel::SetUseWinDefaults(TUseWinDefaults value)
{
    // The set has five members; other bits would be stored in profiles that could then not be loaded.
    if (const int bits = value.toInt(); bits < 0 || bits > 0x1F)
        throw EConvertError(QCoreApplication::translate("Vandeck", "'%1' is not a valid WinDefault value").arg(bits));
    m_useWinDefaults = value;
    ReselectPrinter();
}

QString TPrinterDefinitionModel::printerName()
{
    const QString current = currentPrinterOrNone();
    return current.isEmpty() ? FPrinterName : current;
}

void TPrinterDefinitionModel::setPrinterName(const QString& name)
{
    try {
        SelectPrinter(name);
    } catch (const EPrinter&) {
        FPrinterName = name;  // chosen when printers appear
        throw;
    }
}

}  // namespace Vandeck
