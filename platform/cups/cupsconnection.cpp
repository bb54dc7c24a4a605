#include "platform/cups/cupsconnection.h"

#include <QTemporaryFile>

#include <utility>

namespace Vandeck {

// Called by libcups when a wait on the server lasted requestTimeoutSeconds: give up instead of waiting on.
// The socket is shut down as well, or libcups would wait once more while it tidies the connection up (as
// it does after a file's download); the connection is closed and opened anew for the next request anyway.
int CupsConnection::timedOut(http_t* http, void* connection)
{
    static_cast<CupsConnection*>(connection)->m_timedOut = true;
    httpShutdown(http);
    return 0;
}

CupsConnection::CupsConnection() = default;

CupsConnection::~CupsConnection()
{
    reset();
}

void CupsConnection::reset()
{
    if (m_http)
        httpClose(m_http);
    m_http = nullptr;
}

void CupsConnection::retry()
{
    m_silent = QDeadlineTimer(0);
    reset();
}

QString CupsConnection::server() const
{
    return QStringLiteral("%1:%2").arg(QString::fromUtf8(cupsServer())).arg(ippPort());
}

void CupsConnection::setError(const QString& what)
{
    if (std::exchange(m_timedOut, false)) {
        m_lastError =
            QStringLiteral("The print server %1 did not answer within %2 s").arg(server()).arg(requestTimeoutSeconds);
        if (!what.isEmpty())
            m_lastError += QStringLiteral(" (%1)").arg(what);
        m_silent.setRemainingTime(giveUpMs);
        reset();
        return;
    }
    m_lastError = QStringLiteral("%1: %2").arg(what, QString::fromUtf8(cupsLastErrorString()));
}

http_t* CupsConnection::get()
{
    if (!m_silent.hasExpired())
        return nullptr;  // lastError() still says which server did not answer
    if (!m_http) {
        m_http =
            httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, connectTimeoutMs, nullptr);
        if (!m_http) {
            m_lastError = QStringLiteral("Cannot reach the print server %1").arg(server());
            return nullptr;
        }
        httpSetTimeout(m_http, requestTimeoutSeconds, timedOut, this);
    }
    return m_http;
}

ipp_t* CupsConnection::request(ipp_t* request, const char* resource)
{
    http_t* http = get();
    m_refused = false;
    if (!http) {
        ippDelete(request);
        return nullptr;
    }
    ipp_t* response = cupsDoRequest(http, request, resource);
    m_lastError.clear();
    m_refused = response && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE;
    if (!response || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        setError(m_timedOut ? QString() : QStringLiteral("The print server refused a request"));
        ippDelete(response);
        if (cupsLastError() >= IPP_STATUS_ERROR_INTERNAL || !response)
            reset();
        return nullptr;
    }
    return response;
}

qint64 CupsConnection::answeredAt() const
{
    return m_http ? qint64(httpGetDateTime(httpGetField(m_http, HTTP_FIELD_DATE))) : 0;
}

QByteArray CupsConnection::file(const QByteArray& resource, qint64 largest)
{
    http_t* http = get();
    if (!http)
        return {};
    m_lastError.clear();
    QTemporaryFile file;
    if (!file.open()) {
        m_lastError = QStringLiteral("Cannot make a temporary file for %1: %2")
                          .arg(QString::fromUtf8(resource), file.errorString());
        return {};
    }
    const http_status_t status = cupsGetFd(http, resource.constData(), file.handle());
    // libcups reports a file as fetched once its headers came, however its body ended: a body cut short by a
    // wait that ran out, or by the server, is a failure too, not a shorter file.
    if (m_timedOut) {
        setError(QString());
        return {};
    }
    if (status == HTTP_STATUS_OK && httpGetRemaining(http) > 0) {
        m_lastError = QStringLiteral("The print server %1 ended %2 early").arg(server(), QString::fromUtf8(resource));
        reset();
        return {};
    }
    if (status != HTTP_STATUS_OK || file.size() > largest || !file.seek(0))
        return {};
    return file.readAll();
}

}  // namespace Vandeck
