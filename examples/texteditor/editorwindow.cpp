/*
 * Connects a text edit to the printer component, so that printing uses whatever the tool bar's
 * boxes and the profiles have set on it. User choices go into the component through slots and
 * lambdas, and its signals come back to keep the landscape button, the status bar and the printer
 * icon current. Calls that may raise library errors mostly go through guarded(), which turns them
 * into a message box. The tool bar must be built before the menus, because the profile menu reads
 * the component.
 */
#include "editorwindow.h"

#include "documentprinting.h"

#include <vandeck/vandeck.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>

using namespace Vandeck;

EditorWindow::EditorWindow(QWidget* parent) : QMainWindow(parent), m_editor(new QTextEdit(this))
{
    setWindowTitle(tr("Vandeck Text Editor"));
    setCentralWidget(m_editor);
    // Creates m_printer, which is null until then; buildMenus() fills the profile menu at once and
    // asks m_printer for the current profile when any exist.
    buildToolBar();
    buildMenus();
    resize(900, 640);
}

void EditorWindow::buildToolBar()
{
    QToolBar* bar = addToolBar(tr("Printer"));
    bar->setObjectName("printerToolBar");
    m_printer = new TPrinterDefinition(this);
    m_papers = new QComboBox(this);
    m_sources = new QComboBox(this);
    m_qualities = new QComboBox(this);
    // The buddy makes the label's mnemonic work: Alt+P for "&Printer:" moves the focus to the
    // printer box.
    const auto labelled = [bar](const QString& text, QWidget* field) {
        auto* label = new QLabel(text, bar);
        label->setBuddy(field);
        label->setContentsMargins(8, 0, 4, 0);
        bar->addWidget(label);
        bar->addWidget(field);
    };
    // The cast gives the braced list a single element type; without it the list's type cannot be
    // deduced from a mix of the two pointer types.
    for (QComboBox* box : {static_cast<QComboBox*>(m_printer), m_papers, m_sources, m_qualities})
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    labelled(tr("&Printer:"), m_printer);
    labelled(tr("P&aper:"), m_papers);
    labelled(tr("&Source:"), m_sources);
    labelled(tr("&Quality:"), m_qualities);
    // Linking fills the boxes with the chosen printer's papers, sources and qualities; a pick in a box is
    // written into the printer's settings at once.
    m_printer->SetComboPaperSize(m_papers);
    m_printer->SetComboPaperSource(m_sources);
    m_printer->SetComboPrintQuality(m_qualities);

    QAction* landscape = bar->addAction(tr("&Landscape"));
    landscape->setCheckable(true);
    connect(landscape, &QAction::toggled, this, [this](bool on) {
        guarded([&] { m_printer->PrinterSettings()->SetOrientation(on ? Landscape : Portrait); });
    });
    // The opposite direction: the button follows the settings. setChecked() emits toggled only
    // when the state really changes, so the two connections do not call each other endlessly.
    connect(m_printer, &TPrinterDefinition::OnOrientationChange, landscape,
            [this, landscape] { landscape->setChecked(m_printer->PrinterSettings()->Orientation() == Landscape); });
    connect(m_printer, &TPrinterDefinition::OnJobCountChange, this, [this] {
        statusBar()->showMessage(tr("%n job(s) waiting at the printer", nullptr, m_printer->JobCount()));
    });
    // What the chosen printer says of itself, at the status bar's right.
    auto* printerStatus = new QLabel(this);
    printerStatus->setObjectName(QStringLiteral("printerStatus"));
    statusBar()->addPermanentWidget(printerStatus);
    const auto showStatus = [this, printerStatus] {
        const TPrinterStatus status = m_printer->status();
        printerStatus->setPixmap(printerStatusIcon(status).pixmap(16, 16));
        printerStatus->setToolTip(status.details());
    };
    connect(m_printer, &TPrinterDefinition::statusChanged, printerStatus, showStatus);
    // The signal reports later changes only, so the label is filled once by hand.
    showStatus();
}

void EditorWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&Open…"), QKeySequence::Open, this, [this] {
        const QString name = QFileDialog::getOpenFileName(
            this, tr("Open"), QString(), tr("Text, Markdown and HTML files (*.txt *.md *.html *.htm);;All files (*)"));
        if (!name.isEmpty())
            open(name);
    });
    file->addAction(tr("&Print"), QKeySequence::Print, this, &EditorWindow::print);
    file->addSeparator();
    file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);

    m_profiles = menuBar()->addMenu(tr("P&rofiles"));
    // The profiles are read when the menu opens: another program may have saved one since.
    connect(m_profiles, &QMenu::aboutToShow, this, &EditorWindow::fillProfileMenu);
    fillProfileMenu();
}

