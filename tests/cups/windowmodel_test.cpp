// Two windows, each with a component and its linked boxes, and the setup dialog made at start, driven through
// seeded random sequences of what users, programs and administrators do on the print lab. A model of what
// each window should show is kept beside them; after each step and the notifications it causes, each window
// shows that, its getters say that, and a one-page job from it arrives with its printer, paper, tray, copies
// and quality (or, where its printer went away, is refused).
//
// VANDECK_MODEL_SEED repeats a sequence; VANDECK_MODEL_STEPS makes it longer.

#include "dialogcontrols.h"
#include "printlab.h"
#include "simfixtures.h"

#include "backends/cups/cupswatcher_p.h"
#include "core/sysutils.h"
#include "model/wordref.h"
#include "setup/prtsetup.h"
#include "widgets/application.h"
#include "widgets/notify_p.h"

#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <optional>
#include <random>

namespace Vandeck {
namespace {

// The queues the model adds and deletes, on the lab's laser printer.
const QStringList passingQueues{"Vandeck_Model1", "Vandeck_Model2"};
const QString profileName = QStringLiteral("Model");

// What a window should show.
struct Shown {
    QString printer;
    std::optional<QString> paper;  // unknown after a change of printer, which keeps a paper like the old one
    std::optional<QString> tray;
    int copies = 1;
    std::optional<QString> quality;
};

// The lab's tray names and the media-source keywords the printers receive for them.
QString sourceKeyword(const QString& tray)
{
    static const QMap<QString, QString> keywords{
        {"Auto", "auto"}, {"Main", "main"}, {"Alternate", "alternate"}, {"Manual", "manual"}, {"Photo", "photo"}};
    return keywords.value(tray);
}

// The print-quality keywords the printers receive for the presets.
QString qualityKeyword(const QString& quality)
{
    static const QMap<QString, QString> keywords{
        {"Draft", "draft"}, {"Low", "draft"}, {"Medium", "normal"}, {"High", "high"}};
    return keywords.value(quality);
}

class WindowModel : public CupsTest {
protected:
    void SetUp() override
    {
        CupsTest::SetUp();
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        Application::setExceptionHandler([this](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
        dlgPrinterSetup = new TdlgPrinterSetup;  // made at start, as programs do
        for (auto& window : windows) {
            window = std::make_unique<ComponentWindow>(true);
            window->boxes.form.installEventFilter(&notifications);
            model.push_back({window->definition->printerName(), window->definition->paperSize(),
                             window->definition->binSource(), 1, window->boxes.qualities->currentText()});
        }
        serverDefault = userDefault = "Vandeck_Laser";
    }
    void TearDown() override
    {
        for (auto& window : windows)
            window.reset();
        delete dlgPrinterSetup;
        dlgPrinterSetup = nullptr;
        for (const QString& queue : passingQueues)
            PrintLab::run("lpadmin", {"-x", queue});
        PrintLab::run("lpoptions", {"-d", "Vandeck_Laser"});
        PrintLab::run("lpadmin", {"-d", "Vandeck_Laser"});
        Application::setExceptionHandler(nullptr);
        qputenv("XDG_CONFIG_HOME", m_savedConfig);
        CupsTest::TearDown();
    }

    template <typename T>
    const T& any(const QList<T>& choices)
    {
        return choices.at(std::uniform_int_distribution<qsizetype>(0, choices.size() - 1)(rng));
    }
    bool chance(int percent) { return std::uniform_int_distribution<int>(1, 100)(rng) <= percent; }

    static QStringList items(const QComboBox* box, const QString& leaveOut = {})
    {
        QStringList texts = FormWithBoxes::items(box);
        texts.removeAll(leaveOut);
        return texts;
    }
    // The printers a window may choose: those whose jobs the lab's printers capture.
    QStringList choosablePrinters(const TPrinterDefinition& d) const
    {
        QStringList printers;
        for (const QString& printer : items(&d))
            if (printer.startsWith("Vandeck_Laser") || printer.startsWith("Vandeck_Photo") ||
                passingQueues.contains(printer))
                printers << printer;
        return printers;
    }
    bool installed(const QString& printer) const { return items(windows[0]->definition).contains(printer); }

    // Runs a lab command; the server's changes reach the windows before the step is checked.
    void administer(const QString& program, const QStringList& arguments)
    {
        const int before = notifications.received;
        int status = -1;
        PrintLab::run(program, arguments, &status);
        ASSERT_EQ(status, 0) << program.toStdString() << ' ' << arguments.join(' ').toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return notifications.received > before; }, 10000))
            << "no notification reached the windows";
        QTest::qWait(300);  // the rest of a burst
    }

