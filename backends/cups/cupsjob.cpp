/*
 * Carries one document to a CUPS queue as a job. create() stores the queue and the new job's id,
 * which send() and cancel() rely on, so it runs first and the queue must outlive the job's use. A
 * step that libcups fails ends in fail(), which words the message through the connection and keeps
 * a copy for error().
 */
#include "backends/cups/cupsjob_p.h"

#include <QCoreApplication>

#include <cstring>

namespace Vandeck {

namespace {

// Why a document broke off while it was sent: libcups keeps the status of the last answer, which is
// "successful-ok" where the server went away in the middle of the document.
QString whyBrokenOff(http_t* http)
{
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        return QString::fromUtf8(cupsLastErrorString());
    if (const int error = httpError(http))
        return QString::fromLocal8Bit(std::strerror(error));
    return QCoreApplication::translate("Vandeck", "the server closed the connection");
}

// The %1 stays in the text until fail() puts the device's name there.
QString cannotSend()
{
    return QCoreApplication::translate("Vandeck", "Cannot send the document to %1");
}

}  // namespace

CupsJob::CupsJob(CupsConnection& connection, http_t* http, const QString& device)
    : m_connection(connection), m_http(http), m_device(device)
{
}

ipp_status_t CupsJob::create(CupsPrinterModel& queue, const QByteArray& title, const CupsOptions& options)
{
    m_queue = &queue;
    m_error.clear();
    cups_option_t* cupsOptions = nullptr;
    int count = 0;
    for (const auto& option : options)
        count =
            cupsAddOption(option.first.toUtf8().constData(), option.second.toUtf8().constData(), count, &cupsOptions);
    m_connection.begin();
    const ipp_status_t status =
        cupsCreateDestJob(m_http, queue.dest(), queue.info(), &m_id, title.constData(), count, cupsOptions);
    cupsFreeOptions(count, cupsOptions);
    // Success with a remark still passes: successful-ok-ignored-or-substituted-attributes is 1,
    // below the limit of 7, while client-error-not-possible (0x0404) fails.
    if (status > IPP_STATUS_OK_EVENTS_COMPLETE) {
        // With no id, cancel() returns at once.
        m_id = 0;
        fail(QCoreApplication::translate("Vandeck", "Cannot create a print job on %1"));
    }
    return status;
}

bool CupsJob::send(const QByteArray& title, const QByteArray& format, qint64 size, const DocumentPieces& nextPiece,
                   const SendProgress& progress)
{
    m_connection.begin();
    if (cupsStartDestDocument(m_http, m_queue->dest(), m_queue->info(), m_id, title.constData(), format.constData(), 0,
                              nullptr, 1) != HTTP_STATUS_CONTINUE) {
        fail(cannotSend());
        return false;
    }
    qint64 sent = 0;
    QString unreadable;
    // An empty piece ends the loop both at the document's end and on a read failure; only the text
    // in unreadable tells them apart.
    for (QByteArray piece = nextPiece(&unreadable); !piece.isEmpty(); piece = nextPiece(&unreadable)) {
        m_connection.begin();
        if (cupsWriteRequestData(m_http, piece.constData(), size_t(piece.size())) != HTTP_STATUS_CONTINUE) {
            fail(cannotSend(), whyBrokenOff(m_http));
            return false;
        }
        sent += piece.size();
        if (progress)
            progress(sent, size);
    }
    // Returns before cupsFinishDestDocument, which would pass a truncated document off as whole.
    // The id stays set, so cancel() can still remove the job.
    if (!unreadable.isEmpty()) {
        m_error = unreadable;
        return false;
    }
    m_connection.begin();
    if (cupsFinishDestDocument(m_http, m_queue->dest(), m_queue->info()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        fail(cannotSend());
        return false;
    }
    return true;
}

void CupsJob::cancel()
{
    if (m_id <= 0)
        return;
    // Asked even where the server did not answer a moment ago (the send timed out): a job left half-sent
    // would wait on the queue.
    m_connection.retry();
    // m_http may be closed by now, since setError() resets the connection after a time-out.
    if (http_t* http = m_connection.get()) {
        // get() sets waits of 0.1 s; libcups's own step needs the full 2 s as one wait.
        m_connection.begin();
        cupsCancelDestJob(http, m_queue->dest(), m_id);
    }
}

void CupsJob::fail(const QString& what, const QString& reason)
{
    if (reason.isEmpty())
        m_connection.setError(what.arg(m_device));
    else
        m_connection.setError(what.arg(m_device), reason);
    // Copied because later use of the connection, cancel() included, can overwrite lastError().
    m_error = m_connection.lastError();
}

}  // namespace Vandeck
