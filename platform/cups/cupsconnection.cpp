#include "platform/cups/cupsconnection.h"

namespace Vandeck {

namespace {
// Called by libcups when a request waited requestTimeoutSeconds: give up instead of waiting on.
int giveUp(http_t*, void*)
{
    return 0;
}
}  // namespace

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

void CupsConnection::setError(const QString& what)
{
    m_lastError = QStringLiteral("%1: %2").arg(what, QString::fromUtf8(cupsLastErrorString()));
}

http_t* CupsConnection::get()
{
    if (!m_http) {
        m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, connectTimeoutMs,
                              nullptr);
        if (!m_http) {
            m_lastError = QStringLiteral("Cannot reach the print server %1:%2")
                              .arg(QString::fromUtf8(cupsServer()))
                              .arg(ippPort());
            return nullptr;
        }
        httpSetTimeout(m_http, requestTimeoutSeconds, giveUp, nullptr);
    }
    return m_http;
}

ipp_t* CupsConnection::request(ipp_t* request, const char* resource)
{
    http_t* http = get();
    if (!http) {
        ippDelete(request);
        return nullptr;
    }
    ipp_t* response = cupsDoRequest(http, request, resource);
    m_lastError.clear();
    if (!response || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        setError(QStringLiteral("The print server refused a request"));
        ippDelete(response);
        if (cupsLastError() >= IPP_STATUS_ERROR_INTERNAL || !response)
            reset();
        return nullptr;
    }
    return response;
}

}  // namespace Vandeck
