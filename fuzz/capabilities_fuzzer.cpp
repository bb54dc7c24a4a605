// The printer capability reader on any answer a server might give. A small HTTP server on loopback, in this
// process, answers every IPP request with the input's IPP message (its request id set to the request's),
// and the queue's strings file and PPD with the rest of the input ("strings\n--ppd--\nPPD"); the reader then
// loads a queue from it through libcups, as the component does. For every input: the tables are as long as
// their names, every name is one clean line of bounded length, every size and resolution is one a device
// mode holds, and the job options made from any of the queue's papers and sources are plain text.
//
// The seeds are the lab's answers for its queues (scripts/printlab), with their strings files and PPDs.
#include "backends/cups/cupsmodel_p.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QMutex>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

using namespace Vandeck;

// What the server answers, set for each input.
struct Answers {
    QByteArray ipp, strings, ppd;
};

class Responder {
public:
    Responder()
    {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(m_socket, 16) != 0 ||
            getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            std::abort();
        m_port = ntohs(address.sin_port);
        std::thread([this] { run(); }).detach();
    }
    int port() const { return m_port; }
    void set(Answers answers)
    {
        QMutexLocker lock(&m_mutex);
        m_answers = std::move(answers);
    }

private:
    // Each connection on a thread of its own: a program keeps one open while it makes another.
    void run()
    {
        for (;;) {
            const int client = accept(m_socket, nullptr, nullptr);
            if (client < 0)
                continue;
            std::thread([this, client] {
                serve(client);
                close(client);
            }).detach();
        }
    }

    static bool send(int client, const std::string& text)
    {
        return ::send(client, text.data(), text.size(), MSG_NOSIGNAL) == ssize_t(text.size());
    }

    // Requests one after another on a connection, each answered in full.
    void serve(int client)
    {
        std::string buffer;
        const auto receive = [&] {
            char chunk[65536];
            const ssize_t n = recv(client, chunk, sizeof chunk, 0);
            if (n > 0)
                buffer.append(chunk, size_t(n));
            return n > 0;
        };
        for (;;) {
            size_t end;
            while ((end = buffer.find("\r\n\r\n")) == std::string::npos)
                if (!receive())
                    return;
            std::string head = buffer.substr(0, end);
            buffer.erase(0, end + 4);
            for (char& c : head)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            size_t length = 0;
            if (const size_t at = head.find("\ncontent-length:"); at != std::string::npos)
                length = std::strtoul(head.c_str() + at + 16, nullptr, 10);
            if (head.find("\nexpect: 100-continue") != std::string::npos &&
                !send(client, "HTTP/1.1 100 Continue\r\n\r\n"))
                return;
            while (buffer.size() < length)
                if (!receive())
                    return;
            const std::string body = buffer.substr(0, length);
            buffer.erase(0, length);

            QByteArray answer, type = "application/ipp";
            {
                QMutexLocker lock(&m_mutex);
                if (head.rfind("post ", 0) == 0) {
                    answer = m_answers.ipp;
                    if (answer.size() >= 8 && body.size() >= 8)
                        std::memcpy(answer.data() + 4, body.data() + 4, 4);  // the request's id
                } else if (head.find(".strings ") != std::string::npos) {
                    answer = m_answers.strings;
                    type = "text/strings";
                } else if (head.find(".ppd ") != std::string::npos) {
                    answer = m_answers.ppd;
                    type = "application/vnd.cups-ppd";
                }
            }
            const bool found = head.rfind("post ", 0) == 0 || !answer.isEmpty();
            std::string reply = found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n";
            reply += "Content-Type: " + type.toStdString() + "\r\nContent-Length: " + std::to_string(answer.size()) +
                     "\r\n\r\n" + answer.toStdString();
            if (!send(client, reply))
                return;
        }
    }

    int m_socket = -1;
    int m_port = 0;
    QMutex m_mutex;
    Answers m_answers;
};

Responder* responder = nullptr;

