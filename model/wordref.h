#pragma once
// TWordRef, the three numbers attached to each entry of the capability lists (bin, paper and quality), and
// the list that holds entries of a name and a TWordRef. The list owns its entries by value, so clearing or
// destroying it releases everything; linked combo boxes carry copies in their item data.

#include <vandeck/vandeck_export.h>

#include <QList>
#include <QMetaType>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace Vandeck {

struct VANDECK_EXPORT TWordRef {
    int32_t Id = 0;  // bin id, paper id or print-quality value
    int32_t X = 0;   // paper width (tenths of a mm), horizontal resolution (dpi) or the quality preset
    int32_t Y = 0;   // paper length (tenths of a mm), vertical resolution (dpi) or 0

    bool operator==(const TWordRef&) const = default;
};

class WordRefListData;

class VANDECK_EXPORT WordRefList {
public:
    WordRefList();
    WordRefList(const WordRefList& other);
    WordRefList& operator=(const WordRefList& other);
    ~WordRefList();

    int count() const;
    const QStringList& names() const;
    const QString& name(int index) const;
    const TWordRef& ref(int index) const;
    void append(const QString& name, const TWordRef& ref);
    void clear();

private:
    QSharedDataPointer<WordRefListData> d;  // shared by copies until one of them changes
};

// Appends name with a TWordRef of the given numbers.
VANDECK_EXPORT void AddWordRef(WordRefList& list, const QString& name, int32_t Id, int32_t X, int32_t Y);

// One entry of a capability table, or of what the printer offers beyond the table's capacity.
struct VANDECK_EXPORT WordRefEntry {
    QString name;
    TWordRef ref;
};

// The entry whose name best matches (FindBestMatch over the table and then the entries beyond it, as one
// list), or none.
VANDECK_EXPORT std::optional<WordRefEntry> BestMatchingEntry(const QString& name, const WordRefList& table,
                                                             const WordRefList& beyond);
// The last entry of the table with the id, or where the table has none, the last of the entries beyond it.
VANDECK_EXPORT std::optional<WordRefEntry> LastEntryWithId(int32_t id, const WordRefList& table,
                                                           const WordRefList& beyond);

}  // namespace Vandeck

Q_DECLARE_METATYPE(Vandeck::TWordRef)
