// The lpoptions reader on any bytes: every destination is found by its name and named once (later lines
// replace earlier ones), a default names a destination, and reading the same text again changes nothing.
#include "backends/cups/lpoptions_p.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    Vandeck::LpOptions options;
    options.parse(text);
    for (const Vandeck::LpDestination& destination : options.destinations)
        if (destination.name.isEmpty() || options.find(destination.name) != &destination)
            std::abort();
    if (!options.defaultDestination.isEmpty() && !options.find(options.defaultDestination))
        std::abort();

    Vandeck::LpOptions again = options;
    again.parse(text);
    if (again.defaultDestination != options.defaultDestination ||
        again.destinations.size() != options.destinations.size())
        std::abort();
    for (const Vandeck::LpDestination& destination : options.destinations) {
        const Vandeck::LpDestination* same = again.find(destination.name);
        if (!same || same->options != destination.options)
            std::abort();
    }
    return 0;
}
