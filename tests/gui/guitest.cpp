/*
 * Gives each dialog test a private configuration directory, a list that collects errors and a
 * fresh dlgPrinterSetup, and takes them away again afterwards. Tests prepare stored profiles with
 * saveProfile and read the result with iniFile.
 */
#include "guitest.h"

#include "widgets/application.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTimer>

namespace Vandeck {

void GuiTest::SetUp()
{
    SimTest::SetUp();
    m_savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    Application::setExceptionHandler([this](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    dlgPrinterSetup = new TdlgPrinterSetup;
}

void GuiTest::TearDown()
{
    // The dialog goes first, while the error collector it may still report to is in place.
    delete dlgPrinterSetup;
    Application::setExceptionHandler(nullptr);
    qputenv("XDG_CONFIG_HOME", m_savedConfig);
    SimTest::TearDown();
}

void GuiTest::saveProfile(const QString& name, const std::function<void(TPrinterDefinition&)>& change)
{
    TPrinterDefinition& d = *dialog().prtDef();
    d.SetProfile(name);
    change(d);
    d.SaveProfile();
}

void GuiTest::whenModal(const std::function<void()>& check)
{
    // The timer fires inside the dialog's event loop, so this must be called before the dialog
    // opens. check is captured by value because the caller's temporary is gone by then.
    QTimer::singleShot(0, [check] {
        auto* modal = qobject_cast<TdlgPrinterSetup*>(QApplication::activeModalWidget());
        ASSERT_NE(modal, nullptr);
        check();
        controls(*modal).btnExit->click();
        if (modal->isVisible())
            modal->hide();  // only when the check left changes unsaved, which its test reports
    });
}

QByteArray GuiTest::iniFile() const
{
    QFile file(m_config.path() + "/vandeck/win.ini");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace Vandeck
