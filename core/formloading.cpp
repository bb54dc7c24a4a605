/*
 * Turns stored lines into property writes on a form's objects. Parsing needs no form: it leaves
 * identifiers as ComponentReference, which are resolved at the write, where the property's type is
 * known. Loading marks the components first, writes in stored order up to the first failure, then
 * notifies the marked components and rethrows.
 */
#include "core/formloading.h"

#include "core/sysutils.h"

#include <QCoreApplication>
#include <QMetaProperty>
#include <QObject>
#include <QRegularExpression>

#include <exception>

namespace Vandeck {

class TLoadablePrivate {
public:
    bool loading = false;  // a form is being restored
};

TLoadable::TLoadable() : d(std::make_unique<TLoadablePrivate>())
{
}

TLoadable::~TLoadable() = default;

bool TLoadable::loading() const
{
    return d->loading;
}

// An override that returns without calling this one leaves loading() true.
void TLoadable::Loaded()
{
    d->loading = false;
}

namespace {

QObject* findComponent(QObject* form, const QString& name)
{
    if (name.isEmpty())
        return form;
    QObject* component = form->findChild<QObject*>(name);
    if (!component)
        throw Exception(QCoreApplication::translate("Vandeck", "Component '%1' does not exist").arg(name));
    return component;
}

void writeProperty(QObject* form, QObject* component, const StoredProperty& stored)
{
    // For PrinterSettings.PaperSize the loop reads PrinterSettings as an object pointer and steps
    // into it; PaperSize is then written on that nested object.
    const QStringList path = stored.property.split(u'.');
    QObject* target = component;
    for (qsizetype i = 0; i + 1 < path.size(); ++i) {
        target = target->property(path[i].toUtf8().constData()).value<QObject*>();
        if (!target)
            throw Exception(QCoreApplication::translate("Vandeck", "Property %1 does not exist").arg(stored.property));
    }
    const QByteArray name = path.last().toUtf8();
    // Looking the name up in the meta-object makes an unknown property an error, where
    // QObject::setProperty would quietly create a dynamic one.
    const int index = target->metaObject()->indexOfProperty(name.constData());
    if (index < 0)
        throw Exception(QCoreApplication::translate("Vandeck", "Property %1 does not exist").arg(stored.property));
    const QMetaProperty property = target->metaObject()->property(index);
    QVariant value = stored.value;
    // The type of the property decides what an identifier means: for an object pointer it is
    // looked up in the form, and an empty name writes a null pointer.
    if (value.metaType() == QMetaType::fromType<ComponentReference>()) {
        const QString referenced = value.value<ComponentReference>().name;
        if (!(property.metaType().flags() & QMetaType::PointerToQObject))
            value = referenced;  // an enumeration value, by name
        else
            value = referenced.isEmpty() ? QVariant::fromValue<QObject*>(nullptr)
                                         : QVariant::fromValue(findComponent(form, referenced));
    }
    // The write also returns false for a property without a writer and for a value that does not
    // convert to its type.
    if (!property.write(target, value))
        throw Exception(QCoreApplication::translate("Vandeck", "Invalid property value for %1").arg(stored.property));
}

}  // namespace

namespace {

QVariant parseValue(const QString& text, bool* ok)
{
    *ok = true;
    if (text.startsWith(u'\'')) {
        // A quoted text, in which a quote stands doubled.
        QString value;
        // 'it''s' gives it's. A single quote ends the text and must be the last character, so 'a'b
        // is refused, as is a text that is never closed.
        for (qsizetype i = 1; i < text.size(); ++i) {
            if (text[i] != u'\'') {
                value += text[i];
            } else if (i + 1 < text.size() && text[i + 1] == u'\'') {
                value += u'\'';
                ++i;
            } else {
                *ok = i == text.size() - 1;
                return value;
            }
        }
        *ok = false;
        return {};
    }
    if (text.startsWith(u'[') && text.endsWith(u']')) {
        QStringList members;
        for (const QString& member : text.mid(1, text.size() - 2).split(u',', Qt::SkipEmptyParts))
            members << member.trimmed();
        // [A, B] becomes "A|B", the spelling in which Qt's meta-object system takes several flags;
        // an empty set is written as 0.
        return members.isEmpty() ? QVariant(0) : QVariant(members.join(u'|'));
    }
    bool number = false;
    // Whole numbers are tried first so that 5 stays an integer; one too large for int, such as
    // 3000000000, falls through to the double.
    if (const int integer = text.toInt(&number); number)
        return integer;
    if (const double real = text.toDouble(&number); number)
        return real;
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (identifier.match(text).hasMatch())
        return QVariant::fromValue(ComponentReference{text});
    *ok = false;
    return {};
}

}  // namespace

QList<StoredProperty> FormLoader::parse(const QString& text)
{
    QList<StoredProperty> properties;
    const QStringList lines = text.split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype equals = line.indexOf(u'=');
        // Without an equals sign the index is -1 and left() returns the whole line, which does no
        // harm because ok is then false.
        const QString path = line.left(equals).trimmed();
        const qsizetype dot = path.indexOf(u'.');
        bool ok = equals > 0 && dot > 0;
        const QVariant value = ok ? parseValue(line.mid(equals + 1).trimmed(), &ok) : QVariant();
        if (!ok)
            throw Exception(
                QCoreApplication::translate("Vandeck", "Invalid stored property in line %1: %2").arg(n + 1).arg(line));
        // Only the first dot separates the component; later ones stay in the property path. Since
        // the dot may not come first, parsed lines always name a component, while a list built in
        // code may leave it empty to mean the form.
        properties.append({path.left(dot), path.mid(dot + 1), value});
    }
    return properties;
}

void FormLoader::load(QObject* form, const QList<StoredProperty>& properties)
{
    // A line that names a missing component is reported by the writes below; it marks nothing here.
    QList<TLoadable*> loadables;
    // All components are marked before the first write, so a setter sees loading() true even on a
    // component whose own lines come later.
    for (const StoredProperty& stored : properties) {
        QObject* component = stored.component.isEmpty() ? form : form->findChild<QObject*>(stored.component);
        auto* loadable = dynamic_cast<TLoadable*>(component);
        if (loadable && !loadables.contains(loadable)) {
            loadable->d->loading = true;
            loadables.append(loadable);
        }
    }
    std::exception_ptr failure;
    try {
        for (const StoredProperty& stored : properties)
            writeProperty(form, findComponent(form, stored.component), stored);
    } catch (...) {
        failure = std::current_exception();
    }
    // Every component that loading touched ends its loading state and works with what was written, whatever
    // failed; the first error is the one reported.
    for (TLoadable* loadable : loadables) {
        try {
            loadable->Loaded();
        } catch (...) {
            // The exception may have left Loaded() before the base method cleared the flag, so it
            // is cleared here too.
            loadable->d->loading = false;
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace Vandeck