    void step(int n);
    void expectShowsAndPrints(int w, const QString& where);

    QTemporaryDir m_config;
    QByteArray m_savedConfig;
    std::mt19937 rng;
    std::unique_ptr<ComponentWindow> windows[2];
    std::vector<Shown> model;
    std::optional<Shown> savedProfile;
    QString serverDefault;
    QString userDefault;
    ConfigurationCounter notifications;
    QStringList errors;
    QString lastStep;
};

void WindowModel::step(int n)
{
    const int w = std::uniform_int_distribution<int>(0, 1)(rng);
    TPrinterDefinition& d = *windows[w]->definition;
    FormWithBoxes& boxes = windows[w]->boxes;
    Shown& shown = model[size_t(w)];
    const QString window = QStringLiteral("window %1").arg(w + 1);
    const int action = std::uniform_int_distribution<int>(0, 11)(rng);
    switch (action) {
    case 0:
    case 1: {
        const QString printer = any(choosablePrinters(d));
        lastStep = window + " picks the printer " + printer;
        pick(&d, printer);
        if (printer != shown.printer)
            shown = {printer, std::nullopt, std::nullopt, shown.copies, std::nullopt};
        break;
    }
    case 2:
    case 3: {
        const QString paper = any(items(boxes.papers, "Custom size"));
        lastStep = window + " picks the paper " + paper;
        pick(boxes.papers, paper);
        shown.paper = paper;
        break;
    }
    case 4: {
        const QString tray = any(items(boxes.bins));
        lastStep = window + " picks the tray " + tray;
        pick(boxes.bins, tray);
        shown.tray = tray;
        break;
    }
    case 5: {
        if (chance(50)) {
            const QString quality = any(QStringList{"Draft", "Low", "Medium", "High"});
            lastStep = window + " picks the quality " + quality;
            pick(boxes.qualities, quality);
            shown.quality = quality;
            break;
        }
        const int copies = std::uniform_int_distribution<int>(1, 3)(rng);
        lastStep = window + QStringLiteral(" writes %1 copies").arg(copies);
        d.setCopies(copies);
        shown.copies = copies;
        break;
    }
    case 6: {
        // The setup dialog, opened from the window: another printer and paper, saved in the profile.
        if (savedProfile && !installed(savedProfile->printer)) {
            TPrinterDefinition::DeleteProfile(profileName);
            savedProfile.reset();
        }
        boxes.form.activateWindow();
        QCoreApplication::processEvents();
        const QString printer = any(choosablePrinters(d));
        lastStep = window + " opens the setup dialog and sets up " + printer;
        std::optional<Shown> setUp;
        const QObject stepScope;  // no late call into this step's locals
        QTimer::singleShot(0, &stepScope, [&] {
            auto* dialog = qobject_cast<TdlgPrinterSetup*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "the setup dialog is not what is shown";
                // Closed, so the failure ends the step rather than leaving it waiting on a window.
                for (int i = 0; i < 5 && QApplication::activeModalWidget(); ++i)
                    QApplication::activeModalWidget()->close();
                return;
            }
            pick(dialog->prtDef(), printer);
            pick(controls(*dialog).cmbPaperSizes, any(items(controls(*dialog).cmbPaperSizes, "Custom size")));
            TPrinterDefinition& chosen = *dialog->prtDef();
            setUp = Shown{chosen.printerName(), chosen.paperSize(), chosen.binSource(), chosen.copies(),
                          controls(*dialog).cmbPrintQuality->currentText()};
            if (controls(*dialog).btnSave->isEnabled())
                controls(*dialog).btnSave->click();
            controls(*dialog).btnExit->click();
        });
        ExecutePrinterSetup(profileName);
        ASSERT_TRUE(setUp);
        shown = *setUp;
        if (TPrinterDefinition::ProfileNames().contains(profileName))
            savedProfile = shown;
        break;
    }
    case 7: {
        lastStep = window + " saves the profile";
        d.SetProfile(profileName);
        d.SaveProfile();
        savedProfile = shown;
        break;
    }
    case 8: {
        if (!savedProfile)
            return step(n);
        lastStep = window + " loads the profile, of " + savedProfile->printer;
        d.SetProfile(profileName);
        if (installed(savedProfile->printer)) {
            d.LoadProfile();
            shown = *savedProfile;
        } else {
            EXPECT_THROW(d.LoadProfile(), EPrinter) << "the profile's printer went away";
        }
        break;
    }
    case 9: {
        // Mostly a queue that a window is on, where one is.
        QString queue = any(passingQueues);
        for (const Shown& other : model)
            if (passingQueues.contains(other.printer) && installed(other.printer) && chance(70))
                queue = other.printer;
        if (installed(queue)) {
            lastStep = "the administrator deletes " + queue;
            administer("lpadmin", {"-x", queue});
        } else {
            lastStep = "the administrator adds " + queue;
            administer(QStringLiteral(PRINTLAB_SCRIPT), {"add-queue", PrintLab::folder(), queue});
        }
        break;
    }
    case 10: {
        QStringList others{"Vandeck_Laser", "Vandeck_Photo"};
        if (chance(50)) {
            others.removeAll(serverDefault);
            serverDefault = others.first();
            lastStep = "the administrator makes " + serverDefault + " the server's default";
            administer("lpadmin", {"-d", serverDefault});
        } else {
            others << "Vandeck_Photo/glossy";
            others.removeAll(userDefault);
            userDefault = any(others);
            lastStep = "the user makes " + userDefault + " the default (lpoptions)";
            administer("lpoptions", {"-d", userDefault});
        }
        break;
    }
    case 11: {
        if (!chance(25))
            return step(n);
        lastStep = "cupsd restarts";
        int status = -1;
        PrintLab::run(QStringLiteral(PRINTLAB_SCRIPT), {"restart-cupsd", PrintLab::folder()}, &status);
        ASSERT_EQ(status, 0);
        QTest::qWait(2 * CupsWatcher::pollIntervalMs);
        break;
    }
    }
    QCoreApplication::processEvents();
    std::printf("step %d: %s\n", n, qPrintable(lastStep));  // the sequence, for a failure's log
    for (int i = 0; i < 2; ++i)
        expectShowsAndPrints(i, QStringLiteral("step %1 (%2), window %3").arg(n).arg(lastStep).arg(i + 1));
}

