/*
 * Writes stored property values into a form's components by name, through Qt's meta-object system.
 * load() makes two passes: the first puts every named TLoadable into its loading state, the second
 * writes the values in list order. Then Loaded() ends that state, after a failed write too.
 */
#include "platform/formloading.h"

#include "platform/sysutils.h"

#include <QMetaProperty>
#include <QObject>

namespace Vandeck {

TLoadable::~TLoadable() = default;

namespace {

QObject* findComponent(QObject* form, const QString& name)
{
    if (name.isEmpty())
        return form;
    QObject* component = form->findChild<QObject*>(name);
    if (!component)
        throw Exception(QStringLiteral("Component '%1' does not exist").arg(name));
    return component;
}

void writeProperty(QObject* form, QObject* component, const StoredProperty& stored)
{
    // A dotted path such as "a.b.c" is walked through the objects that a and b hold; only c is
    // written, on the last of them.
    const QStringList path = stored.property.split(u'.');
    QObject* target = component;
    for (qsizetype i = 0; i + 1 < path.size(); ++i) {
        target = target->property(path[i].toUtf8().constData()).value<QObject*>();
        if (!target)
            throw Exception(QStringLiteral("Property %1 does not exist").arg(stored.property));
    }
    const QByteArray name = path.last().toUtf8();
    const int index = target->metaObject()->indexOfProperty(name.constData());
    if (index < 0)
        throw Exception(QStringLiteral("Property %1 does not exist").arg(stored.property));
    QVariant value = stored.value;
    // A reference is stored as a component's name, so it is resolved within the form before
    // writing. An empty name writes a null pointer, whereas findComponent() would return the form
    // itself.
    if (value.metaType() == QMetaType::fromType<ComponentReference>()) {
        const QString referenced = value.value<ComponentReference>().name;
        value = referenced.isEmpty() ? QVariant::fromValue<QObject*>(nullptr)
                                     : QVariant::fromValue(findComponent(form, referenced));
    }
    if (!target->metaObject()->property(index).write(target, value))
        throw Exception(QStringLiteral("Invalid property value for %1").arg(stored.property));
}

}  // namespace

void FormLoader::load(QObject* form, const QList<StoredProperty>& properties)
{
    QList<TLoadable*> loadables;
    for (const StoredProperty& stored : properties) {
        auto* loadable = dynamic_cast<TLoadable*>(findComponent(form, stored.component));
        // Several stored properties can belong to one component; contains() keeps it from being
        // listed, and later told Loaded(), twice.
        if (loadable && !loadables.contains(loadable)) {
            loadable->m_loading = true;
            loadables.append(loadable);
        }
    }
    try {
        for (const StoredProperty& stored : properties)
            writeProperty(form, findComponent(form, stored.component), stored);
    } catch (...) {
        // The components still end their loading state, so they work with what was written; the first
        // error is the one reported.
        for (TLoadable* loadable : loadables) {
            try {
                loadable->Loaded();
            } catch (...) {
            }
        }
        throw;
    }
    for (TLoadable* loadable : loadables)
        loadable->Loaded();
}

}  // namespace Vandeck
