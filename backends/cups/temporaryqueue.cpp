#include "backends/cups/temporaryqueue_p.h"

#include "backends/cups/cupsconnection_p.h"
#include "core/logging_p.h"

#include <QDeadlineTimer>

#include <chrono>

namespace Vandeck {

namespace {

// How often the queue's state is asked for while cupsd makes it, and how long it is watched: cupsd goes on
// making it alone, and lists it once it is ready.
constexpr int watchEveryMs = 250;
constexpr int watchMs = 60000;
// How long resolving a DNS-SD address may take, as libcups allows it.
constexpr int resolveMs = 5000;

// A queue's state in cupsd's answer; one that is not said is taken as not ready.
int stateIn(ipp_t* answer)
{
    ipp_attribute_t* state = ippFindAttribute(answer, "printer-state", IPP_TAG_ENUM);
    return state ? ippGetInteger(state, 0) : IPP_PSTATE_STOPPED;
}

}  // namespace

TemporaryQueue::TemporaryQueue(const QString& name, const QString& deviceUri, const QString& info) : m_name(name)
{
    m_thread = std::thread([this, uri = deviceUri.toUtf8(), text = info.toUtf8()] { run(uri, text); });
}

TemporaryQueue::~TemporaryQueue()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    // libcups reads the flag between its waits, without the mutex: it is written as one atomic store.
    std::atomic_ref<int>(m_cancel).store(1);
    m_changed.notify_all();
    m_thread.join();
}

bool TemporaryQueue::waitReady(int ms)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_over; });
    return m_ready;
}

bool TemporaryQueue::over() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_over;
}

bool TemporaryQueue::pause(int ms)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return !m_changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stopping.load(); });
}

void TemporaryQueue::end(bool ready)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_over = true;
        m_ready = ready;
    }
    m_changed.notify_all();
}

QByteArray TemporaryQueue::resolved(const QByteArray& deviceUri)
{
    const QByteArray name = m_name.toUtf8();
    cups_dest_t printer{const_cast<char*>(name.constData()), nullptr, 0, 0, nullptr};
    printer.num_options = cupsAddOption("device-uri", deviceUri.constData(), 0, &printer.options);
    char resource[1024] = "";
    http_t* http = cupsConnectDest(&printer, CUPS_DEST_FLAGS_DEVICE, resolveMs, &m_cancel, resource, sizeof resource,
                                   nullptr, nullptr);
    cupsFreeOptions(printer.num_options, printer.options);
    // Connected, the printer answers, at the address the connection tells.
    QByteArray uri;
    if (http && httpGetAddress(http)) {
        char host[256];
        char assembled[1024];
        httpGetHostname(http, host, sizeof host);
        if (httpAssembleURI(HTTP_URI_CODING_ALL, assembled, sizeof assembled,
                            deviceUri.startsWith("ipps:") ? "ipps" : "ipp", nullptr, host,
                            httpAddrPort(httpGetAddress(http)), resource) == HTTP_URI_STATUS_OK)
            uri = assembled;
    }
    httpClose(http);
    return uri;
}

void TemporaryQueue::run(const QByteArray& deviceUri, const QByteArray& info)
{
    // cupsd is given the address resolved, as libcups gives it: cupsd resolves a DNS-SD address itself, but
    // has been seen to abort when such a queue is deleted.
    const QByteArray address = deviceUri.contains("._tcp") ? resolved(deviceUri) : deviceUri;
    if (address.isEmpty()) {
        qCDebug(lcCups) << "temporary queue" << m_name << "not made: its address" << deviceUri << "is not resolved";
        end(false);
        return;
    }
    CupsConnection connection;
    connection.abandonWhen([this] { return m_stopping.load(); });
    const QByteArray name = m_name.toUtf8();
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_CREATE_LOCAL_PRINTER);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, address.constData());
    ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, name.constData());
    if (!info.isEmpty())
        ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-info", nullptr, info.constData());
    ipp_t* response = connection.request(request, "/");
    if (!response) {
        qCDebug(lcCups) << "temporary queue" << m_name << "not made:" << connection.lastError();
        end(false);
        return;
    }
    const QByteArray uri = ippGetString(ippFindAttribute(response, "printer-uri-supported", IPP_TAG_URI), 0, nullptr);
    int state = stateIn(response);
    ippDelete(response);
    const QDeadlineTimer watched(watchMs);
    while (!uri.isEmpty() && state == IPP_PSTATE_STOPPED && !watched.hasExpired() && pause(watchEveryMs)) {
        static const char* const wanted = "printer-state";
        ipp_t* ask = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
        ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, wanted);
        ipp_t* answer = connection.request(ask, "/");
        if (!answer)
            break;  // the queue is gone (cupsd could not reach the printer), or the server is
        state = stateIn(answer);
        ippDelete(answer);
    }
    end(!uri.isEmpty() && state != IPP_PSTATE_STOPPED);
}

}  // namespace Vandeck
