#pragma once
// The print lab as the tests see it: its folder, its command-line tools, the documents its simulated
// printers received, and a test base that gives each test a fresh CUPS print system and printer object.

#include "backends/cups/cupsprintsystem_p.h"
#include "printing/printer.h"
#include "widgets/notify_p.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <sys/types.h>

namespace Vandeck {

struct CapturedJob {
    QString pdf;                 // the document as the printer received it
    QMap<QString, QString> ipp;  // its job attributes, IPP_* names as ippeveprinter gives them
};

class PrintLab {
public:
    static QString folder();  // the running lab's folder; the tests fail without one
    // Runs a CUPS command-line tool against the lab; its standard output.
    static QString run(const QString& program, const QStringList& arguments, int* exitCode = nullptr);
    // The jobs a simulated printer ("vandeck-laser", "vandeck-photo") has received, oldest first.
    static QStringList jobIds(const QString& printer);
    // Waits (boundedly) for a job after the ones in before, and reads it.
    static CapturedJob waitForJob(const QString& printer, const QStringList& before);
    // The choices of one option in `lpoptions -p QUEUE -l`, the default unmarked.
    static QStringList lpoptionsChoices(const QString& queue, const QString& option);
    // What a PPD queue of the lab wrote to its file (output/NAME.ps) for the job printed since then.
    static QByteArray ppdQueueOutput(const QString& name, const QDateTime& since);
    // A PDF's page sizes in points, "WxH" rounded, from pdfinfo.
    static QStringList pageSizes(const QString& pdf);
    // The box around everything drawn on a page of a PDF (or, by its name's ending, a PostScript file), in
    // fractions of the sheet, from a low-resolution rendering.
    static QRectF ink(const QString& pdf, int page);
};

// A program that runs beside a test (an announcement, a printer) until the test ends it, or it goes. Started
// with posix_spawn rather than QProcess, whose way of starting a child ThreadSanitizer cannot follow.
class BackgroundProgram {
public:
    BackgroundProgram(const QString& program, const QStringList& arguments);
    ~BackgroundProgram() { end(); }
    // Ends it (SIGTERM) and waits for it.
    void end();
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;
    bool started() const { return m_pid > 0; }

private:
    pid_t m_pid = 0;
};

// Checks that the laser printer's job asked for A5 from the Alternate tray, two-sided on the long edge, two
// copies in draft quality.
void expectA5AlternateTwoSidedTwoDraftCopies(const CapturedJob& job);

// Counts the configuration notifications that reach a form.
struct ConfigurationCounter : QObject {
    int received = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        received += event->type() == TPrinterConfigurationEvent::eventType();
        return false;
    }
};

class CupsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    CupsPrintSystem& cups() { return *m_cups; }

private:
    std::shared_ptr<CupsPrintSystem> m_cups;
};

}  // namespace Vandeck
