// Construction and destruction of the component, the end of its set-up, its model's signals passed on as its
// own, and the API that its model answers.

#include "component/printerdefinition_p.h"
#include "component/statusdelegate_p.h"

#include "printing/printer_p.h"
#include "widgets/application.h"
#include "widgets/notify_p.h"

#include <QAbstractItemView>
#include <QTimer>

namespace Vandeck {

// The component is a thin shell between the combo box, a model that holds the printer and its
// setting, and a private object that watches the owner form. Calls from a program go through to
// the model, and its signals come back out as the component's, while JobCount reads a number the
// watch has stored. The model must exist before the signals are connected and the owner is hooked,
// and Loaded then completes the set-up. Without a parent the owner passed on here is null, and
// HookOwnerWindow returns without hooking anything.
TPrinterDefinition::TPrinterDefinition(QWidget* parent)
    : TPrinterDefinition(parent ? parent->window() : nullptr, parent)
{
}

TPrinterDefinition::TPrinterDefinition(QObject* owner, QWidget* parent)
    : QComboBox(parent), d(std::make_unique<TPrinterDefinitionPrivate>(this))
{
    Application::useErrorBox();
    setEditable(false);
    TPrinterDefinitionPrivate::describe(this, tr("Printer"), tr("The printer that the print settings belong to"));
    // activated comes only from a user's pick, so filling the list or setting the index in code
    // selects no printer; currentIndexChanged below covers both.
    connect(this, &QComboBox::activated, this, Application::guarded([this](int) { d->PrinterComboChange(); }));
    connect(this, &QComboBox::currentIndexChanged, this, [this] { d->showChosenStatus(); });
    // setItemDelegate takes no ownership, so the view is also made the delegate's parent and
    // deletes it.
    view()->setItemDelegate(new StatusDelegate(view()));
    view()->setIconSize(iconSize());
    // A local static is initialised once per process, so a second component does not register the
    // function again.
    static const bool followsJobs = [] {
        setBeforeDocument(&TPrinterDefinitionPrivate::takePrinterForDocument);
        return true;
    }();
    Q_UNUSED(followsJobs);
    d->m_model = new TPrinterDefinitionModel(d.get(), this, this);
    using Model = TPrinterDefinitionModel;
    connect(d->m_model, &Model::OnPrinterChange, this, &TPrinterDefinition::OnPrinterChange);
    connect(d->m_model, &Model::OnPaperChange, this, &TPrinterDefinition::OnPaperChange);
    connect(d->m_model, &Model::OnBinChange, this, &TPrinterDefinition::OnBinChange);
    connect(d->m_model, &Model::OnPrintQualityChange, this, &TPrinterDefinition::OnPrintQualityChange);
    connect(d->m_model, &Model::OnOrientationChange, this, &TPrinterDefinition::OnOrientationChange);
    connect(d->m_model, &Model::OnCopiesChange, this, &TPrinterDefinition::OnCopiesChange);
    connect(d->m_model, &Model::unavailableReasonChanged, this, &TPrinterDefinition::unavailableReasonChanged);
    connect(d->m_model, &Model::statusChanged, this, &TPrinterDefinition::statusChanged);
    connect(d->m_model, &Model::statusChanged, this, [this] { d->showTrayStatus(); });
    // An owner that is not a top-level widget raises here, before the event filter or the
    // subscription is in place, so nothing has to be undone.
    d->HookOwnerWindow(owner);
    // A component made in code that nobody ends the set-up of (Loaded) ends it itself once the event loop
    // runs, so its lists fill and its setters work; a form being loaded ends it through the loader.
    QTimer::singleShot(0, this, Application::guarded([this] {
                           // Tested when the timer fires, not at construction: a Loaded call made
                           // in between has set m_setUp and is not repeated.
                           if (!d->model()->m_setUp && !loading() && !Printer()->printing())
                               Loaded();
                       }));
}

TPrinterDefinition::~TPrinterDefinition()
{
    // m_hooked is set last in HookOwnerWindow, so unsubscribe runs only after a matching
    // subscribe, even where FHookWnd is null by now.
    if (d->m_hooked) {
        if (d->FHookWnd)
            d->FHookWnd->removeEventFilter(this);
        Notifications::unsubscribe();
    }
    // The model goes first, while the view it reports to is still there.
    delete d->m_model;
}

void TPrinterDefinition::Loaded()
{
    TLoadable::Loaded();
    d->m_model->Loaded();
}

QString TPrinterDefinition::unavailableReason() const
{
    return d->m_model->unavailableReason();
}

TPrinterStatus TPrinterDefinition::status() const
{
    return d->m_model->status();
}

int32_t TPrinterDefinition::JobCount() const
{
    // The count stored at the last spooler status event; nothing is queried here.
    return d->FJobCount;
}

TPrinterSettings* TPrinterDefinition::PrinterSettings() const
{
    return d->m_model->PrinterSettings();
}

QString TPrinterDefinition::CurrentPrinter()
{
    return d->m_model->CurrentPrinter();
}

void TPrinterDefinition::SelectPrinter(const QString& name)
{
    d->m_model->SelectPrinter(name);
}

QString TPrinterDefinition::Profile() const
{
    return d->m_model->Profile();
}

void TPrinterDefinition::SetProfile(const QString& name)
{
    d->m_model->SetProfile(name);
}

TUseWinDefaults TPrinterDefinition::UseWinDefaults() const
{
    return d->m_model->UseWinDefaults();
}

void TPrinterDefinition::SetUseWinDefaults(TUseWinDefaults value)
{
    d->m_model->SetUseWinDefaults(value);
}

QString TPrinterDefinition::printerName()
{
    return d->m_model->printerName();
}

void TPrinterDefinition::adoptSetting(TPrinterDefinition& source)
{
    d->m_model->adoptSetting(*source.d->m_model);
}

const TPrinterCapabilities& TPrinterDefinition::capabilities() const
{
    return d->m_model->capabilities();
}

TPrinterDefinitionModel& TPrinterDefinition::model() const
{
    // The destructor deletes the model, so the reference must not be kept beyond the component's
    // life.
    return *d->m_model;
}

void TPrinterDefinition::SelectQuality(const QString& name)
{
    d->m_model->SelectQuality(name);
}

void TPrinterDefinition::NewPage()
{
    d->m_model->NewPage();
}

void TPrinterDefinition::SaveProfile()
{
    d->m_model->SaveProfile();
}

void TPrinterDefinition::LoadProfile()
{
    d->m_model->LoadProfile();
}

void TPrinterDefinition::LoadProfile(const QString& printer)
{
    d->m_model->LoadProfile(printer);
}

}  // namespace Vandeck