void WindowModel::expectShowsAndPrints(int w, const QString& where)
{
    SCOPED_TRACE(where.toStdString());
    TPrinterDefinition& d = *windows[w]->definition;
    FormWithBoxes& boxes = windows[w]->boxes;
    Shown& shown = model[size_t(w)];
    // What the model leaves open (the paper and tray after a change of printer) is what the window shows.
    const QString paper = shown.paper.value_or(boxes.papers->currentText());
    const QString tray = shown.tray.value_or(boxes.bins->currentText());
    const QString quality = shown.quality.value_or(boxes.qualities->currentText());
    const bool gone = !installed(shown.printer);
    EXPECT_EQ(d.printerName(), shown.printer);
    if (gone) {
        EXPECT_EQ(d.currentIndex(), -1);
        EXPECT_EQ(d.placeholderText(), shown.printer + " (not installed)");
    } else {
        EXPECT_EQ(d.currentText(), shown.printer);
    }
    EXPECT_EQ(d.paperSize(), paper);
    EXPECT_EQ(boxes.papers->currentText(), paper);
    EXPECT_EQ(d.binSource(), tray);
    EXPECT_EQ(boxes.bins->currentText(), tray);
    EXPECT_EQ(d.copies(), shown.copies);
    EXPECT_EQ(boxes.qualities->currentText(), quality);
    EXPECT_EQ(d.PrinterSettings()->GetQualityName(d.printQuality()), quality);
    shown.paper = paper;
    shown.tray = tray;
    shown.quality = quality;

    boxes.form.activateWindow();
    QCoreApplication::processEvents();
    const QString printer = shown.printer.startsWith("Vandeck_Photo") ? "vandeck-photo" : "vandeck-laser";
    const QStringList before = PrintLab::jobIds(printer);
    Printer()->setTitle(where);
    try {
        Printer()->beginDoc();
        Printer()->endDoc();
        EXPECT_FALSE(gone) << "a job began though the window's printer went away";
    } catch (const EPrinter& e) {
        EXPECT_TRUE(gone) << e.message().toStdString();
        EXPECT_EQ(e.message(), "The printer " + shown.printer + " is no longer installed");
        return;
    }
    if (gone)
        return;
    // The queue the server took the job on (the newest job of the lab)...
    static const QRegularExpression jobLine(QStringLiteral("^(\\S+)-(\\d+)\\s"), QRegularExpression::MultilineOption);
    QString queue;
    int newest = 0;
    for (auto match = jobLine.globalMatch(PrintLab::run("lpstat", {"-W", "all", "-o"})); match.hasNext();) {
        const auto line = match.next();
        if (line.captured(2).toInt() > newest) {
            newest = line.captured(2).toInt();
            queue = line.captured(1);
        }
    }
    ASSERT_EQ(queue, shown.printer.section(u'/', 0, 0));
    // ... and the paper, tray and copies its printer received.
    const CapturedJob job = PrintLab::waitForJob(printer, before);
    const TWordRef size = boxes.papers->currentData().value<TWordRef>();
    const QString media = job.ipp.value("IPP_MEDIA_COL");
    EXPECT_TRUE(media.contains(QStringLiteral("x-dimension=%1 y-dimension=%2").arg(size.X * 10).arg(size.Y * 10)))
        << paper.toStdString() << ": " << media.toStdString();
    EXPECT_TRUE(media.contains("media-source=" + sourceKeyword(tray)))
        << tray.toStdString() << ": " << media.toStdString();
    EXPECT_EQ(job.ipp.value("IPP_COPIES", "1"), QString::number(shown.copies));
    if (const QString keyword = qualityKeyword(quality); !keyword.isEmpty()) {
        EXPECT_EQ(job.ipp.value("IPP_PRINT_QUALITY"), keyword) << quality.toStdString();
    }
}

TEST_F(WindowModel, EveryWindowShowsWhatItPrintsThroughRandomUseAndChanges)
{
    const unsigned seed = qEnvironmentVariableIsSet("VANDECK_MODEL_SEED")
                              ? unsigned(qEnvironmentVariableIntValue("VANDECK_MODEL_SEED"))
                              : std::random_device()();
    const int steps =
        qEnvironmentVariableIsSet("VANDECK_MODEL_STEPS") ? qEnvironmentVariableIntValue("VANDECK_MODEL_STEPS") : 20;
    rng.seed(seed);
    RecordProperty("seed", int(seed));
    SCOPED_TRACE("VANDECK_MODEL_SEED=" + std::to_string(seed));
    for (int n = 1; n <= steps && !HasFailure(); ++n)
        step(n);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

}  // namespace
}  // namespace Vandeck
