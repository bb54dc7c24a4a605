#pragma once
// The state of a TPrinterSettings and the work behind its API: the setting as written, and its writing into
// the device mode of the model it belongs to.

#include "model/printersettings.h"

namespace Vandeck {

class TPrinterDefinitionModelPrivate;

// A number that a setting of the given name cannot hold (outside [low, high]) raises EConvertError
// "'<text>' is not a valid <name> value", with the number as it was given; else it is returned. An
// enumeration's value that is none of its members would print as some other member, and be saved in profiles
// that could then not be loaded.
int32_t requireWithin(int32_t value, int32_t low, int32_t high, const QString& text, const char* name);

class TPrinterSettingsPrivate {
public:
    TPrinterSettingsPrivate(TPrinterSettings* q, TPrinterDefinitionModelPrivate* definition)
        : q(q), FDefinition(definition)
    {
    }
    static TPrinterSettingsPrivate* get(const TPrinterSettings* settings) { return settings->d.get(); }

    // The work behind the API.
    QString PaperSize() const;
    void SetPaperSize(const QString& name);
    QString BinSource() const;
    void SetBinSource(const QString& name);
    TOrientation Orientation() const { return m_orientation; }
    void SetOrientation(TOrientation value);
    int32_t Copies() const { return m_copies; }
    void SetCopies(int32_t value);
    int32_t PrintQuality() const { return m_printQuality; }
    void SetPrintQuality(int32_t value);
    TDuplexPrinting Duplex() const { return m_duplex; }
    void SetDuplex(TDuplexPrinting value);
    double PaperWidth() const { return FPaperWidth; }
    void SetPaperWidth(double millimetres);
    double PaperLength() const { return FPaperLength; }
    void SetPaperLength(double millimetres);
    QString GetQualityName(int32_t value) const;
    void ApplyToDevMode();

    void SetDevModeField(int16_t& field, int32_t value);
    void storeDevModeField(int16_t& field, int16_t value);
    bool customPaperSelected() const;
    void setCustomSize(double& size, double millimetres, int smallest, int largest, const char* outside);
    // A resolution with its vertical resolution (0: the first the printer offers with that horizontal one).
    void setQuality(int32_t value, int32_t yResolution);

    TPrinterSettings* const q;
    TPrinterDefinitionModelPrivate* const FDefinition;
    QString FPaperSize;
    QString FBinSource;
    int32_t m_copies = 1;
    TOrientation m_orientation = Portrait;
    int32_t m_printQuality = -4;
    int32_t m_yResolution = 0;
    TDuplexPrinting m_duplex = Simplex;
    // Duplex and quality that nothing wrote follow the printer's defaults, as paper and bin without a name do.
    bool m_qualityWritten = false;
    bool m_duplexWritten = false;
    double FPaperWidth = 0;
    double FPaperLength = 0;
    bool FChanged = false;
};

}  // namespace Vandeck
