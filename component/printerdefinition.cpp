// Construction and destruction of the component, the end of its set-up, and its model's signals passed on as
// its own.

#include "component/printerdefinition.h"

#include "printing/printer.h"
#include "widgets/application.h"
#include "widgets/notify_p.h"

#include <QTimer>

namespace Vandeck {

TPrinterDefinition::TPrinterDefinition(QWidget* parent)
    : TPrinterDefinition(parent ? parent->window() : nullptr, parent)
{
}

TPrinterDefinition::TPrinterDefinition(QObject* owner, QWidget* parent) : QComboBox(parent)
{
    Application::useErrorBox();
    setEditable(false);
    describe(this, tr("Printer"), tr("The printer that the print settings belong to"));
    connect(this, &QComboBox::activated, this, Application::guarded([this](int) { PrinterComboChange(this); }));
    static const bool followsJobs = [] {
        setBeforeDocument(&TPrinterDefinition::takePrinterForDocument);
        return true;
    }();
    Q_UNUSED(followsJobs);
    m_model = new TPrinterDefinitionModel(this, this, this);
    using Model = TPrinterDefinitionModel;
    connect(m_model, &Model::OnPrinterChange, this, &TPrinterDefinition::OnPrinterChange);
    connect(m_model, &Model::OnPaperChange, this, &TPrinterDefinition::OnPaperChange);
    connect(m_model, &Model::OnBinChange, this, &TPrinterDefinition::OnBinChange);
    connect(m_model, &Model::OnPrintQualityChange, this, &TPrinterDefinition::OnPrintQualityChange);
    connect(m_model, &Model::OnOrientationChange, this, &TPrinterDefinition::OnOrientationChange);
    connect(m_model, &Model::OnCopiesChange, this, &TPrinterDefinition::OnCopiesChange);
    connect(m_model, &Model::unavailableReasonChanged, this, &TPrinterDefinition::unavailableReasonChanged);
    HookOwnerWindow(owner);
    // A component made in code that nobody ends the set-up of (Loaded) ends it itself once the event loop
    // runs, so its lists fill and its setters work; a form being loaded ends it through the loader.
    QTimer::singleShot(0, this, Application::guarded([this] {
                           if (!m_model->m_setUp && !loading() && !Printer()->printing())
                               Loaded();
                       }));
}

TPrinterDefinition::~TPrinterDefinition()
{
    if (m_hooked) {
        if (FHookWnd)
            FHookWnd->removeEventFilter(this);
        Notifications::unsubscribe();
    }
}

void TPrinterDefinition::Loaded()
{
    TLoadable::Loaded();
    m_model->Loaded();
}

}  // namespace Vandeck
