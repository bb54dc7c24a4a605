#include "backends/cups/cupsconnection_p.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <sys/socket.h>
#include <thread>
#include <utility>

namespace Vandeck {

namespace {

// Shuts a connection's socket down if the call it guards runs out of time: whatever libcups waits for on
// the connection then ends at once. (The socket itself, not libcups's connection, which the guarded call
// keeps using on its own thread.)
class Watchdog {
public:
    Watchdog(int socket, int ms)
        : m_thread([this, socket, ms] {
              std::unique_lock lock(m_mutex);
              if (!m_condition.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_done; })) {
                  m_fired = true;
                  ::shutdown(socket, SHUT_RDWR);
              }
          })
    {
    }
    ~Watchdog() { stop(); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // Ends the watch; whether it had run out of time.
    bool stop()
    {
        if (m_thread.joinable()) {
            {
                std::lock_guard lock(m_mutex);
                m_done = true;
            }
            m_condition.notify_one();
            m_thread.join();
        }
        return m_fired;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_done = false;
    bool m_fired = false;
    std::thread m_thread;  // last: it starts once the rest is there
};

// libcups asks whether to wait on after each wait of this length.
constexpr double waitSliceSeconds = 0.1;

}  // namespace

// Called by libcups after every slice of a wait on the server: waits on until the request has lasted
// requestTimeoutMs (or is abandoned), then gives up. The socket is shut down as well, or libcups would wait
// once more while it tidies the connection up (as it does after a file's download); the connection is
// closed and opened anew for the next request anyway.
int CupsConnection::timedOut(http_t* http, void* data)
{
    auto* connection = static_cast<CupsConnection*>(data);
    if (!connection->m_deadline.hasExpired() && !(connection->m_abandoned && connection->m_abandoned()))
        return 1;
    connection->m_timedOut = true;
    httpShutdown(http);
    return 0;
}

void CupsConnection::begin()
{
    start(requestTimeoutMs / 1000.0);
}

// libcups reads an IPP answer itself (in cupsGetResponse, after a job's document, say) with waits of one
// slice that ask nobody whether to wait on, and takes an answer whose body comes a slice after its header
// for a broken one: for libcups's own steps a slice is the whole time. Our own reading asks after every
// slice, so that a request abandoned meanwhile ends within one.
void CupsConnection::start(double sliceSeconds)
{
    m_deadline.setRemainingTime(requestTimeoutMs);
    if (m_http)
        httpSetTimeout(m_http, sliceSeconds, timedOut, this);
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

void CupsConnection::record(const QString& error)
{
    m_lastError = error;
    ++m_recorded;
}

QString CupsConnection::server() const
{
    return QStringLiteral("%1:%2").arg(QString::fromUtf8(cupsServer())).arg(ippPort());
}

void CupsConnection::setError(const QString& what)
{
    setError(what, QString::fromUtf8(cupsLastErrorString()));
}

void CupsConnection::setError(const QString& what, const QString& reason)
{
    if (std::exchange(m_timedOut, false)) {
        record(QCoreApplication::translate("Vandeck", "The print server %1 did not answer within %2 s")
                   .arg(server())
                   .arg(requestTimeoutMs / 1000));
        if (!what.isEmpty())
            m_lastError += QStringLiteral(" (%1)").arg(what);
        m_silent.setRemainingTime(giveUpMs);
        reset();
        return;
    }
    record(QStringLiteral("%1: %2").arg(what, reason));
}

void CupsConnection::closeWhenIdle(int ms)
{
    m_idle = std::make_unique<QTimer>();
    m_idle->setSingleShot(true);
    m_idle->setInterval(ms);
    m_idle->callOnTimeout([this] { reset(); });
}

http_t* CupsConnection::get()
{
    if (m_idle && m_idle->thread() == QThread::currentThread())
        m_idle->start();
    if (!m_silent.hasExpired()) {
        record(m_lastError);  // which server did not answer, once more: this use failed too
        return nullptr;
    }
    if (!m_http) {
        m_http =
            httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, connectTimeoutMs, nullptr);
        if (!m_http) {
            record(QCoreApplication::translate("Vandeck", "Cannot reach the print server %1").arg(server()));
            return nullptr;
        }
    }
    // A job step before may have left the whole time as the slice (begin()).
    httpSetTimeout(m_http, waitSliceSeconds, timedOut, this);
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
    QString reason;
    start(waitSliceSeconds);
    ipp_t* response = exchange(http, request, resource, reason);
    ippDelete(request);
    record(QString());
    const ipp_status_t status = response ? ippGetStatusCode(response) : IPP_STATUS_ERROR_INTERNAL;
    m_refused = response && status > IPP_STATUS_OK_EVENTS_COMPLETE;
    if (!response || m_refused) {
        if (m_refused) {
            const char* message = ippGetString(ippFindAttribute(response, "status-message", IPP_TAG_TEXT), 0, nullptr);
            reason = QString::fromUtf8(message ? message : ippErrorString(status));
        }
        setError(m_timedOut ? QString() : QCoreApplication::translate("Vandeck", "The print server refused a request"),
                 reason);
        ippDelete(response);
        if (status >= IPP_STATUS_ERROR_INTERNAL || !response)
            reset();
        return nullptr;
    }
    return response;
}

// Sends the request and reads the answer whole before decoding it. (libcups's own reading decodes an answer
// from the connection a field at a time, with a system call or two for every few bytes: a third of a
// second for the printer list of a server with two thousand queues, where this takes a tenth of that.)
// A connection that the server closed while it idled is made again once, as libcups does, and so is one
// after the user authenticated.
ipp_t* CupsConnection::exchange(http_t* http, ipp_t* request, const char* resource, QString& reason)
{
    constexpr qint64 largest = 256 * 1024 * 1024;
    for (int attempt = 0;; ++attempt) {
        http_status_t status = cupsSendRequest(http, request, resource, ippLength(request));
        if (status == HTTP_STATUS_CONTINUE) {
            do
                status = httpUpdate(http);
            while (status == HTTP_STATUS_CONTINUE);
        }
        const bool again = attempt == 0 && !m_timedOut;
        if (status == HTTP_STATUS_OK) {
            QByteArray body;
            const ssize_t read = readBody(http, largest, body);
            if (read == 0) {
                m_answeredAt = httpGetDateTime(httpGetField(http, HTTP_FIELD_DATE));
                ipp_t* response = decoded(body);
                if (response)
                    return response;
                reason = QCoreApplication::translate("Vandeck", "the answer is not IPP");
            } else {
                reason = body.size() > largest ? QCoreApplication::translate("Vandeck", "the answer is too large")
                                               : QString::fromUtf8(std::strerror(httpError(http)));
            }
            // What is left of the answer is not read: request() closes the connection instead.
            return nullptr;
        }
        if (status != HTTP_STATUS_ERROR)
            httpFlush(http);
        if (again && status == HTTP_STATUS_ERROR && httpReconnect2(http, connectTimeoutMs, nullptr) == 0)
            continue;
        if (again && status == HTTP_STATUS_UNAUTHORIZED && cupsDoAuthentication(http, "POST", resource) == 0 &&
            httpReconnect2(http, connectTimeoutMs, nullptr) == 0)
            continue;
        reason = status == HTTP_STATUS_ERROR ? QString::fromUtf8(std::strerror(httpError(http)))
                                             : QString::fromUtf8(httpStatus(status));
        return nullptr;
    }
}

// Reads an answer's body in large pieces until its end, or until it is larger than largest. The last read's
// result: 0 at the end, negative where reading failed, positive where the body outgrew largest.
ssize_t CupsConnection::readBody(http_t* http, qint64 largest, QByteArray& body)
{
    char chunk[64 * 1024];
    ssize_t read = 0;
    while (body.size() <= largest && (read = httpRead2(http, chunk, sizeof chunk)) > 0)
        body.append(chunk, read);
    return read;
}

ipp_t* CupsConnection::decoded(const QByteArray& body)
{
    struct Cursor {
        const QByteArray& bytes;
        qsizetype at = 0;
    } cursor{body};
    const auto read = [](void* source, ipp_uchar_t* buffer, size_t length) -> ssize_t {
        auto* c = static_cast<Cursor*>(source);
        const auto n = std::min(qsizetype(length), c->bytes.size() - c->at);
        std::memcpy(buffer, c->bytes.constData() + c->at, size_t(n));
        c->at += n;
        return n;
    };
    ipp_t* response = ippNew();
    ipp_state_t state;
    while ((state = ippReadIO(&cursor, read, 1, nullptr, response)) != IPP_STATE_DATA)
        if (state == IPP_STATE_ERROR) {
            ippDelete(response);
            return nullptr;
        }
    return response;
}

// libcups reads this answer from its connection a few bytes at a time, and where the connection has a
// time-out it polls before every read: some 3,800 system calls more for a laser printer's 9 KB. The call
// has a connection of its own, without libcups's time-out, made for it and closed after it (so that libcups
// has no reason to connect again during it), and a watchdog that shuts the connection down once the
// time-out has passed.
cups_dinfo_t* CupsConnection::destInfo(cups_dest_t* dest)
{
    if (!get())
        return nullptr;
    http_t* http =
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, connectTimeoutMs, nullptr);
    if (!http) {
        record(QCoreApplication::translate("Vandeck", "Cannot reach the print server %1").arg(server()));
        return nullptr;
    }
    begin();
    Watchdog watchdog(httpGetFd(http), requestTimeoutMs);
    cups_dinfo_t* info = cupsCopyDestInfo(http, dest);
    // An answer that came whole as the time ran out is still the answer.
    m_timedOut = watchdog.stop() && !info;
    m_answeredAt = httpGetDateTime(httpGetField(http, HTTP_FIELD_DATE));
    httpClose(http);
    if (!info)
        setError(QCoreApplication::translate("Vandeck", "Cannot read the capabilities of %1")
                     .arg(QString::fromUtf8(dest->name)));
    return info;
}

