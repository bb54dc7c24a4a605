// Settings profiles: a complete setting saved under a named section of the profile store and loaded back
// through the same property writers that application code uses.

#include "model/definitionmodel_p.h"
#include "model/findbestmatch.h"

#include "core/profilestore_p.h"
#include "core/sysutils.h"
#include "core/textrules_p.h"
#include "printing/printer.h"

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
    return requireWithin(StrToInt(text), low, high, text, what);
}

QString millimetresText(double millimetres)
{
    return QLocale::c().toString(millimetres, 'g', QLocale::FloatingPointShortest);
}

// A size read from a profile, in millimetres; none where the section has no such key.
std::optional<double> millimetresOf(const std::optional<QString>& text, const char* what)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    bool ok = false;
    const double millimetres = QLocale::c().toDouble(*text, &ok);
    if (!ok)
        throw EConvertError(
            QCoreApplication::translate("Vandeck", "'%1' is not a valid %2 value").arg(*text, QLatin1String(what)));
    return millimetres;
}

// The profile's section as the file holds it now; a profile file that cannot be read is reported, never taken
// for one without the profile.
ProfileSection readSection(const QString& profile)
{
    const ProfileStore store;
    ProfileSection section = store.section(leftCharacters(profile, profileTextLimit));
    if (!store.lastError().isEmpty())
        throw Exception(QCoreApplication::translate("Vandeck", "The profile '%1' was not loaded: %2")
                            .arg(profile, store.lastError()));
    return section;
}

// A key's value as a profile holds it, at most 100 characters; none where the key is missing.
std::optional<QString> keyOf(const ProfileSection& section, const char* key)
{
    const QString name = QLatin1String(key);
    if (!section.has(name))
        return std::nullopt;
    return leftCharacters(section.value(name, QString()), profileTextLimit);
}

std::optional<int32_t> integerOf(const std::optional<QString>& text)
{
    return text ? std::optional<int32_t>(StrToInt(*text)) : std::nullopt;
}

std::optional<int32_t> memberOf(const std::optional<QString>& text, int32_t low, int32_t high, const char* what)
{
    return text ? std::optional<int32_t>(memberOf(*text, low, high, what)) : std::nullopt;
}

}  // namespace

// A profile's keys as its section held them at one moment, every number converted and checked, so that a
// profile that cannot be loaded is refused before anything changes. A missing key is none: the value in
// force when its turn comes stays.
struct TPrinterDefinitionModelPrivate::StoredProfile {
    explicit StoredProfile(const ProfileSection& section)
        : printer(keyOf(section, "PrinterName")), paper(keyOf(section, "PaperSize")), bin(keyOf(section, "BinSource")),
          orientation(keyOf(section, "Orientation")), quality(integerOf(keyOf(section, "PrintQuality"))),
          yResolution(keyOf(section, "YResolution").value_or(QString()).toInt()),
          duplex(memberOf(keyOf(section, "Duplex"), Simplex, ShortEdge, "Duplex")),
          copies(integerOf(keyOf(section, "Copies"))),
          winDefault(memberOf(keyOf(section, "WinDefault"), 0, 31, "WinDefault")),
          paperKey(keyOf(section, "PaperKey").value_or(QString())),
          binKey(keyOf(section, "BinKey").value_or(QString())),
          width(millimetresOf(keyOf(section, "PaperWidth"), "PaperWidth")),
          length(millimetresOf(keyOf(section, "PaperLength"), "PaperLength"))
    {
    }
    std::optional<QString> printer, paper, bin, orientation;
    std::optional<int32_t> quality;
    int32_t yResolution;  // 0: the first of the printer's resolutions with the quality's value across
    std::optional<int32_t> duplex, copies, winDefault;
    QString paperKey, binKey;
    std::optional<double> width, length;
};

void TPrinterDefinitionModelPrivate::refuseAnUnusableProfileName() const
{
    if (m_profileCut)
        throw Exception(QCoreApplication::translate("Vandeck", "A profile name holds at most 80 characters: '%1...' is "
                                                               "longer, and would name another profile")
                            .arg(FProfile));
    if (!QStringView(FProfile).isValidUtf16())
        throw Exception(QCoreApplication::translate("Vandeck", "The profile name '%1' holds bytes that are not UTF-8, "
                                                               "and would name another profile")
                            .arg(FProfile));
}

