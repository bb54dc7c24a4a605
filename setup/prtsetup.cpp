#include "setup/prtsetup_p.h"

#include "component/printerdefinition_p.h"
#include "core/formloading.h"
#include "core/sysutils.h"
#include "setup/glyphs.h"
#include "widgets/application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFontInfo>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QStyle>

#include <tuple>
#include <utility>

// The dialog's resources are compiled into the library. A static library brings them into a program only
// when something refers to them, which this does; a shared one has registered them already. (Outside any
// namespace, as the resource's registration function is.)
static void registerResources()
{
    Q_INIT_RESOURCE(vandeck_setup);  // named for the library, so as not to meet an application's own
}

namespace Vandeck {

TdlgPrinterSetup* dlgPrinterSetup = nullptr;

namespace {

// Without them the dialog would come up quietly unlinked from its combo boxes, so their absence (a library
// built or linked wrongly) is an error of its own.
QList<StoredProperty> storedSettings()
{
    registerResources();
    QFile stored(QStringLiteral(":/vandeck/prtsetup.stored"));
    if (!stored.open(QIODevice::ReadOnly))
        throw EOutOfResources(
            QCoreApplication::translate("Vandeck", "The printer setup dialog's stored settings are missing from the "
                                                   "Vandeck library (%1)")
                .arg(stored.fileName()));
    return FormLoader::parse(QString::fromUtf8(stored.readAll()));
}

}  // namespace

TdlgPrinterSetup::TdlgPrinterSetup(QWidget* parent)
    : QDialog(parent), d(std::make_unique<TdlgPrinterSetupPrivate>(this))
{
    d->setUp();
}

TPrinterDefinition* TdlgPrinterSetup::prtDef() const
{
    return d->prtDef;
}

void TdlgPrinterSetupPrivate::setUp()
{
    setupUi(q);
    // A dialog border: a close box, no resizing, minimising or maximising.
    q->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                      Qt::MSWindowsFixedSizeDialogHint);
    q->setFixedSize(452, 302);
    q->move(309, 119);  // its design position: the dialog is not centred
    q->setFont(Application::formFont());
    Image1->setPixmap(Glyphs::windowAbovePrinter());
    btnSave->setIcon(Glyphs::save());
    btnSave->setIconSize(QSize(16, 16));
    btnCancel->setIcon(Glyphs::cancel());
    btnCancel->setIconSize(QSize(18, 18));
    btnExit->setIcon(q->style()->standardIcon(QStyle::SP_DialogOkButton));
    edtCopies->installEventFilter(q);
    // Whatever way text arrives (an input method, a compose key, pasting), the field holds digits only.
    edtCopies->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtCopies));

    using Application::guarded;
    const auto binChange = guarded([this](QObject* sender) { prtDefBinChange(sender); });
    QObject::connect(prtDef, &TPrinterDefinition::OnPrinterChange, q, binChange);
    QObject::connect(prtDef, &TPrinterDefinition::OnPaperChange, q, binChange);
    QObject::connect(prtDef, &TPrinterDefinition::OnBinChange, q, binChange);
    QObject::connect(prtDef, &TPrinterDefinition::OnOrientationChange, q, binChange);
    QObject::connect(cmbPaperSizes, &QComboBox::activated, q, guarded([this](int) { cmbPaperSizesChange(); }));
    QObject::connect(cmbBinSource, &QComboBox::activated, q, guarded([this](int) { cmbBinSourceChange(); }));
    QObject::connect(cmbPrintQuality, &QComboBox::activated, q, guarded([this](int) { cmbPrintQualityChange(); }));
    QObject::connect(btnCancel, &QPushButton::clicked, q, guarded([this](bool) { btnCancelClick(); }));
    QObject::connect(btnSave, &QPushButton::clicked, q, guarded([this](bool) { btnSaveClick(); }));
    QObject::connect(btnExit, &QPushButton::clicked, q, guarded([this](bool) { btnExitClick(); }));
    const std::pair<QCheckBox*, TUseWinDefs> defaults[] = {{chkPrinterDefault, DefaultPrinter},
                                                           {chkPaperSizeDefault, DefaultPaperSize},
                                                           {chkBinSourceDefault, DefaultBin},
                                                           {chkPrintQualityDefault, DefaultPrintQuality}};
    // As with the platform's check boxes, a change made by code runs the handler just as a click does.
    for (const auto& [box, member] : defaults)
        QObject::connect(box, &QCheckBox::toggled, q,
                         guarded([this, box = box, member = member](bool) { toggleDefault(box, member); }));
    const auto orientationClick = guarded([this](bool checked) {
        if (checked)
            rbnPortraitClick();
    });
    QObject::connect(rbnPortrait, &QRadioButton::toggled, q, orientationClick);
    QObject::connect(rbnLandscape, &QRadioButton::toggled, q, orientationClick);
    QObject::connect(edtCopies, &QLineEdit::textChanged, q, guarded([this](const QString&) { edtCopiesChange(); }));

    m_status = new QLabel(q);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setGeometry(96, 36, 246, 15);
    m_status->setAccessibleName(Vandeck::TdlgPrinterSetup::tr("Printer status"));
    QFont small = q->font();
    small.setPixelSize(qMax(9, QFontInfo(q->font()).pixelSize() * 85 / 100));
    m_status->setFont(small);
    QObject::connect(prtDef, &TPrinterDefinition::statusChanged, q,
                     [this](const TPrinterStatus& status) { showStatus(status); });

    // A stored setting that cannot be applied (no printer at all, say) is reported like a handler's error;
    // the dialog is still made, with whatever the component could take.
    guarded([this] { FormLoader::load(q, storedSettings()); })();
}

