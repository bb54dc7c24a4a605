#include "model/wordref.h"

#include "model/findbestmatch.h"

namespace Vandeck {

void WordRefList::append(const QString& name, const TWordRef& ref)
{
    m_names.append(name);
    m_refs.append(ref);
}

void WordRefList::clear()
{
    m_names.clear();
    m_refs.clear();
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
    const bool listed = i < table.count();
    const WordRefList& list = listed ? table : beyond;
    const int at = listed ? i : i - table.count();
    return WordRefEntry{list.name(at), list.ref(at)};
}

std::optional<WordRefEntry> LastEntryWithId(int32_t id, const WordRefList& table, const WordRefList& beyond)
{
    for (const WordRefList* list : {&table, &beyond})
        for (int i = list->count() - 1; i >= 0; --i)
            if (list->ref(i).Id == id)
                return WordRefEntry{list->name(i), list->ref(i)};
    return std::nullopt;
}

}  // namespace Vandeck
