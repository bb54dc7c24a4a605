#pragma once
// TPrinterSettings: the print setting that a TPrinterDefinitionModel binds to its printer (paper, bin,
// orientation, copies, print quality, duplex and the custom paper size). Every write goes at once into the
// printer's device mode through ApplyToDevMode; paper and bin are read and selected through the component.

#include <vandeck/model/types.h>
#include <vandeck/vandeck_export.h>

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

namespace Vandeck {

class TPrinterDefinitionModel;
class TPrinterSettingsPrivate;

class VANDECK_EXPORT TPrinterSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString PaperSize READ PaperSize WRITE SetPaperSize)
    Q_PROPERTY(QString BinSource READ BinSource WRITE SetBinSource)
    Q_PROPERTY(Vandeck::TOrientation Orientation READ Orientation WRITE SetOrientation)
    Q_PROPERTY(int Copies READ Copies WRITE SetCopies)
    Q_PROPERTY(int PrintQuality READ PrintQuality WRITE SetPrintQuality)
    Q_PROPERTY(Vandeck::TDuplexPrinting Duplex READ Duplex WRITE SetDuplex)
    Q_PROPERTY(double PaperWidth READ PaperWidth WRITE SetPaperWidth)
    Q_PROPERTY(double PaperLength READ PaperLength WRITE SetPaperLength)

public:
    explicit TPrinterSettings(TPrinterDefinitionModel* definition);
    ~TPrinterSettings() override;

    // The paper and bin names that the device mode holds (the stored names where it holds none of the list).
    QString PaperSize() const;
    void SetPaperSize(const QString& name);
    QString BinSource() const;
    void SetBinSource(const QString& name);

    TOrientation Orientation() const;
    void SetOrientation(TOrientation value);
    int32_t Copies() const;
    void SetCopies(int32_t value);  // below 1 counts as 1, above 32767 as 32767
    // -1 to -4 for the presets "Draft", "Low", "Medium", "High", or a horizontal resolution in dpi. Until it
    // is written (by the program, a stored form or a profile), the printer's own quality is in force.
    int32_t PrintQuality() const;
    void SetPrintQuality(int32_t value);  // a value the printer does not offer becomes -4
    // Until it is written, the printer's own duplex mode is in force.
    TDuplexPrinting Duplex() const;
    void SetDuplex(TDuplexPrinting value);
    // The custom paper size in millimetres; written only while the device mode holds the custom paper, and in
    // force at once. A size outside the printer's custom range raises EPrinter.
    double PaperWidth() const;
    void SetPaperWidth(double millimetres);
    double PaperLength() const;
    void SetPaperLength(double millimetres);

    // The display name of a print-quality value (of the resolution in force, where it is that value); empty for
    // values that have none.
    QString GetQualityName(int32_t value) const;

    // Writes every setting into the printer's device mode, in a fixed order, and records in FChanged
    // whether a field changed.
    void ApplyToDevMode();

private:
    friend class TPrinterSettingsPrivate;
    std::unique_ptr<TPrinterSettingsPrivate> d;
};

}  // namespace Vandeck