CupsConnection::File CupsConnection::file(const QByteArray& resource, qint64 largest, const QByteArray& ifModifiedSince)
{
    File answer;
    http_t* http = get();
    if (!http)
        return answer;
    record(QString());
    start(waitSliceSeconds);
    httpClearFields(http);
    if (!ifModifiedSince.isEmpty())
        httpSetField(http, HTTP_FIELD_IF_MODIFIED_SINCE, ifModifiedSince.constData());
    http_status_t status = HTTP_STATUS_ERROR;
    // A connection that the server closed while it idled is made again once.
    for (int attempt = 0; attempt < 2 && status == HTTP_STATUS_ERROR && !m_timedOut; ++attempt) {
        if (attempt > 0 && httpReconnect2(http, connectTimeoutMs, nullptr) != 0)
            break;
        if (httpGet(http, resource.constData()) != 0)
            continue;
        do
            status = httpUpdate(http);
        while (status == HTTP_STATUS_CONTINUE);
    }
    m_answeredAt = httpGetDateTime(httpGetField(http, HTTP_FIELD_DATE));
    if (status == HTTP_STATUS_OK) {
        answer.lastModified = httpGetField(http, HTTP_FIELD_LAST_MODIFIED);
        const ssize_t read = readBody(http, largest, answer.body);
        // A body cut short by a wait that ran out, or by the server, is a failure, not a shorter file.
        if (m_timedOut) {
            setError(QString());
            return answer;
        }
        if (answer.body.size() > largest) {
            // Not a file of the kind asked for: taken as none, and the rest of it left unread.
            answer = {File::Absent, {}, {}};
            reset();
            return answer;
        }
        if (read < 0 || httpGetRemaining(http) > 0) {
            record(QCoreApplication::translate("Vandeck", "The print server %1 ended %2 early")
                       .arg(server(), QString::fromUtf8(resource)));
            reset();
            return answer;
        }
        answer.outcome = File::Fetched;
        return answer;
    }
    if (m_timedOut) {
        setError(QString());
        return answer;
    }
    if (status != HTTP_STATUS_ERROR)
        httpFlush(http);
    if (status == HTTP_STATUS_NOT_MODIFIED) {
        answer.outcome = File::Unchanged;
    } else if (status == HTTP_STATUS_NOT_FOUND) {
        answer.outcome = File::Absent;
    } else {
        record(QCoreApplication::translate("Vandeck", "The print server %1 did not give %2: %3")
                   .arg(server(), QString::fromUtf8(resource),
                        QString::fromUtf8(status == HTTP_STATUS_ERROR ? std::strerror(httpError(http))
                                                                      : httpStatus(status))));
        if (status == HTTP_STATUS_ERROR)
            reset();
    }
    return answer;
}

}  // namespace Vandeck
