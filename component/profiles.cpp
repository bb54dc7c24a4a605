// Settings profiles: a complete setting saved under a named section of the profile store and loaded back
// through the same property writers that application code uses.

#include "component/definitionmodel.h"
#include "component/findbestmatch.h"

#include "platform/printer.h"
#include "platform/profilestore.h"
#include "platform/sysutils.h"
#include "platform/textrules.h"

#include <QCoreApplication>
#include <QLocale>

#include <optional>

namespace Vandeck {

namespace {

// Every text handed to the store, and every value read from it, holds at most this many characters.
constexpr int profileTextLimit = 100;

const QString landscapeText = QStringLiteral("LandScape");
const QString portraitText = QStringLiteral("Portrait");

// An empty profile, a single blank, or one whose first character is a control character names no section.
bool skipsProfile(const QString& profile)
{
    return profile.isEmpty() || profile == QStringLiteral(" ") || profile[0].unicode() < 0x20;
}

// A profile the store holds no section for, in a store that could be read.
bool isNewProfile(const QString& profile)
{
    const ProfileStore store;
    const QStringList sections = store.sections();
    return store.lastError().isEmpty() &&
           !sections.contains(leftCharacters(profile, profileTextLimit), Qt::CaseInsensitive);
}

// A number read from a profile that must lie within [low, high] to mean anything.
int32_t memberOf(const QString& text, int32_t low, int32_t high, const char* what)
{
    const int32_t value = StrToInt(text);
    if (value < low || value > high)
        throw EConvertError(
            QCoreApplication::translate("Vandeck", "'%1' is not a valid %2 value").arg(text, QLatin1String(what)));
    return value;
}

QString millimetresText(double millimetres)
{
    return QLocale::c().toString(millimetres, 'g', QLocale::FloatingPointShortest);
}

// A size read from a profile, in millimetres; none where the section has no such key.
std::optional<double> millimetresOf(const QString& text, const char* what)
{
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double millimetres = QLocale::c().toDouble(text, &ok);
    if (!ok)
        throw EConvertError(
            QCoreApplication::translate("Vandeck", "'%1' is not a valid %2 value").arg(text, QLatin1String(what)));
    return millimetres;
}

// A key of a profile's section, or defaultValue; a profile file that cannot be read is reported, never taken
// for one without the profile.
QString readProfileKey(const QString& profile, const QString& key, const QString& defaultValue)
{
    const ProfileStore store;
    const QString value =
        store.getProfileString(leftCharacters(profile, profileTextLimit), leftCharacters(key, profileTextLimit),
                               leftCharacters(defaultValue, profileTextLimit));
    if (!store.lastError().isEmpty())
        throw Exception(QCoreApplication::translate("Vandeck", "The profile '%1' was not loaded: %2")
                            .arg(profile, store.lastError()));
    return leftCharacters(value, profileTextLimit);
}

}  // namespace

bool TPrinterDefinitionModel::WriteKey(const QString& key, const QString& value, QString* why)
{
    const ProfileStore store;
    if (store.writeProfileString(leftCharacters(FProfile, profileTextLimit), leftCharacters(key, profileTextLimit),
                                 leftCharacters(value, profileTextLimit)))
        return true;
    *why = store.lastError();
    return false;
}

QString TPrinterDefinitionModel::ReadKey(const QString& key, const QString& defaultValue)
{
    return readProfileKey(FProfile, key, defaultValue);
}

void TPrinterDefinitionModel::SaveProfile()
{
    if (skipsProfile(FProfile))
        return;
    // Each value is read from its property when it is written; a key that cannot be written does not stop
    // the others, but the save as a whole is reported as failed.
    // A failure of the file itself (locked, read-only, unreadable) ends the save: every key would fail
    // alike, each after its own wait for the lock.
    QStringList failures;
    bool fileFailed = false;
    const auto write = [&](const QString& key, const QString& value) {
        QString why;
        if (fileFailed || WriteKey(key, value, &why))
            return;
        failures << QStringLiteral("%1 (%2)").arg(key, why);
        fileFailed = ProfileStore::holds(leftCharacters(FProfile, profileTextLimit), key,
                                         leftCharacters(value, profileTextLimit));
    };
    const TPrinterSettings* s = m_settings;
    write(QStringLiteral("PrinterName"), CurrentPrinter());
    write(QStringLiteral("PaperSize"), s->PaperSize());
    write(QStringLiteral("BinSource"), s->BinSource());
    write(QStringLiteral("Orientation"), s->Orientation() == Landscape ? landscapeText : portraitText);
    write(QStringLiteral("PrintQuality"), QString::number(s->PrintQuality()));
    write(QStringLiteral("Duplex"), QString::number(int(s->Duplex())));
    write(QStringLiteral("Copies"), QString::number(s->Copies()));
    write(QStringLiteral("WinDefault"), QString::number(m_useWinDefaults.toInt()));
    // The names above are in the language of the program and the spelling of the printer; these keys say
    // the same in every language and on every printer that has the paper, and keep a custom size.
    write(QStringLiteral("PaperKey"), m_capabilities.paperKey(FPaperId));
    write(QStringLiteral("BinKey"), m_capabilities.binKey(FBinId));
    write(QStringLiteral("PaperWidth"), millimetresText(s->PaperWidth()));
    write(QStringLiteral("PaperLength"), millimetresText(s->PaperLength()));
    // Of two resolutions alike across (1200 x 1200 and 1200 x 600 dpi), the one chosen.
    write(QStringLiteral("YResolution"), QString::number(s->PrintQuality() > 0 ? s->m_yResolution : 0));
    if (!failures.isEmpty())
        throw Exception(QCoreApplication::translate("Vandeck", "The profile '%1' was not saved completely: %2")
                            .arg(FProfile, failures.join(QStringLiteral("; "))));
}

QStringList TPrinterDefinitionModel::ProfileNames()
{
    const ProfileStore store;
    QStringList names;
    for (const QString& section : store.sections())
        if (!skipsProfile(section))
            names.append(section);
    // A file that cannot be read is not a file without profiles.
    if (!store.lastError().isEmpty())
        throw Exception(
            QCoreApplication::translate("Vandeck", "The profiles could not be listed: %1").arg(store.lastError()));
    return names;
}

QString TPrinterDefinitionModel::ProfilePrinter(const QString& profile)
{
    return skipsProfile(profile) ? QString() : readProfileKey(profile, QStringLiteral("PrinterName"), QString());
}

bool TPrinterDefinitionModel::DeleteProfile(const QString& profile)
{
    if (skipsProfile(profile))
        return false;
    const ProfileStore store;
    bool removed = false;
    if (!store.removeSection(leftCharacters(profile, profileTextLimit), &removed))
        throw Exception(QCoreApplication::translate("Vandeck", "The profile '%1' was not deleted: %2")
                            .arg(profile, store.lastError()));
    return removed;
}

void TPrinterDefinitionModel::LoadProfile()
{
    loadProfile(nullptr);
}

void TPrinterDefinitionModel::LoadProfile(const QString& printer)
{
    loadProfile(&printer);
}

void TPrinterDefinitionModel::loadProfile(const QString* onPrinter)
{
    if (skipsProfile(FProfile))
        return;
    TPrinterSettings* s = m_settings;

    const QString current = CurrentPrinter();
    if (!onPrinter && isNewProfile(FProfile)) {
        // A profile not saved yet starts from its printer's own paper and tray, and takes those of each
        // printer chosen for it until a paper or tray is chosen, never the names of the setting before it.
        if (const qsizetype index = Printer()->printers().indexOf(current); index >= 0)
            adoptPrinter(int(index));
        s->FPaperSize.clear();
        s->FBinSource.clear();
        FPaperId = 0;
        FBinId = 0;
        s->ApplyToDevMode();
        UpdateControls();
        return;
    }
    const QString printer = onPrinter ? *onPrinter : ReadKey(QStringLiteral("PrinterName"), current);
    // A missing key reads as the current printer's name cut to 100 characters; it keeps the current printer
    // (a key that holds that cut name is another printer's, which the name then chooses).
    const bool missing = !onPrinter && printer != current && printer == leftCharacters(current, profileTextLimit) &&
                         ReadKey(QStringLiteral("PrinterName"), QString()).isEmpty();
    // A profile that follows the default printer needs its stored printer no more (a number that does not
    // convert is reported where the set is read below).
    const bool followsDefault =
        TUseWinDefaults::fromInt(ReadKey(QStringLiteral("WinDefault"), QStringLiteral("0")).toInt())
            .testFlag(DefaultPrinter);
    const bool absent = followsDefault && FindPrinter(printer, Printer()->printers()) < 0;
    // A profile of a printer that went (the component's own too) raises, saying whose printer it is.
    if ((printer != CurrentPrinter() || printerGone()) && !missing && !absent) {
        const QStringList printers = Printer()->printers();
        if (!onPrinter && !followsDefault && !printers.isEmpty() && FindPrinter(printer, printers) < 0)
            throw EPrinter(
                QCoreApplication::translate("Vandeck", "The profile %1 is for the printer %2, which is not installed")
                    .arg(FProfile, printer));
        SelectPrinter(printer);
    }
    const QString paper = ReadKey(QStringLiteral("PaperSize"), CurrentPaper());
    s->SetPaperSize(paper);
    const QString bin = ReadKey(QStringLiteral("BinSource"), CurrentBin());
    s->SetBinSource(bin);
    s->SetOrientation(ReadKey(QStringLiteral("Orientation"), portraitText).startsWith(u'L') ? Landscape : Portrait);
    // (A section without the vertical resolution takes the first of the printer's with that value across.)
    s->setQuality(StrToInt(ReadKey(QStringLiteral("PrintQuality"), QString::number(s->PrintQuality()))),
                  ReadKey(QStringLiteral("YResolution"), QStringLiteral("0")).toInt());
    s->SetDuplex(TDuplexPrinting(
        memberOf(ReadKey(QStringLiteral("Duplex"), QString::number(int(s->Duplex()))), Simplex, ShortEdge, "Duplex")));
    s->SetCopies(StrToInt(ReadKey(QStringLiteral("Copies"), QString::number(s->Copies()))));
    SetUseWinDefaults(TUseWinDefaults::fromInt(memberOf(
        ReadKey(QStringLiteral("WinDefault"), QString::number(m_useWinDefaults.toInt())), 0, 31, "WinDefault")));
    // The set comes last in the section: while the component still followed the printer's paper or tray,
    // the profile's names were replaced by the printer's. Where the profile's set follows them no more, its
    // names are applied again (a name already in force changes nothing).
    if (!m_useWinDefaults.testFlag(DefaultPaperSize))
        s->SetPaperSize(paper);
    if (!m_useWinDefaults.testFlag(DefaultBin))
        s->SetBinSource(bin);
    loadLanguageFreeKeys(paper);
    UpdateControls();
}

void TPrinterDefinitionModel::loadLanguageFreeKeys(const QString& paper)
{
    // A section saved in another language, or on another printer, names its paper and bin in words this
    // printer may spell otherwise: its keys choose them, else a paper of its size. A section without the keys
    // (saved before they were written, or by hand) loads by its names alone.
    TPrinterSettings* s = m_settings;
    const QString paperKey = ReadKey(QStringLiteral("PaperKey"), QString());
    const QString binKey = ReadKey(QStringLiteral("BinKey"), QString());
    const std::optional<double> width = millimetresOf(ReadKey(QStringLiteral("PaperWidth"), QString()), "PaperWidth");
    const std::optional<double> length =
        millimetresOf(ReadKey(QStringLiteral("PaperLength"), QString()), "PaperLength");
    if (!m_useWinDefaults.testFlag(DefaultPaperSize)) {
        std::optional<WordRefEntry> entry = m_capabilities.paperWithKey(paperKey);
        if (!entry && !m_capabilities.offeredPapers().names().contains(paper) && width && length)
            entry = m_capabilities.paperOfSize(QSize(qRound(*width * 10), qRound(*length * 10)));
        if (entry)
            s->SetPaperSize(entry->name);
        if (IsCustomPaper() && width && length) {
            s->SetPaperWidth(*width);
            s->SetPaperLength(*length);
        }
    }
    if (!m_useWinDefaults.testFlag(DefaultBin))
        if (const std::optional<WordRefEntry> entry = m_capabilities.binWithKey(binKey))
            s->SetBinSource(entry->name);
}

}  // namespace Vandeck
