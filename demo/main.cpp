// The demo program: the main form and the printer setup dialog, both created hidden, then the message loop,
// which shows the main form first.
#include "demo/prtdemo.h"
#include "platform/application.h"
#include "setup/prtsetup.h"

int main(int argc, char** argv)
{
    Vandeck::TApplication app(argc, argv);
    Vandeck::TFormPrinterDialog FormPrinterDialog;
    Vandeck::dlgPrinterSetup = new Vandeck::TdlgPrinterSetup(&FormPrinterDialog);
    FormPrinterDialog.show();
    return app.exec();
}
