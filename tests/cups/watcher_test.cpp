// The watcher against servers of our own making: one that answers every request with a refusal, as one does
// whose limit of subscriptions is reached (the watcher keeps asking, but less and less often), and one on
// another machine's address that asks to be polled once a minute (the watcher keeps to that).
#include "platform/cups/cupswatcher.h"

#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <cups/ipp.h>
#include <gtest/gtest.h>

namespace Vandeck {
namespace {

// Reads IPP requests over HTTP and counts them by operation. A refusing server answers each with
// client-error-too-many-subscriptions; a granting one grants subscription 1 and answers Get-Notifications
// with no events and a notify-get-interval of a minute.
class FakeServer : public QTcpServer {
public:
    enum Kind { Refusing, Granting };
    explicit FakeServer(Kind kind, const QHostAddress& address = QHostAddress::LocalHost) : m_kind(kind)
    {
        listen(address);
        connect(this, &QTcpServer::newConnection, [this] {
            QTcpSocket* client = nextPendingConnection();
            connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QTcpSocket::readyRead, [this, client] { serve(client); });
        });
    }
    QHash<int, int> requests;  // by operation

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
        ++requests[operation];
        QByteArray ipp = m_kind == Refusing ? QByteArray("\x02\x00\x04\x15", 4)   // client-error-too-many-subscriptions
                                            : QByteArray("\x02\x00\x00\x00", 4);  // successful-ok
        ipp += body.mid(4, 4);                                                    // the request's id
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
        const auto integer = [](int value) {
            return QByteArray(1, char(value >> 24)) + char(value >> 16) + char(value >> 8) + char(value);
        };
        attribute('\x47', "attributes-charset", "utf-8");
        attribute('\x48', "attributes-natural-language", "en");
        if (m_kind == Granting && operation == IPP_OP_GET_NOTIFICATIONS)
            attribute('\x21', "notify-get-interval", integer(60));
        if (m_kind == Granting && operation == IPP_OP_CREATE_PRINTER_SUBSCRIPTIONS) {
            ipp += '\x06';
            attribute('\x21', "notify-subscription-id", integer(1));
        }
        ipp += '\x03';
        client->write("HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: " +
                      QByteArray::number(ipp.size()) + "\r\n\r\n" + ipp);
    }

    Kind m_kind;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QSet<QTcpSocket*> m_continued;
};

TEST(CupsWatcher, ARefusedSubscriptionIsAskedForLessAndLessOften)
{
    FakeServer server(FakeServer::Refusing);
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
    const int subscriptions = server.requests.value(IPP_OP_CREATE_PRINTER_SUBSCRIPTIONS);
    EXPECT_GE(subscriptions, 3) << "it keeps asking";
    EXPECT_LE(subscriptions, 7);
    std::printf("%d subscription requests in 6 s to a server that refuses them\n", subscriptions);
}

// A server on another machine serves many programs: it is asked at its own pace (or at each renewal of the
// subscription), not five times a second, and at once when the program has news for it (a job sent).
TEST(CupsWatcher, AServerOnAnotherMachineIsPolledAtItsOwnPace)
{
    QHostAddress elsewhere;  // this machine's address on a network, which CUPS takes for another machine's
    for (const QHostAddress& address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            elsewhere = address;
    if (elsewhere.isNull())
        GTEST_SKIP() << "this machine has no network address besides loopback";
    FakeServer server(FakeServer::Granting, elsewhere);
    ASSERT_TRUE(server.isListening());
    const QByteArray saved = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", elsewhere.toString().toUtf8() + ":" + QByteArray::number(server.serverPort()));
    int idle = 0;
    int afterNews = 0;
    {
        CupsWatcher watcher(false);
        QTest::qWait(3000);
        idle = server.requests.value(IPP_OP_GET_NOTIFICATIONS);
        watcher.askNow();
        QTest::qWait(1000);
        afterNews = server.requests.value(IPP_OP_GET_NOTIFICATIONS);
    }
    qputenv("CUPS_SERVER", saved);
    EXPECT_EQ(server.requests.value(IPP_OP_CREATE_PRINTER_SUBSCRIPTIONS), 1);
    EXPECT_EQ(idle, 1) << "five times a second would have been 15 times";
    EXPECT_EQ(afterNews, 2);
}

}  // namespace
}  // namespace Vandeck
