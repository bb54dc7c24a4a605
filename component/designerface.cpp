// The component's face for Qt Designer and for the code that uic makes of a form: the settings as the
// component's own properties, Qt's names of the setters, and the linked boxes by object name.

#include "component/printerdefinition_p.h"
#include "core/logging_p.h"
#include "core/sysutils.h"

namespace Vandeck {

namespace {

// A reading that may raise (the printer went away) answers fallback instead: Qt Designer reads every
// property, and nothing may unwind through Qt's frames.
template <typename Read, typename Value>
Value orFallback(Read read, Value fallback)
{
    try {
        return read();
    } catch (const Exception& e) {
        qCDebug(lcComponent) << "a property could not be read:" << e.message();
        return fallback;
    }
}

// A write through Qt raises nothing: what went wrong is logged, and the setting is as the write left it.
template <typename Write>
void withoutRaising(const char* property, Write write)
{
    try {
        write();
    } catch (const Exception& e) {
        qCWarning(lcComponent) << property << "was not written:" << e.message();
    }
}

// The box's object name where it is linked, else the name waiting to be linked.
QString boxName(const QComboBox* linked, const QString& waiting)
{
    return linked ? linked->objectName() : waiting;
}

}  // namespace

void TPrinterDefinition::setPrinterName(const QString& name)
{
    withoutRaising("PrinterName", [&] { d->m_model->setPrinterName(name); });
}

void TPrinterDefinition::setProfile(const QString& name)
{
    withoutRaising("Profile", [&] { SetProfile(name); });
}

void TPrinterDefinition::setUseWinDefaults(TUseWinDefaults value)
{
    withoutRaising("UseWinDefaults", [&] { SetUseWinDefaults(value); });
}

QString TPrinterDefinition::paperSize() const
{
    return orFallback([this] { return PrinterSettings()->PaperSize(); }, QString());
}

void TPrinterDefinition::setPaperSize(const QString& name)
{
    withoutRaising("PaperSize", [&] { PrinterSettings()->SetPaperSize(name); });
}

QString TPrinterDefinition::binSource() const
{
    return orFallback([this] { return PrinterSettings()->BinSource(); }, QString());
}

void TPrinterDefinition::setBinSource(const QString& name)
{
    withoutRaising("BinSource", [&] { PrinterSettings()->SetBinSource(name); });
}

TOrientation TPrinterDefinition::orientation() const
{
    return PrinterSettings()->Orientation();
}

void TPrinterDefinition::setOrientation(TOrientation value)
{
    withoutRaising("Orientation", [&] { PrinterSettings()->SetOrientation(value); });
}

int TPrinterDefinition::copies() const
{
    return PrinterSettings()->Copies();
}

void TPrinterDefinition::setCopies(int value)
{
    withoutRaising("Copies", [&] { PrinterSettings()->SetCopies(value); });
}

int TPrinterDefinition::printQuality() const
{
    return PrinterSettings()->PrintQuality();
}

void TPrinterDefinition::setPrintQuality(int value)
{
    withoutRaising("PrintQuality", [&] { PrinterSettings()->SetPrintQuality(value); });
}

TDuplexPrinting TPrinterDefinition::duplex() const
{
    return PrinterSettings()->Duplex();
}

void TPrinterDefinition::setDuplex(TDuplexPrinting value)
{
    withoutRaising("Duplex", [&] { PrinterSettings()->SetDuplex(value); });
}

double TPrinterDefinition::paperWidth() const
{
    return PrinterSettings()->PaperWidth();
}

void TPrinterDefinition::setPaperWidth(double millimetres)
{
    withoutRaising("PaperWidth", [&] { PrinterSettings()->SetPaperWidth(millimetres); });
}

double TPrinterDefinition::paperLength() const
{
    return PrinterSettings()->PaperLength();
}

void TPrinterDefinition::setPaperLength(double millimetres)
{
    withoutRaising("PaperLength", [&] { PrinterSettings()->SetPaperLength(millimetres); });
}

QString TPrinterDefinition::comboPrintQualityName() const
{
    return boxName(d->m_comboPrintQuality, d->m_printQualityBoxName);
}

void TPrinterDefinition::setComboPrintQualityName(const QString& name)
{
    d->m_printQualityBoxName = name;
    d->linkNamedBoxes();
}

QString TPrinterDefinition::comboPaperSizeName() const
{
    return boxName(d->m_comboPaperSize, d->m_paperSizeBoxName);
}

void TPrinterDefinition::setComboPaperSizeName(const QString& name)
{
    d->m_paperSizeBoxName = name;
    d->linkNamedBoxes();
}

QString TPrinterDefinition::comboPaperSourceName() const
{
    return boxName(d->m_comboPaperSource, d->m_paperSourceBoxName);
}

void TPrinterDefinition::setComboPaperSourceName(const QString& name)
{
    d->m_paperSourceBoxName = name;
    d->linkNamedBoxes();
}

void TPrinterDefinitionPrivate::linkNamedBoxes()
{
    // While the form is being set up its boxes may not be made yet: the end of the set-up links them.
    if (!model()->m_setUp)
        return;
    const struct {
        QString* name;
        void (TPrinterDefinition::*link)(QComboBox*);
    } boxes[] = {{&m_printQualityBoxName, &TPrinterDefinition::SetComboPrintQuality},
                 {&m_paperSizeBoxName, &TPrinterDefinition::SetComboPaperSize},
                 {&m_paperSourceBoxName, &TPrinterDefinition::SetComboPaperSource}};
    for (const auto& box : boxes) {
        if (box.name->isEmpty())
            continue;
        auto* found = q->window()->findChild<QComboBox*>(*box.name);
        if (!found)
            qCDebug(lcComponent) << "no box named" << *box.name << "to link in" << q->window();
        (q->*box.link)(found);
        box.name->clear();
    }
}

}  // namespace Vandeck
