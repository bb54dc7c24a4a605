// The demo program: the main form and the printer setup dialog, both created hidden, then the message loop,
// which shows the main form first.
#include "demo/prtdemo.h"
#include <vandeck/core/translations.h>
#include <vandeck/setup/prtsetup.h>
#include <vandeck/widgets/application.h>

#include <QTranslator>

int main(int argc, char** argv)
{
    Vandeck::TApplication app(argc, argv);
    // The library's texts and the demo's own, in the user's language.
    Vandeck::installTranslations();
    QTranslator own;
    if (own.load(QLocale(), QStringLiteral("prtdemo"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        QCoreApplication::installTranslator(&own);
    Vandeck::TFormPrinterDialog FormPrinterDialog;
    Vandeck::dlgPrinterSetup = new Vandeck::TdlgPrinterSetup(&FormPrinterDialog);
    FormPrinterDialog.show();
    return app.exec();
}