void TdlgPrinterSetupPrivate::showStatus(const TPrinterStatus& status)
{
    // Where nobody says (no printer), nothing is shown.
    m_status->setText(status.isKnown() ? status.text() : QString());
    m_status->setToolTip(status.details());
    QPalette palette = q->palette();
    if (status.severity() == TPrinterStatus::Severity::Error)
        palette.setColor(QPalette::WindowText, QColor(170, 0, 0));
    m_status->setPalette(palette);
}

TdlgPrinterSetup::~TdlgPrinterSetup()
{
    if (dlgPrinterSetup == this)
        dlgPrinterSetup = nullptr;
}

void TdlgPrinterSetupPrivate::UpdateButtons()
{
    btnSave->setEnabled(FModified && !prtDef->Profile().isEmpty());
    btnCancel->setEnabled(btnSave->isEnabled());
    btnExit->setEnabled(!btnSave->isEnabled());
    const TUseWinDefaults defaults = prtDef->UseWinDefaults();
    chkPrinterDefault->setChecked(defaults.testFlag(DefaultPrinter));
    chkPaperSizeDefault->setChecked(defaults.testFlag(DefaultPaperSize));
    chkBinSourceDefault->setChecked(defaults.testFlag(DefaultBin));
    chkPrintQualityDefault->setChecked(defaults.testFlag(DefaultPrintQuality));
    if (prtDef->PrinterSettings()->Orientation() == Portrait)
        rbnPortrait->setChecked(true);
    else
        rbnLandscape->setChecked(true);
    prtDef->setEnabled(!chkPrinterDefault->isChecked());
    cmbPaperSizes->setEnabled(!chkPaperSizeDefault->isChecked());
    cmbBinSource->setEnabled(!chkBinSourceDefault->isChecked());
    cmbPrintQuality->setEnabled(!chkPrintQualityDefault->isChecked());
}

void TdlgPrinterSetupPrivate::prtDefBinChange(QObject*)
{
    FModified = true;
    UpdateButtons();
}

void TdlgPrinterSetupPrivate::cmbPaperSizesChange()
{
    prtDef->PrinterSettings()->SetPaperSize(cmbPaperSizes->currentText());
}

void TdlgPrinterSetupPrivate::btnCancelClick()
{
    prtDef->LoadProfile();
    // The field is written to the settings only on Save, so a reload that leaves the copies as they were
    // reports no change to it: it is set back here, or it would go on showing the discarded number.
    edtCopies->setText(QString::number(prtDef->PrinterSettings()->Copies()));
    showStatus(prtDef->status());
    FModified = false;
    UpdateButtons();
}

void TdlgPrinterSetupPrivate::btnExitClick()
{
    // Without a profile there is no Save to pass the copies typed on: leaving does.
    if (prtDef->Profile().isEmpty() && !edtCopies->text().isEmpty())
        prtDef->PrinterSettings()->SetCopies(StrToInt(edtCopies->text()));
    q->accept();
}

void TdlgPrinterSetupPrivate::btnSaveClick()
{
    prtDef->PrinterSettings()->SetCopies(StrToInt(edtCopies->text()));
    prtDef->SaveProfile();
    FModified = false;
    UpdateButtons();
}

void TdlgPrinterSetupPrivate::cmbBinSourceChange()
{
    prtDef->PrinterSettings()->SetBinSource(cmbBinSource->currentText());
}