struct Memory {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

ssize_t readMemory(void* source, ipp_uchar_t* buffer, size_t bytes)
{
    auto* memory = static_cast<Memory*>(source);
    const size_t n = std::min(bytes, memory->size - memory->at);
    std::memcpy(buffer, memory->data + memory->at, n);
    memory->at += n;
    return ssize_t(n);
}

ssize_t writeMemory(void* target, ipp_uchar_t* buffer, size_t bytes)
{
    static_cast<QByteArray*>(target)->append(reinterpret_cast<const char*>(buffer), qsizetype(bytes));
    return ssize_t(bytes);
}

// The input as the server's answers. A message that parses is sent as written again, with its strings file
// named on this server (libcups fetches a printer's strings from wherever it names); one that does not is
// sent as it stands.
Answers answersFor(const uint8_t* data, size_t size)
{
    Answers answers;
    Memory memory{data, size};
    ipp_t* message = ippNew();
    if (ippReadIO(&memory, readMemory, 1, nullptr, message) != IPP_STATE_DATA) {
        ippDelete(message);
        answers.ipp = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
        return answers;
    }
    if (ipp_attribute_t* uri = ippFindAttribute(message, "printer-strings-uri", IPP_TAG_ZERO)) {
        ippDeleteAttribute(message, uri);
        const std::string ours = "http://127.0.0.1:" + std::to_string(responder->port()) + "/strings/q.strings";
        ippAddString(message, IPP_TAG_PRINTER, IPP_TAG_URI, "printer-strings-uri", nullptr, ours.c_str());
    }
    ippSetState(message, IPP_STATE_IDLE);
    ippWriteIO(&answers.ipp, writeMemory, 1, nullptr, message);
    ippDelete(message);
    const QByteArray rest(reinterpret_cast<const char*>(data + memory.at), qsizetype(size - memory.at));
    const qsizetype split = rest.indexOf("\n--ppd--\n");
    answers.strings = split < 0 ? rest : rest.left(split);
    answers.ppd = split < 0 ? QByteArray() : rest.mid(split + 9);
    return answers;
}

void check(bool holds)
{
    if (!holds)
        std::abort();
}

// One line of a list: not empty, no space at either end or twice, no control characters and no invisible
// format characters, valid UTF-16 (so valid UTF-8 once converted: no surrogate without its pair), at most
// 255 bytes.
void checkName(const QString& name)
{
    check(!name.isEmpty() && name.toUtf8().size() <= 255 && name == name.simplified());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c.isHighSurrogate())
            check(i + 1 < name.size() && name[++i].isLowSurrogate());
        else
            check(!c.isLowSurrogate());
    }
    for (const uint c : name.toUcs4())
        check(QChar::category(c) != QChar::Other_Control && QChar::category(c) != QChar::Other_Format);
}

bool holdable(int tenths)
{
    return tenths > 0 && tenths <= INT16_MAX;
}

// A job option's value carries no line break or other control character into the job's request.
void checkOptions(const CupsOptions& options)
{
    for (const auto& option : options)
        for (const QChar c : option.first + option.second)
            check(c.unicode() >= 0x20 && c.unicode() != 0x7F);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication application(*argc, *argv);
    responder = new Responder;
    qputenv("CUPS_SERVER", "127.0.0.1:" + QByteArray::number(responder->port()));
    cupsSetServer(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    responder->set(answersFor(data, size));
    CupsConnection connection;
    const QString uri = QStringLiteral("ipp://127.0.0.1:%1/printers/q").arg(responder->port());
    // No stamp: nothing of the queue is kept between inputs.
    const auto model = CupsPrinterModel::load(connection, QStringLiteral("q"), uri, QueueStamp());
    if (!model)
        return 0;

    const DriverCapabilities caps = model->capabilities();
    check(caps.binIds.size() == size_t(caps.binNames.size()));
    check(caps.paperIds.size() == size_t(caps.paperNames.size()) && caps.paperSizes.size() == caps.paperIds.size());
    for (const QString& name : caps.binNames + caps.paperNames)
        checkName(name);
    for (const QPoint& size : caps.paperSizes)
        check(holdable(size.x()) && holdable(size.y()));
    for (const QPoint& r : caps.resolutions)
        check(r.x() > 0 && r.y() > 0);

    // The defaults, and each paper and source in turn, as device modes and as a job's options.
    DEVMODE dm = model->defaultDevMode({});
    const auto pageIsHoldable = [&] {
        const QSizeF page = model->pageSize(dm);
        check(holdable(qRound(page.width() * 10)) && holdable(qRound(page.height() * 10)));
        check(model->renderResolution(dm) > 0);
    };
    pageIsHoldable();
    checkOptions(model->jobOptions(dm, {}));
    for (size_t i = 0; i < caps.paperIds.size(); ++i) {
        dm.dmPaperSize = fieldOfId(caps.paperIds[i]);
        dm.dmDefaultSource = i < caps.binIds.size() ? fieldOfId(caps.binIds[i]) : dm.dmDefaultSource;
        if (caps.paperIds[i] == DMPAPER_USER) {
            dm.dmPaperWidth = int16_t(caps.paperSizes[i].x());
            dm.dmPaperLength = int16_t(caps.paperSizes[i].y());
        }
        pageIsHoldable();
        checkOptions(model->jobOptions(dm, {}));
    }
    return 0;
}
