/*
 * Serves HTTP answers chosen by a test's handler. Bytes gather per connection until takeRequest
 * can cut a whole request off the front; the request is kept under the mutex, then handed to the
 * handler, whose bytes go back as they are. The listener lives on the thread that serves, while
 * requests() may be called from another. ServerInUse sends libcups to such a server for a time.
 */
#include "fakeserver.h"

#include <QElapsedTimer>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

#include <cups/cups.h>

#include <cstring>

namespace Vandeck {

namespace {

// Takes one whole request off the front of buffer, where one is there.
bool takeRequest(QByteArray& buffer, FakeRequest& request, bool& continued, QTcpSocket* client)
{
    // Without the blank line nothing is consumed, and the next bytes to arrive start the parse
    // afresh.
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return false;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    QMap<QByteArray, QByteArray> fields;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Only the first colon divides, so "Host: localhost:631" keeps its port. trimmed() also
        // drops the carriage return that splitting at the newline leaves.
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            fields.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    // libcups waits for "100 Continue" before it sends a request's body, where it asked for one.
    if (fields.value("expect").toLower() == "100-continue" && !continued) {
        // A body that comes in pieces has its header parsed each time; the flag, kept per
        // connection, stops a second "100 Continue" for the same request.
        continued = true;
        client->write("HTTP/1.1 100 Continue\r\n\r\n");
    }
    const qsizetype length = fields.value("content-length", "0").toLongLong();
    // With the blank line at 200 and a length of 50, the request is whole at 254 bytes.
    if (buffer.size() < headerEnd + 4 + length)
        return false;
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    request.fields = fields;
    request.body = buffer.mid(headerEnd + 4, length);
    // IPP keeps the operation in bytes 2 and 3, high byte first: 0x00 0x0B gives 11. The casts
    // keep bytes above 0x7F from turning negative.
    request.operation = request.body.size() >= 4 ? (uchar(request.body[2]) << 8) | uchar(request.body[3]) : 0;
    buffer.remove(0, headerEnd + 4 + length);
    continued = false;
    return true;
}

}  // namespace

// The listening side, made and used on the thread that serves. The server goes first: its connections,
// as they close, still take their buffers out.
struct FakeServer::Listener {
    QElapsedTimer clock;
    QHash<QTcpSocket*, QByteArray> buffers;
    QHash<QTcpSocket*, bool> continued;
    QTcpServer server;
};

FakeServer::FakeServer(Handler handler, Thread thread, const QHostAddress& address)
    : m_handler(std::move(handler)), m_address(address)
{
    if (thread == ThisThread) {
        m_here = listen();
        return;
    }
    start();
    std::unique_lock lock(m_mutex);
    // Waits until run() has tried to listen, so the port is settled when the constructor returns.
    // The condition also covers a thread that was ready before the wait began.
    m_started.wait(lock, [this] { return m_listening; });
}

FakeServer::~FakeServer()
{
    if (m_here) {
        m_here.reset();
        return;
    }
    quit();
    wait();
    const std::lock_guard lock(m_mutex);  // after the thread's last request is kept
}

QByteArray FakeServer::address() const
{
    return m_address.toString().toUtf8() + ':' + QByteArray::number(m_port);
}

QList<FakeRequest> FakeServer::requests() const
{
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

std::unique_ptr<FakeServer::Listener> FakeServer::listen()
{
    auto listener = std::make_unique<Listener>();
    Listener& l = *listener;
    // No port is asked for, so the system picks a free one. On failure m_port stays 0, which
    // listening() reports.
    if (l.server.listen(m_address))
        m_port = l.server.serverPort();
    l.clock.start();
    QObject::connect(&l.server, &QTcpServer::newConnection, [this, &l] {
        QTcpSocket* client = l.server.nextPendingConnection();
        QObject::connect(client, &QTcpSocket::disconnected, client, [&l, client] {
            l.buffers.remove(client);
            l.continued.remove(client);
            // The socket is still emitting its own signal here, so it may not be deleted directly.
            client->deleteLater();
        });
        QObject::connect(client, &QTcpSocket::readyRead, client, [this, &l, client] {
            l.buffers[client] += client->readAll();
            FakeRequest request;
            while (takeRequest(l.buffers[client], request, l.continued[client], client)) {
                request.atMs = l.clock.elapsed();
                {
                    // Held only while the request is added: a handler that calls requests() would
                    // otherwise lock the same mutex twice.
                    const std::lock_guard lock(m_mutex);
                    m_requests << request;
                }
                const QByteArray answer = m_handler(request);
                // Where there is no blank line, indexOf gives -1 and bodyAt is 3, hence the test
                // for more than 3 below.
                const qsizetype bodyAt = answer.indexOf("\r\n\r\n") + 4;
                if (const int pause = m_bodyPauseMs; pause > 0 && bodyAt > 3 && bodyAt < answer.size()) {
                    client->write(answer.left(bodyAt));
                    // Pushes the header out before the sleep, which keeps the event loop from
                    // sending it.
                    client->waitForBytesWritten();
                    QThread::msleep(pause);
                    client->write(answer.mid(bodyAt));
                } else {
                    client->write(answer);
                }
                if (answer.toLower().contains("\r\nconnection: close\r\n")) {
                    client->disconnectFromHost();  // once what was written went out
                    // Requests left in the buffer get no answer once the connection is to close.
                    return;
                }
            }
        });
    });
    return listener;
}

void FakeServer::run()
{
    // A local of run(), so that the server and its sockets are made and destroyed on this thread.
    const std::unique_ptr<Listener> listener = listen();
    {
        const std::lock_guard lock(m_mutex);
        // Set even where listening failed, or the constructor would wait for ever.
        m_listening = true;
    }
    m_started.notify_one();
    exec();
}

QByteArray FakeServer::answer(const QByteArray& status, const QByteArray& body, const QList<QByteArray>& fields)
{
    QByteArray text = "HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
    for (const QByteArray& field : fields)
        text += field + "\r\n";
    return text + "\r\n" + body;
}

QByteArray FakeServer::ippAnswer(const FakeRequest& request, ipp_status_t status,
                                 const std::function<void(ipp_t*)>& add)
{
    ipp_t* response = ippNew();
    ippSetVersion(response, 2, 0);
    ippSetStatusCode(response, status);
    // A reply carries its request's id, bytes 4 to 7 of the body; a body too short to hold one
    // gets 1.
    ippSetRequestId(response, request.body.size() >= 8 ? qFromBigEndian<qint32>(request.body.constData() + 4) : 1);
    // IPP wants the charset and then the language ahead of other attributes, so add comes after
    // them.
    ippAddString(response, IPP_TAG_OPERATION, IPP_TAG_CHARSET, "attributes-charset", nullptr, "utf-8");
    ippAddString(response, IPP_TAG_OPERATION, IPP_TAG_LANGUAGE, "attributes-natural-language", nullptr, "en");
    if (add)
        add(response);
    QByteArray bytes;
    ippWriteIO(
        &bytes,
        [](void* to, ipp_uchar_t* data, size_t length) -> ssize_t {
            static_cast<QByteArray*>(to)->append(reinterpret_cast<const char*>(data), qsizetype(length));
            return ssize_t(length);
        },
        1, nullptr, response);
    ippDelete(response);
    // A refusal goes out as 200 too: the IPP status travels inside the body.
    return answer("200 OK", bytes, {"Content-Type: application/ipp"});
}

ServerInUse::ServerInUse(const QByteArray& address) : m_saved(qgetenv("CUPS_SERVER"))
{
    qputenv("CUPS_SERVER", address);
    // Clears the server libcups has settled on, so that it reads CUPS_SERVER again; the variable
    // must be set first.
    cupsSetServer(nullptr);
}

ServerInUse::~ServerInUse()
{
    qputenv("CUPS_SERVER", m_saved);
    cupsSetServer(nullptr);
}

}  // namespace Vandeck