void TPrinterDefinitionModelPrivate::SaveProfile()
{
    if (skipsProfile(FProfile))
        return;
    refuseAnUnusableProfileName();
    // The section is written whole in one go: another program reads it as it was or as saved here, and two
    // saves of it never mix. A key that the file cannot hold does not stop the others, but the save as a
    // whole is reported as failed.
    const TPrinterSettingsPrivate* s = settings();
    ProfileKeys keys{
        {QStringLiteral("PrinterName"), CurrentPrinter()},
        {QStringLiteral("PaperSize"), s->PaperSize()},
        {QStringLiteral("BinSource"), s->BinSource()},
        {QStringLiteral("Orientation"), s->Orientation() == Landscape ? landscapeText : portraitText},
        {QStringLiteral("PrintQuality"), QString::number(s->PrintQuality())},
        {QStringLiteral("Duplex"), QString::number(int(s->Duplex()))},
        {QStringLiteral("Copies"), QString::number(s->Copies())},
        {QStringLiteral("WinDefault"), QString::number(m_useWinDefaults.toInt())},
        // The names above are in the language of the program and the spelling of the printer; these keys say
        // the same in every language and on every printer that has the paper, and keep a custom size.
        {QStringLiteral("PaperKey"), m_capabilities.paperKey(FPaperId)},
        {QStringLiteral("BinKey"), m_capabilities.binKey(FBinId)},
        {QStringLiteral("PaperWidth"), millimetresText(s->PaperWidth())},
        {QStringLiteral("PaperLength"), millimetresText(s->PaperLength())},
        // Of two resolutions alike across (1200 x 1200 and 1200 x 600 dpi), the one chosen.
        {QStringLiteral("YResolution"), QString::number(s->PrintQuality() > 0 ? s->m_yResolution : 0)},
    };
    for (auto& [key, value] : keys)
        value = leftCharacters(value, profileTextLimit);
    const ProfileStore store;
    ProfileKeys refused;
    if (!store.writeProfileStrings(leftCharacters(FProfile, profileTextLimit), keys, &refused))
        refused = {{keys.first().first, store.lastError()}};
    if (!refused.isEmpty()) {
        QStringList failures;
        for (const auto& [key, why] : refused)
            failures << QStringLiteral("%1 (%2)").arg(key, why);
        throw Exception(QCoreApplication::translate("Vandeck", "The profile '%1' was not saved completely: %2")
                            .arg(FProfile, failures.join(QStringLiteral("; "))));
    }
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
    return skipsProfile(profile) ? QString() : keyOf(readSection(profile), "PrinterName").value_or(QString());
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

void TPrinterDefinitionModelPrivate::LoadProfile()
{
    loadProfile(nullptr);
}

void TPrinterDefinitionModelPrivate::LoadProfile(const QString& printer)
{
    loadProfile(&printer);
}

void TPrinterDefinitionModelPrivate::loadProfile(const QString* onPrinter)
{
    if (skipsProfile(FProfile))
        return;
    refuseAnUnusableProfileName();
    TPrinterSettingsPrivate* s = settings();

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
    const StoredProfile stored(readSection(FProfile));
    // A missing key keeps the current printer (a key that holds the current name cut to 100 characters is
    // another printer's, which the name then chooses).
    const bool missing = !onPrinter && !stored.printer;
    const QString printer = onPrinter ? *onPrinter : stored.printer.value_or(current);
    // A profile that follows the default printer needs its stored printer no more.
    const bool followsDefault = TUseWinDefaults::fromInt(stored.winDefault.value_or(0)).testFlag(DefaultPrinter);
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
    const QString paper = stored.paper.value_or(CurrentPaper());
    s->SetPaperSize(paper);
    const QString bin = stored.bin.value_or(CurrentBin());
    s->SetBinSource(bin);
    s->SetOrientation(stored.orientation.value_or(portraitText).startsWith(u'L') ? Landscape : Portrait);
    // (A section without the vertical resolution takes the first of the printer's with that value across.)
    s->setQuality(stored.quality.value_or(s->PrintQuality()), stored.yResolution);
    s->SetDuplex(TDuplexPrinting(stored.duplex.value_or(s->Duplex())));
    s->SetCopies(stored.copies.value_or(s->Copies()));
    SetUseWinDefaults(TUseWinDefaults::fromInt(stored.winDefault.value_or(m_useWinDefaults.toInt())));
    // The set comes last in the section: while the component still followed the printer's paper or tray,
    // the profile's names were replaced by the printer's. Where the profile's set follows them no more, its
    // names are applied again (a name already in force changes nothing).
    if (!m_useWinDefaults.testFlag(DefaultPaperSize))
        s->SetPaperSize(paper);
    if (!m_useWinDefaults.testFlag(DefaultBin))
        s->SetBinSource(bin);
    loadLanguageFreeKeys(stored, paper);
    UpdateControls();
}

void TPrinterDefinitionModelPrivate::loadLanguageFreeKeys(const StoredProfile& stored, const QString& paper)
{
    // A section saved in another language, or on another printer, names its paper and bin in words this
    // printer may spell otherwise: its keys choose them, else a paper of its size. A section without the keys
    // (saved before they were written, or by hand) loads by its names alone.
    TPrinterSettingsPrivate* s = settings();
    const std::optional<double>& width = stored.width;
    const std::optional<double>& length = stored.length;
    if (!m_useWinDefaults.testFlag(DefaultPaperSize)) {
        std::optional<WordRefEntry> entry = m_capabilities.paperWithKey(stored.paperKey);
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
        if (const std::optional<WordRefEntry> entry = m_capabilities.binWithKey(stored.binKey))
            s->SetBinSource(entry->name);
}

}  // namespace Vandeck
