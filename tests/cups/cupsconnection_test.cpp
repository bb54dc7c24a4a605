// The connection to the print server when the server goes away between two requests, or refuses one: the
// next request is made on a new connection, and a refusal is told apart from a server that did not answer.
// A busy server's answers that come in parts are taken whole.
#include "fakeserver.h"
#include "printlab.h"

#include "backends/cups/cupsconnection_p.h"
#include "backends/cups/cupsmodel_p.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

namespace Vandeck {
namespace {

QString labServer()
{
    return QStringLiteral("ipp://%1:%2").arg(QString::fromUtf8(cupsServer())).arg(ippPort());
}

// A request for the server's default printer: whether it was answered.
bool askForTheDefault(CupsConnection& connection)
{
    ipp_t* response = connection.request(ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    ippDelete(response);
    return response != nullptr;
}

// cupsd restarted (an update, a change of its configuration) has closed every client's connection: a
// program that kept one open asks on a new one, for requests and for files alike, without an error.
TEST(CupsConnectionTest, AfterTheServerRestartedTheNextRequestIsMadeOnANewConnection)
{
    CupsConnection connection;
    ASSERT_TRUE(askForTheDefault(connection)) << connection.lastError().toStdString();
    ASSERT_EQ(connection.file("/printers/Vandeck_Lexmark.ppd", 1 << 24).outcome, CupsConnection::File::Fetched);

    const auto restart = [] {
        int status = -1;
        PrintLab::run(QStringLiteral(PRINTLAB_SCRIPT), {"restart-cupsd", PrintLab::folder()}, &status);
        return status;
    };
    ASSERT_EQ(restart(), 0);
    EXPECT_TRUE(askForTheDefault(connection)) << connection.lastError().toStdString();
    EXPECT_EQ(connection.lastError(), "");

    ASSERT_EQ(restart(), 0);
    const CupsConnection::File ppd = connection.file("/printers/Vandeck_Lexmark.ppd", 1 << 24);
    EXPECT_EQ(ppd.outcome, CupsConnection::File::Fetched) << connection.lastError().toStdString();
    EXPECT_TRUE(ppd.body.startsWith("*PPD-Adobe"));
}

// A queue that the server says it does not know (deleted a moment ago) is that queue's failure, said as the
// server said it; the server answered, so the next request is asked at once rather than given up on.
TEST(CupsConnectionTest, AQueueTheServerRefusesIsNotTakenForASilentServer)
{
    CupsConnection connection;
    const auto model = CupsPrinterModel::load(connection, "Vandeck_NoSuchQueue",
                                              labServer() + "/printers/Vandeck_NoSuchQueue", QueueStamp{});
    EXPECT_EQ(model, nullptr);
    EXPECT_TRUE(connection.lastError().startsWith("Cannot read the capabilities of Vandeck_NoSuchQueue"))
        << connection.lastError().toStdString();
    EXPECT_FALSE(connection.lastError().contains("did not answer")) << connection.lastError().toStdString();
    EXPECT_TRUE(askForTheDefault(connection)) << connection.lastError().toStdString();
}

// A busy server may send an answer's body a moment after its header. libcups reads the answers of a job's
// steps itself (the job made, its document finished, the job cancelled): a step begun on the connection
// takes such an answer whole, as the connection's own requests do.
TEST(CupsConnectionTest, AnAnswerWhoseBodyComesAMomentAfterItsHeaderIsTakenWhole)
{
    FakeServer server([](const FakeRequest& request) { return FakeServer::ippAnswer(request, IPP_STATUS_OK); });
    ASSERT_TRUE(server.listening());
    server.pauseBeforeBodies(400);
    const ServerInUse inUse(server.address());
    CupsConnection connection;
    http_t* http = connection.get();
    ASSERT_NE(http, nullptr) << connection.lastError().toStdString();

    connection.begin();
    ipp_t* response = cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    EXPECT_NE(response, nullptr) << cupsLastErrorString();
    ippDelete(response);

    EXPECT_TRUE(askForTheDefault(connection)) << connection.lastError().toStdString();
    connection.begin();
    response = cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    EXPECT_NE(response, nullptr) << cupsLastErrorString();
    ippDelete(response);
}

}  // namespace
}  // namespace Vandeck
