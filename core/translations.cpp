#include "core/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

// The translations are compiled into the library (outside any namespace, as their registration function is);
// a static library brings them into a program only where something refers to them, as this does.
static void registerTranslations()
{
    Q_INIT_RESOURCE(vandeck_translations);  // named for the library, so as not to meet an application's own
}

namespace Vandeck {

namespace {

// Replaces the application's translator of one catalog with one loaded from folder for locale; false where
// the catalog has no translation for it.
bool replace(std::unique_ptr<QTranslator>& translator, const QLocale& locale, const QString& catalog,
             const QString& folder)
{
    if (translator)
        QCoreApplication::removeTranslator(translator.get());
    translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, catalog, QStringLiteral("_"), folder)) {
        translator.reset();
        return false;
    }
    QCoreApplication::installTranslator(translator.get());
    return true;
}

}  // namespace

bool installTranslations(const QLocale& locale)
{
    registerTranslations();
    static std::unique_ptr<QTranslator> own, qt;
    replace(qt, locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return replace(own, locale, QStringLiteral("vandeck"), QStringLiteral(":/vandeck/translations"));
}

}  // namespace Vandeck
