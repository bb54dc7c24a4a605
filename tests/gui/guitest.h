#pragma once
// A test base for the dialog and the demo: the simulated printers, a private profile store, the program's
// setup dialog, and errors collected instead of shown in a modal box.

#include "dialogcontrols.h"
#include "setup/prtsetup.h"
#include "simfixtures.h"

#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace Vandeck {

class GuiTest : public SimTest {
protected:
    void SetUp() override;
    void TearDown() override;
    TdlgPrinterSetup& dialog() { return *dlgPrinterSetup; }
    // Saves a profile from the dialog's component with the given changes applied.
    void saveProfile(const QString& name, const std::function<void(TPrinterDefinition&)>& change);
    // Runs check once the next modal dialog is open, then leaves it with Exit.
    static void whenModal(const std::function<void()>& check);
    QByteArray iniFile() const;

    QStringList errors;

private:
    QTemporaryDir m_config;
    QByteArray m_savedConfig;
};

}  // namespace Vandeck
