// The watcher against a server that answers every request with a refusal, as one does whose limit of
// subscriptions is reached: it keeps asking, but less and less often.
#include "platform/cups/cupswatcher.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <cups/ipp.h>
#include <gtest/gtest.h>

namespace Vandeck {
namespace {

// Reads IPP requests over HTTP and refuses each with client-error-too-many-subscriptions, counting them.
class RefusingServer : public QTcpServer {
public:
    RefusingServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, [this] {
            QTcpSocket* client = nextPendingConnection();
            connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QTcpSocket::readyRead, [this, client] { serve(client); });
        });
    }
    int subscriptionRequests = 0;

private:
    void serve(QTcpSocket* client)
    {
        QByteArray& buffer = m_buffers[client];
        buffer += client->readAll();
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const QByteArray header = buffer.left(headerEnd).toLower();
        if (header.contains("expect: 100-continue") && !m_continued.contains(client)) {
            m_continued.insert(client);
            client->write("HTTP/1.1 100 Continue\r\n\r\n");
        }
        const qsizetype lengthAt = header.indexOf("content-length:");
        const int length =
            lengthAt < 0 ? 0
                         : header.mid(lengthAt + 15, header.indexOf('\r', lengthAt) - lengthAt - 15).trimmed().toInt();
        if (buffer.size() < headerEnd + 4 + length || length < 8)
            return;
        const QByteArray body = buffer.mid(headerEnd + 4, length);
        buffer.remove(0, headerEnd + 4 + length);
        m_continued.remove(client);
        const int operation = (uchar(body[2]) << 8) | uchar(body[3]);
        if (operation == IPP_OP_CREATE_PRINTER_SUBSCRIPTIONS)
            ++subscriptionRequests;
        QByteArray ipp("\x02\x00\x04\x15", 4);  // IPP 2.0, client-error-too-many-subscriptions
        ipp += body.mid(4, 4);                  // the request's id
        ipp += '\x01';
        const auto attribute = [&](char tag, const QByteArray& name, const QByteArray& value) {
            ipp += tag;
            ipp += char(name.size() >> 8);
            ipp += char(name.size());
            ipp += name;
            ipp += char(value.size() >> 8);
            ipp += char(value.size());
            ipp += value;
        };
        attribute('\x47', "attributes-charset", "utf-8");
        attribute('\x48', "attributes-natural-language", "en");
        ipp += '\x03';
        client->write("HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: " +
                      QByteArray::number(ipp.size()) + "\r\n\r\n" + ipp);
    }

    QHash<QTcpSocket*, QByteArray> m_buffers;
    QSet<QTcpSocket*> m_continued;
};

TEST(CupsWatcher, ARefusedSubscriptionIsAskedForLessAndLessOften)
{
    RefusingServer server;
    ASSERT_TRUE(server.isListening());
    const QByteArray saved = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", "127.0.0.1:" + QByteArray::number(server.serverPort()));  // read by the watcher's thread
    {
        CupsWatcher watcher(false);
        QTest::qWait(6000);
    }
    qputenv("CUPS_SERVER", saved);
    // At every poll it would have asked 30 times; backing off from a fifth of a second, doubling, it asks at
    // 0, 0.2, 0.6, 1.4 and 3 s.
    EXPECT_GE(server.subscriptionRequests, 3) << "it keeps asking";
    EXPECT_LE(server.subscriptionRequests, 7);
    std::printf("%d subscription requests in 6 s to a server that refuses them\n", server.subscriptionRequests);
}

}  // namespace
}  // namespace Vandeck
