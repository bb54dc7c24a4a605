// The settings' API, done by their private part.

#include "model/definitionmodel_p.h"

namespace Vandeck {

// The definition is also the QObject parent, so the settings are deleted with their model at the
// latest; the private part only stores both pointers here.
TPrinterSettings::TPrinterSettings(TPrinterDefinitionModel* definition)
    : QObject(definition),
      d(std::make_unique<TPrinterSettingsPrivate>(this, TPrinterDefinitionModelPrivate::get(definition)))
{
}

// Defaulted here because the header only forward-declares the private class, and unique_ptr needs
// the complete type to delete it.
TPrinterSettings::~TPrinterSettings() = default;

QString TPrinterSettings::PaperSize() const
{
    return d->PaperSize();
}

void TPrinterSettings::SetPaperSize(const QString& name)
{
    d->SetPaperSize(name);
}

QString TPrinterSettings::BinSource() const
{
    return d->BinSource();
}

void TPrinterSettings::SetBinSource(const QString& name)
{
    d->SetBinSource(name);
}

TOrientation TPrinterSettings::Orientation() const
{
    return d->Orientation();
}

void TPrinterSettings::SetOrientation(TOrientation value)
{
    d->SetOrientation(value);
}

int32_t TPrinterSettings::Copies() const
{
    return d->Copies();
}

void TPrinterSettings::SetCopies(int32_t value)
{
    d->SetCopies(value);
}

int32_t TPrinterSettings::PrintQuality() const
{
    return d->PrintQuality();
}

// Carries no vertical resolution; a profile load calls the private setQuality instead, so that
// 1200 x 600 dpi stays distinct from 1200 x 1200.
void TPrinterSettings::SetPrintQuality(int32_t value)
{
    d->SetPrintQuality(value);
}

TDuplexPrinting TPrinterSettings::Duplex() const
{
    return d->Duplex();
}

void TPrinterSettings::SetDuplex(TDuplexPrinting value)
{
    d->SetDuplex(value);
}

double TPrinterSettings::PaperWidth() const
{
    return d->PaperWidth();
}

// Select the custom paper first, as loadLanguageFreeKeys does, or the size is not written.
void TPrinterSettings::SetPaperWidth(double millimetres)
{
    d->SetPaperWidth(millimetres);
}

double TPrinterSettings::PaperLength() const
{
    return d->PaperLength();
}

void TPrinterSettings::SetPaperLength(double millimetres)
{
    d->SetPaperLength(millimetres);
}

QString TPrinterSettings::GetQualityName(int32_t value) const
{
    return d->GetQualityName(value);
}

// Callers that clear the paper and bin names also zero FPaperId and FBinId before this call.
void TPrinterSettings::ApplyToDevMode()
{
    d->ApplyToDevMode();
}

}  // namespace Vandeck
