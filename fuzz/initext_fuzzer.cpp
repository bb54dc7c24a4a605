// The INI text on any file and any update: the text reads back byte for byte; an update that the store would
// make (setValue() accepts) reads back as written, adds at most its own section, leaves every other key's
// value as it was, and every other section byte for byte (but for a line end that the last line may gain).
#include "core/initext_p.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

QByteArray folded(QByteArray name)
{
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return name;
}

QByteArray blanksTrimmed(const QByteArray& text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    return text.mid(begin, end - begin);
}

// The file cut into its sections: the text before the first header, then each header with its lines. A
// header is a line that begins with '[' once blanks (and, on the first line, a byte-order mark) are left out.
QList<std::pair<QByteArray, QByteArray>> blocks(const QByteArray& content)
{
    QList<std::pair<QByteArray, QByteArray>> result{{QByteArray(), QByteArray()}};
    qsizetype start = 0;
    while (start < content.size()) {
        const qsizetype newline = content.indexOf('\n', start);
        const qsizetype end = newline < 0 ? content.size() : newline + 1;
        const QByteArray line = content.mid(start, end - start);
        QByteArray body = line.endsWith("\r\n") ? line.chopped(2) : line.endsWith('\n') ? line.chopped(1) : line;
        body = blanksTrimmed(body);
        if (start == 0 && body.startsWith("\xEF\xBB\xBF"))
            body = blanksTrimmed(body.mid(3));
        if (body.startsWith('[')) {
            const qsizetype close = body.indexOf(']');
            result.append({folded(body.mid(1, close < 0 ? -1 : close - 1)), QByteArray()});
        }
        result.last().second += line;
        start = end;
    }
    return result;
}

// Every key of the file, by folded section and key name, as a plain reading of the lines finds them.
QList<std::pair<QByteArray, QByteArray>> keys(const QByteArray& content)
{
    QList<std::pair<QByteArray, QByteArray>> result;
    for (const auto& [section, text] : blocks(content)) {
        const QList<QByteArray> lines = text.split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i)
            if (const qsizetype equals = lines[i].indexOf('='); equals >= 0)
                result.append({section, folded(blanksTrimmed(lines[i].left(equals)))});
    }
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const QByteArray section = QByteArray::fromStdString(input.ConsumeRandomLengthString(32));
    const QByteArray key = QByteArray::fromStdString(input.ConsumeRandomLengthString(32));
    const QByteArray value = QByteArray::fromStdString(input.ConsumeRandomLengthString(64));
    const QByteArray content = QByteArray::fromStdString(input.ConsumeRemainingBytesAsString());

    const Vandeck::IniText before(content);
    if (before.content() != content)
        std::abort();
    Vandeck::IniText after(content);
    if (!after.setValue(section, key, value)) {
        if (after.content() != content || after.lastError().isEmpty())
            std::abort();  // a refused write leaves the text as it was, and says why
        return 0;
    }

    if (after.value(section, key) != blanksTrimmed(value))
        std::abort();
    QList<QByteArray> sections = before.sections();
    const bool newSection = std::none_of(sections.begin(), sections.end(),
                                         [&](const QByteArray& s) { return folded(s) == folded(section); });
    if (newSection)
        sections.append(section);
    if (after.sections() != sections)
        std::abort();
    for (const auto& [s, k] : keys(content))
        if ((s != folded(section) || k != folded(key)) && after.value(s, k) != before.value(s, k))
            std::abort();

    // Block for block, all alike but the updated section's (the first of its name) and a new one at the end.
    const auto old = blocks(content), changed = blocks(after.content());
    if (changed.size() != old.size() + (newSection ? 1 : 0))
        std::abort();
    qsizetype updated = -1;
    for (qsizetype i = 1; i < old.size() && updated < 0; ++i)
        if (old[i].first == folded(section))
            updated = i;
    for (qsizetype i = 0; i < old.size(); ++i) {
        const QByteArray& a = old[i].second;
        const QByteArray& b = changed[i].second;
        const bool gainedLineEnd = i == old.size() - 1 && !a.endsWith('\n') && (b == a + "\n" || b == a + "\r\n");
        if (i != updated && a != b && !gainedLineEnd)
            std::abort();
    }
    return 0;
}
