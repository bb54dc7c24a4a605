// The watcher against servers of our own making: one that answers every request with a refusal, as one does
// whose limit of subscriptions is reached (the watcher keeps asking, but less and less often), and one on
// another machine's address that asks to be polled once a minute (the watcher keeps to that).
#include "fakeserver.h"

#include "backends/cups/cupswatcher_p.h"

#include <QNetworkInterface>
#include <QTest>

#include <atomic>

#include <cups/ipp.h>
#include <gtest/gtest.h>

namespace Vandeck {
namespace {

// A server that refuses every subscription, as one does whose limit of subscriptions is reached.
QByteArray refusing(const FakeRequest& request)
{
    return FakeServer::ippAnswer(request, IPP_STATUS_ERROR_TOO_MANY_SUBSCRIPTIONS);
}

// Grants subscription 1 and answers Get-Notifications with no events.
QByteArray granting(const FakeRequest& request, int getInterval = 0)
{
    return FakeServer::ippAnswer(request, IPP_STATUS_OK, [&](ipp_t* response) {
        if (request.operation == IPP_OP_CREATE_PRINTER_SUBSCRIPTIONS)
            ippAddInteger(response, IPP_TAG_SUBSCRIPTION, IPP_TAG_INTEGER, "notify-subscription-id", 1);
        if (request.operation == IPP_OP_GET_NOTIFICATIONS && getInterval > 0)
            ippAddInteger(response, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-get-interval", getInterval);
    });
}

// When each request of one operation came, in ms since the server started.
QList<qint64> times(const FakeServer& server, int operation)
{
    QList<qint64> at;
    for (const FakeRequest& request : server.requests())
        if (request.operation == operation)
            at << request.atMs;
    return at;
}

TEST(CupsWatcher, ARefusedSubscriptionIsAskedForLessAndLessOften)
{
    FakeServer server(refusing, FakeServer::ThisThread);
    ASSERT_TRUE(server.listening());
    {
        const ServerInUse use(server.address());  // read by the watcher's thread
        CupsWatcher watcher([] {}, false);
        QTest::qWait(6000);
    }
    // At every poll it would have asked 30 times; backing off from a fifth of a second, doubling, it asks at
    // 0, 0.2, 0.6, 1.4 and 3 s.
    const int subscriptions = int(times(server, IPP_OP_CREATE_PRINTER_SUBSCRIPTIONS).size());
    EXPECT_GE(subscriptions, 3) << "it keeps asking";
    EXPECT_LE(subscriptions, 7);
    std::printf("%d subscription requests in 6 s to a server that refuses them\n", subscriptions);
}

// A server that granted a subscription has room again: a refusal after that (the subscription lost, and
// the server full for a moment) is asked again after the first wait, not after the last one of before.
TEST(CupsWatcher, TheWaitAfterARefusalStartsAgainOnceASubscriptionWasGranted)
{
    constexpr int refusedAtFirst = 5;  // waits of 0.2, 0.4, 0.8, 1.6 and 3.2 s
    std::atomic<int> subscriptions = 0;
    std::atomic<int> polls = 0;
    FakeServer server(
        [&](const FakeRequest& request) {
            if (request.operation == IPP_OP_CREATE_PRINTER_SUBSCRIPTIONS) {
                const int n = ++subscriptions;
                // Refused five times, granted, refused once more after the loss, then granted again.
                return n <= refusedAtFirst || n == refusedAtFirst + 2 ? refusing(request) : granting(request);
            }
            // The first poll finds the subscription gone (cupsd restarted, say).
            if (request.operation == IPP_OP_GET_NOTIFICATIONS && ++polls == 1)
                return FakeServer::ippAnswer(request, IPP_STATUS_ERROR_NOT_FOUND);
            return granting(request);
        },
        FakeServer::ThisThread);
    ASSERT_TRUE(server.listening());
    QList<qint64> asked;
    {
        const ServerInUse use(server.address());
        CupsWatcher watcher([] {}, false);
        EXPECT_TRUE(QTest::qWaitFor([&] { return subscriptions >= refusedAtFirst + 3; }, 30000));
        asked = times(server, IPP_OP_CREATE_PRINTER_SUBSCRIPTIONS);
    }
    ASSERT_GE(asked.size(), refusedAtFirst + 3);
    const qint64 lastWaitBefore = asked[refusedAtFirst] - asked[refusedAtFirst - 1];
    const qint64 waitAfterTheGrant = asked[refusedAtFirst + 2] - asked[refusedAtFirst + 1];
    EXPECT_GE(lastWaitBefore, 3200) << "the fifth refusal in a row is followed by a wait of 3.2 s";
    // A first refusal's wait is 0.2 s; the sixth in a row would have been 6.4 s.
    EXPECT_LT(waitAfterTheGrant, 3200) << "waited " << waitAfterTheGrant << " ms after a refusal that followed a grant";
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
    FakeServer server([](const FakeRequest& request) { return granting(request, 60); }, FakeServer::ThisThread,
                      elsewhere);
    ASSERT_TRUE(server.listening());
    qsizetype idle = 0;
    qsizetype afterNews = 0;
    {
        const ServerInUse use(server.address());
        CupsWatcher watcher([] {}, false);
        QTest::qWait(3000);
        idle = times(server, IPP_OP_GET_NOTIFICATIONS).size();
        watcher.askNow();
        QTest::qWait(1000);
        afterNews = times(server, IPP_OP_GET_NOTIFICATIONS).size();
    }
    EXPECT_EQ(times(server, IPP_OP_CREATE_PRINTER_SUBSCRIPTIONS).size(), 1);
    EXPECT_EQ(idle, 1) << "five times a second would have been 15 times";
    EXPECT_EQ(afterNews, 2);
}

}  // namespace
}  // namespace Vandeck