void TdlgPrinterSetupPrivate::cmbPrintQualityChange()
{
    prtDef->SelectQuality(cmbPrintQuality->currentText());
    FModified = true;
    UpdateButtons();
}

void TdlgPrinterSetupPrivate::toggleDefault(QCheckBox* box, TUseWinDefs member)
{
    prtDef->SetUseWinDefaults(prtDef->UseWinDefaults().setFlag(member, box->isChecked()));
    UpdateButtons();
}

void TdlgPrinterSetupPrivate::rbnPortraitClick()
{
    prtDef->PrinterSettings()->SetOrientation(rbnPortrait->isChecked() ? Portrait : Landscape);
    FModified = true;
    UpdateButtons();
}

void TdlgPrinterSetupPrivate::FormShow()
{
    edtCopies->setText(QString::number(prtDef->PrinterSettings()->Copies()));
    showStatus(prtDef->status());
    FModified = false;
    UpdateButtons();
}

bool TdlgPrinterSetupPrivate::FormCloseQuery() const
{
    return btnExit->isEnabled();
}

bool TdlgPrinterSetupPrivate::edtCopiesKeyPress(QKeyEvent* key)
{
    // Keys that move or edit without typing a character are not filtered.
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Delete: return true;
    }
    const QString text = key->text();
    if (text.isEmpty())
        return true;
    const char16_t c = text[0].unicode();
    return c == 8 || c == 27 || (c >= u'0' && c <= u'9');
}

void TdlgPrinterSetupPrivate::edtCopiesChange()
{
    FModified = true;
    UpdateButtons();
}

void TdlgPrinterSetup::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Once per opening: a window restored after it was minimised is shown again, and must keep the
    // user's unsaved changes.
    if (!std::exchange(d->m_shownSetUp, true))
        Application::guarded([this] { d->FormShow(); })();
}

void TdlgPrinterSetup::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Closed by the program or by the user (a window minimised is hidden by the system, and keeps its set-up).
    if (!event->spontaneous())
        d->m_shownSetUp = false;
}

void TdlgPrinterSetup::keyPressEvent(QKeyEvent* event)
{
    // Esc clicks Cancel while Cancel is enabled, and does nothing else.
    if (event->key() == Qt::Key_Escape) {
        if (d->btnCancel->isEnabled())
            d->btnCancel->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TdlgPrinterSetup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == d->edtCopies && event->type() == QEvent::KeyPress &&
        !TdlgPrinterSetupPrivate::edtCopiesKeyPress(static_cast<QKeyEvent*>(event)))
        return true;  // the character is discarded
    return QDialog::eventFilter(watched, event);
}

void TdlgPrinterSetup::done(int result)
{
    if (d->FormCloseQuery())
        QDialog::done(result);
}

namespace {
TdlgPrinterSetup& theDialog()
{
    if (!dlgPrinterSetup)
        throw Exception(QCoreApplication::translate("Vandeck", "The printer setup dialog has not been created"));
    return *dlgPrinterSetup;
}
}  // namespace

void SelectProfile(const QString& profile)
{
    TPrinterDefinition* prtDef = theDialog().prtDef();
    prtDef->SetProfile(profile);
    if (!profile.isEmpty())
        prtDef->LoadProfile();
}

namespace {

// Everything a job from a component prints with.
auto settingOf(TPrinterDefinition& d)
{
    return std::tuple(d.printerName(), d.paperSize(), d.binSource(), d.orientation(), d.copies(), d.printQuality(),
                      d.duplex(), d.paperWidth(), d.paperLength());
}

}  // namespace

void ExecutePrinterSetup(const QString& profile)
{
    QWidget* from = QApplication::activeWindow();
    SelectProfile(profile);
    TdlgPrinterSetup& dialog = theDialog();
    TPrinterDefinition* printing =
        from && from != &dialog ? TPrinterDefinitionPrivate::printingComponentOf(from) : nullptr;
    // Without a profile the dialog sets up what the window it was opened from prints (where it can print).
    if (printing && profile.isEmpty() && printing->unavailableReason().isEmpty())
        dialog.prtDef()->adoptSetting(*printing);
    const auto before = settingOf(*dialog.prtDef());
    dialog.exec();
    // That window then shows, and prints, what was set up: the profile loaded, or what was changed. Left
    // unchanged, it keeps its own.
    const bool setUp = !profile.isEmpty() || settingOf(*dialog.prtDef()) != before;
    if (printing && setUp && dialog.prtDef()->unavailableReason().isEmpty())
        printing->adoptSetting(*dialog.prtDef());
}

}  // namespace Vandeck
