/*
 * Keeps entries as two parallel lists, names and refs, behind a shared data pointer, and searches
 * two such lists as if the second continued the first. Adding, clearing and assigning change both
 * lists together, so an index found among the names is also valid for the refs. The searches
 * return copies, which do not depend on the lists afterwards.
 */
#include "model/wordref.h"

#include "model/findbestmatch.h"

namespace Vandeck {

class WordRefListData : public QSharedData {
public:
    QStringList names;
    QList<TWordRef> refs;
};

WordRefList::WordRefList() : d(new WordRefListData)
{
}
WordRefList::WordRefList(const WordRefList& other) = default;
// Into this list's own data, so a reference to its names or entries stays good through an assignment, as
// with a list that holds them itself.
WordRefList& WordRefList::operator=(const WordRefList& other)
{
    if (this != &other) {
        d->names = other.d->names;
        d->refs = other.d->refs;
    }
    return *this;
}
WordRefList::~WordRefList() = default;

int WordRefList::count() const
{
    return int(d->names.size());
}

const QStringList& WordRefList::names() const
{
    return d->names;
}

// The index must lie from 0 to count() - 1, as for ref().
const QString& WordRefList::name(int index) const
{
    return d->names[index];
}

const TWordRef& WordRefList::ref(int index) const
{
    return d->refs[index];
}

void WordRefList::append(const QString& name, const TWordRef& ref)
{
    d->names.append(name);
    d->refs.append(ref);
}

void WordRefList::clear()
{
    d->names.clear();
    d->refs.clear();
}

void AddWordRef(WordRefList& list, const QString& name, int32_t Id, int32_t X, int32_t Y)
{
    list.append(name, TWordRef{Id, X, Y});
}

std::optional<WordRefEntry> BestMatchingEntry(const QString& name, const WordRefList& table, const WordRefList& beyond)
{
    const int i = FindBestMatch(name, table.names() + beyond.names());
    if (i < 0)
        return std::nullopt;
    // With 3 names in the table and 2 beyond it, a match at 4 is not below 3, so it is entry 4 - 3
    // = 1 of beyond.
    const bool listed = i < table.count();
    const WordRefList& list = listed ? table : beyond;
    const int at = listed ? i : i - table.count();
    return WordRefEntry{list.name(at), list.ref(at)};
}

std::optional<WordRefEntry> LastEntryWithId(int32_t id, const WordRefList& table, const WordRefList& beyond)
{
    // Each list is walked from its end, so the first hit is its last entry with the id.
    for (const WordRefList* list : {&table, &beyond})
        for (int i = list->count() - 1; i >= 0; --i)
            if (list->ref(i).Id == id)
                return WordRefEntry{list->name(i), list->ref(i)};
    return std::nullopt;
}

}  // namespace Vandeck
