#pragma once
// A job on the CUPS server, made in the steps the CUPS client library makes it in: created on the queue, its
// document begun, sent piece by piece and finished; or cancelled, so that no part of a job whose document did
// not arrive whole is printed. Each step has its own time (a large document takes long, a server that stalls
// does not), and the step that failed says why.

#include "backends/cups/cupsconnection_p.h"
#include "backends/cups/cupsmodel_p.h"
#include "backends/cups/lpoptions_p.h"
#include "printing/printsystem.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace Vandeck {

// The pieces of a document in turn, an empty one at its end; a piece that could not be read sets why.
using DocumentPieces = std::function<QByteArray(QString* why)>;

class CupsJob {
public:
    // A job for device (as the user named it, for the messages), on the connection's http.
    CupsJob(CupsConnection& connection, http_t* http, const QString& device);

    // Create-Job on queue with options: the server's status; an error leaves error() saying why.
    ipp_status_t create(CupsPrinterModel& queue, const QByteArray& title, const CupsOptions& options);
    // Send-Document of the created job: begun, the pieces in turn, finished. False where a step failed or a
    // piece could not be read (error() says which); progress learns of the bytes sent of size.
    bool send(const QByteArray& title, const QByteArray& format, qint64 size, const DocumentPieces& nextPiece,
              const SendProgress& progress);
    // Cancels the job created, on the connection as it is now (made anew after a failure).
    void cancel();

    int id() const { return m_id; }
    const QString& error() const { return m_error; }

private:
    // Records the failure of a step: what failed, with the reason given or else libcups's own.
    void fail(const QString& what, const QString& reason = {});

    CupsConnection& m_connection;
    http_t* m_http;
    const QString m_device;
    CupsPrinterModel* m_queue = nullptr;
    int m_id = 0;
    QString m_error;
};

}  // namespace Vandeck
