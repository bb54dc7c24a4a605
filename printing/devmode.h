#pragma once
// The device mode: the record that carries a printer's settings for the next job or page, kept in a movable
// memory block that the printer object owns and lends out through lock and unlock.

#include <vandeck/vandeck_export.h>

#include <cstddef>
#include <cstdint>

namespace Vandeck {

// dmFields bits: which fields of the record a driver must honour.
inline constexpr uint32_t DM_ORIENTATION = 0x0001;
inline constexpr uint32_t DM_PAPERSIZE = 0x0002;
inline constexpr uint32_t DM_PAPERLENGTH = 0x0004;
inline constexpr uint32_t DM_PAPERWIDTH = 0x0008;
inline constexpr uint32_t DM_COPIES = 0x0100;
inline constexpr uint32_t DM_DEFAULTSOURCE = 0x0200;
inline constexpr uint32_t DM_PRINTQUALITY = 0x0400;
inline constexpr uint32_t DM_DUPLEX = 0x1000;

inline constexpr int16_t DMORIENT_PORTRAIT = 1;
inline constexpr int16_t DMORIENT_LANDSCAPE = 2;

// The paper id of a user-defined size, given by dmPaperWidth and dmPaperLength.
inline constexpr int16_t DMPAPER_USER = 256;

// Paper sources.
inline constexpr int16_t DMBIN_UPPER = 1;
inline constexpr int16_t DMBIN_LOWER = 2;
inline constexpr int16_t DMBIN_MIDDLE = 3;
inline constexpr int16_t DMBIN_MANUAL = 4;
inline constexpr int16_t DMBIN_ENVELOPE = 5;
inline constexpr int16_t DMBIN_ENVMANUAL = 6;
inline constexpr int16_t DMBIN_AUTO = 7;
inline constexpr int16_t DMBIN_LARGECAPACITY = 11;
inline constexpr int16_t DMBIN_USER = 256;  // the first id of a source without a standard one

// Print-quality presets; a positive value is a horizontal resolution in dots per inch.
inline constexpr int16_t DMRES_DRAFT = -1;
inline constexpr int16_t DMRES_LOW = -2;
inline constexpr int16_t DMRES_MEDIUM = -3;
inline constexpr int16_t DMRES_HIGH = -4;

inline constexpr int16_t DMDUP_SIMPLEX = 1;
inline constexpr int16_t DMDUP_VERTICAL = 2;    // long edge
inline constexpr int16_t DMDUP_HORIZONTAL = 3;  // short edge

// Every settings field is a 16-bit signed number; sizes are in tenths of a millimetre.
struct VANDECK_EXPORT DEVMODE {
    uint32_t dmFields = 0;
    int16_t dmOrientation = 0;
    int16_t dmPaperSize = 0;
    int16_t dmPaperLength = 0;
    int16_t dmPaperWidth = 0;
    int16_t dmCopies = 0;
    int16_t dmDefaultSource = 0;
    int16_t dmPrintQuality = 0;
    int16_t dmYResolution = 0;
    int16_t dmDuplex = 0;

    bool operator==(const DEVMODE&) const = default;
};

// Paper and bin ids are unsigned 16-bit numbers, kept in the record's signed fields as their bit pattern.
inline constexpr int32_t idOfField(int16_t field)
{
    return static_cast<uint16_t>(field);
}
inline constexpr int16_t fieldOfId(int32_t id)
{
    return static_cast<int16_t>(static_cast<uint16_t>(id));
}

// A handle of a movable memory block; 0 is no block.
using HGLOBAL = uint32_t;

// Movable memory blocks, process-wide. A block is addressed through its handle; its address is valid from a
// lock until the matching unlock. Locking a handle that names no block yields nullptr.
namespace MovableMemory {
VANDECK_EXPORT HGLOBAL allocate(std::size_t size);  // zero-filled; 0 when size is 0
VANDECK_EXPORT void* lock(HGLOBAL handle);
VANDECK_EXPORT bool unlock(HGLOBAL handle);  // false when the block was not locked
VANDECK_EXPORT void free(HGLOBAL handle);
VANDECK_EXPORT std::size_t size(HGLOBAL handle);
VANDECK_EXPORT int blockCount();  // blocks alive, for leak checks in tests
}  // namespace MovableMemory

}  // namespace Vandeck
