// FindBestMatch on any name and list: the result is an index of the list (or -1 for an empty one), and
// wherever an entry equals the name (ASCII letters folded, as UTF-8 bytes) the last such entry wins.
#include "model/findbestmatch.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

namespace {

QByteArray folded(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    for (char& c : bytes)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const QString name = QString::fromStdString(input.ConsumeRandomLengthString(64));
    QStringList list;
    while (input.remaining_bytes() > 0 && list.size() < 64)
        list << QString::fromStdString(input.ConsumeRandomLengthString(64));

    const int found = Vandeck::FindBestMatch(name, list);
    if (found < -1 || found >= list.size() || (list.isEmpty() && found != -1))
        std::abort();
    int lastEqual = -1;
    for (int i = 0; i < list.size(); ++i)
        if (folded(list[i]) == folded(name))
            lastEqual = i;
    if (lastEqual >= 0 && found != lastEqual)
        std::abort();
    return 0;
}
