#pragma once
// A connection to the CUPS server that the environment names (CUPS_SERVER, client.conf), made on first use
// and made again after a failure. Every request has a bounded time: a server that is down or does not answer
// ends in an error, never in a hang.

#include <QString>

#include <cups/cups.h>

namespace Vandeck {

class CupsConnection {
public:
    CupsConnection();
    ~CupsConnection();
    CupsConnection(const CupsConnection&) = delete;
    CupsConnection& operator=(const CupsConnection&) = delete;

    // The connection, or nullptr when the server cannot be reached (lastError() says why).
    http_t* get();
    // Sends request (which it frees) to resource; the response, or nullptr with lastError() set. A response
    // whose status is an error also counts as a failure.
    ipp_t* request(ipp_t* request, const char* resource);
    // Forgets the connection after an error on it, so the next use connects again.
    void reset();
    const QString& lastError() const { return m_lastError; }
    void setError(const QString& what);

    static constexpr int connectTimeoutMs = 3000;
    static constexpr double requestTimeoutSeconds = 10.0;

private:
    http_t* m_http = nullptr;
    QString m_lastError;
};

}  // namespace Vandeck
