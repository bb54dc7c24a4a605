/*
 * Keeps names and references in two parallel lists, appended and cleared together so that one
 * index fits both.
 */
#include "component/wordref.h"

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

}  // namespace Vandeck
