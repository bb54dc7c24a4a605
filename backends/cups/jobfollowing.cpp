/*
 * Counts followers per job number and keeps a second list of jobs whose state is still to be
 * fetched. The first follow puts a job on that list, takeUnasked empties it, and askAllAgain fills
 * it from the counts. One mutex guards both, so a number on the list always has a follower.
 * askAboutJob uses none of this state: it sends one IPP request and turns the answer into a
 * JobReport.
 */
#include "backends/cups/jobfollowing_p.h"

namespace Vandeck {

bool FollowedJobs::follow(int id)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // A new number starts at 0, so the first call queues the job and a second only raises the
    // count to 2; two letGo calls must then match.
    if (m_followers[id]++ > 0)
        return false;
    m_unasked.append(id);
    return true;
}

bool FollowedJobs::any()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return !m_followers.isEmpty();
}

void FollowedJobs::letGo(int id)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // A number nobody follows goes from 0 to -1 here and is removed again, so a surplus call
    // leaves no entry behind.
    if (--m_followers[id] <= 0) {
        m_followers.remove(id);
        m_unasked.removeAll(id);
    }
}

bool FollowedJobs::follows(int id)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_followers.contains(id);
}

QList<int> FollowedJobs::takeUnasked()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Emptied under the same lock, so a job followed meanwhile lands in the next batch.
    return std::exchange(m_unasked, {});
}

void FollowedJobs::askAllAgain()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_unasked = m_followers.keys();
}

JobReport askAboutJob(CupsConnection& connection, int id)
{
    static const char* const wanted[] = {"job-state", "job-state-reasons", "job-state-message", "job-printer-uri"};
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    char uri[1024];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, cupsServer(), ippPort(), "/jobs/%d", id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(std::size(wanted)), nullptr,
                  wanted);
    JobReport report;
    report.id = id;
    ipp_t* response = connection.request(request, "/");
    // The report then carries its id and state 0.
    if (!response)
        return report;  // no such job any more, or the server is away: not known
    report.state = ippGetInteger(ippFindAttribute(response, "job-state", IPP_TAG_ENUM), 0);
    if (ipp_attribute_t* reasons = ippFindAttribute(response, "job-state-reasons", IPP_TAG_KEYWORD))
        for (int i = 0; i < ippGetCount(reasons); ++i)
            report.reasons.append(QString::fromUtf8(ippGetString(reasons, i, nullptr)));
    if (ipp_attribute_t* message = ippFindAttribute(response, "job-state-message", IPP_TAG_TEXT))
        report.message = QString::fromUtf8(ippGetString(message, 0, nullptr));
    // ipp://server/printers/NAME (or /classes/NAME)
    if (const char* printer = ippGetString(ippFindAttribute(response, "job-printer-uri", IPP_TAG_URI), 0, nullptr))
        report.queue = QString::fromUtf8(printer).section(u'/', -1);
    ippDelete(response);
    return report;
}

}  // namespace Vandeck
