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
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return false;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    QMap<QByteArray, QByteArray> fields;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            fields.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    // libcups waits for "100 Continue" before it sends a request's body, where it asked for one.
    if (fields.value("expect").toLower() == "100-continue" && !continued) {
        continued = true;
        client->write("HTTP/1.1 100 Continue\r\n\r\n");
    }
    const qsizetype length = fields.value("content-length", "0").toLongLong();
    if (buffer.size() < headerEnd + 4 + length)
        return false;
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    request.fields = fields;
    request.body = buffer.mid(headerEnd + 4, length);
    request.operation = request.body.size() >= 4 ? (uchar(request.body[2]) << 8) | uchar(request.body[3]) : 0;
    buffer.remove(0, headerEnd + 4 + length);
    continued = false;
    return true;
}

}  // namespace

FakeServer::FakeServer(Handler handler, const QHostAddress& address) : m_handler(std::move(handler)), m_address(address)
{
    start();
    m_ready.acquire();
}

FakeServer::~FakeServer()
{
    quit();
    wait();
}

QByteArray FakeServer::address() const
{
    return m_address.toString().toUtf8() + ':' + QByteArray::number(m_port);
}

QList<FakeRequest> FakeServer::requests() const
{
    const QMutexLocker lock(&m_mutex);
    return m_requests;
}

void FakeServer::run()
{
    QTcpServer server;
    if (server.listen(m_address))
        m_port = server.serverPort();
    QElapsedTimer clock;
    clock.start();
    QHash<QTcpSocket*, QByteArray> buffers;
    QHash<QTcpSocket*, bool> continued;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* client = server.nextPendingConnection();
        QObject::connect(client, &QTcpSocket::disconnected, client, [&, client] {
            buffers.remove(client);
            continued.remove(client);
            client->deleteLater();
        });
        QObject::connect(client, &QTcpSocket::readyRead, client, [&, client] {
            buffers[client] += client->readAll();
            FakeRequest request;
            while (takeRequest(buffers[client], request, continued[client], client)) {
                request.atMs = clock.elapsed();
                {
                    const QMutexLocker lock(&m_mutex);
                    m_requests << request;
                }
                const QByteArray answer = m_handler(request);
                client->write(answer);
                if (answer.toLower().contains("\r\nconnection: close\r\n")) {
                    client->disconnectFromHost();  // once what was written went out
                    return;
                }
            }
        });
    });
    m_ready.release();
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
    ippSetRequestId(response, request.body.size() >= 8 ? qFromBigEndian<qint32>(request.body.constData() + 4) : 1);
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
    return answer("200 OK", bytes, {"Content-Type: application/ipp"});
}

ServerInUse::ServerInUse(const QByteArray& address) : m_saved(qgetenv("CUPS_SERVER"))
{
    qputenv("CUPS_SERVER", address);
    cupsSetServer(nullptr);
}

ServerInUse::~ServerInUse()
{
    qputenv("CUPS_SERVER", m_saved);
    cupsSetServer(nullptr);
}

}  // namespace Vandeck