void EditorWindow::fillProfileMenu()
{
    // Also deletes the actions the menu owns, with their connections, so repeated openings do not
    // pile up entries.
    m_profiles->clear();
    m_profiles->addAction(tr("&Save settings as profile…"), this, &EditorWindow::saveProfile);
    m_profiles->addSeparator();
    // Declared outside the try block: when reading fails it stays empty and the loop below adds
    // nothing after the error entry.
    QStringList names;
    try {
        names = TPrinterDefinition::ProfileNames();
        if (names.isEmpty())
            m_profiles->addAction(tr("No profiles yet"))->setEnabled(false);
    } catch (const Exception& e) {
        m_profiles->addAction(e.message())->setEnabled(false);  // the menu says why it lists none
    }
    for (const QString& name : names) {
        QAction* load = m_profiles->addAction(name, this, [this, name] { loadProfile(name); });
        load->setCheckable(true);
        // Clicking a checkable entry toggles its mark, but the next opening rebuilds the marks
        // from the component's profile.
        load->setChecked(name == m_printer->Profile());
    }
}

void EditorWindow::saveProfile()
{
    bool ok = false;
    const QString name = QInputDialog::getText(this, tr("Save profile"), tr("Profile name:"), QLineEdit::Normal,
                                               m_printer->Profile(), &ok)
                             .trimmed();
    // A name of blanks only is empty after trimming and counts as a cancel.
    if (!ok || name.isEmpty())
        return;
    guarded([&] {
        m_printer->SetProfile(name);
        m_printer->SaveProfile();
        statusBar()->showMessage(tr("Saved the settings as profile “%1”").arg(name), 4000);
    });
}

void EditorWindow::loadProfile(const QString& name)
{
    guarded([&] {
        m_printer->SetProfile(name);
        m_printer->LoadProfile();
        statusBar()->showMessage(tr("Printing with profile “%1”").arg(name), 4000);
    });
}

// Returns false after a warning if the file cannot be read, leaving the text, the file name and
// the window title as they were.
bool EditorWindow::open(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        QMessageBox::warning(this, tr("Open"), tr("%1 cannot be read: %2").arg(fileName, file.errorString()));
        return false;
    }
    const QString text = QString::fromUtf8(file.readAll());
    // Only the last suffix counts, in any case: "notes.v2.MD" gives "md" and is read as Markdown.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == "md")
        m_editor->setMarkdown(text);
    else if (suffix == "html" || suffix == "htm")
        m_editor->setHtml(text);
    else
        m_editor->setPlainText(text);
    m_fileName = fileName;
    setWindowTitle(tr("%1 – Vandeck Text Editor").arg(QFileInfo(fileName).fileName()));
    return true;
}

void EditorWindow::print()
{
    const QString title = m_fileName.isEmpty() ? tr("Untitled") : QFileInfo(m_fileName).fileName();
    guarded([&] {
        // If this raises, guarded() shows the error and the rest is skipped, so no watcher is made
        // for a job that was not sent.
        printDocument(*m_editor->document(), title);
        statusBar()->showMessage(tr("Sent “%1” to %2").arg(title, m_printer->currentText()));
        // How the job goes, until it ended.
        auto* job = new TPrintJobWatcher(Printer()->lastJob(), this);
        // The title is captured by value because this handler runs after print() has returned.
        connect(job, &TPrintJobWatcher::statusChanged, this, [this, title](const TJobStatus& status) {
            statusBar()->showMessage(tr("“%1”: %2").arg(title, status.text()));
        });
        // Each print makes its own watcher; deleteLater waits for the event loop, so the watcher
        // is not destroyed while emitting its signal. The window, as parent, deletes one whose job
        // has not finished.
        connect(job, &TPrintJobWatcher::finished, job, &QObject::deleteLater);
    });
}

// Runs the action before returning, which is why callers may capture locals by reference. An
// exception of another type than the library's passes through.
void EditorWindow::guarded(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& e) {
        QMessageBox::warning(this, windowTitle(), e.message());
    }
}
