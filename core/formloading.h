#pragma once
// The form-loading machinery: restores a form's components from their stored properties. Each stored
// property is written through its normal write path (its Q_PROPERTY writer), in stored order; a reference to
// another component of the form is resolved by object name. Components that take part are told when loading
// begins, and each gets its loaded-notification once everything has been written.

#include <vandeck/vandeck_export.h>

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class QObject;

namespace Vandeck {

// A component that behaves differently while its form restores it.
class TLoadablePrivate;

class VANDECK_EXPORT TLoadable {
public:
    TLoadable();
    virtual ~TLoadable();
    bool loading() const;
    // Called once after all stored properties of the form have been written; clears the loading state.
    virtual void Loaded();

private:
    friend class FormLoader;
    std::unique_ptr<TLoadablePrivate> d;
};

// A stored identifier: another component of the same form where the property holds one, else an
// enumeration value by its name.
struct VANDECK_EXPORT ComponentReference {
    QString name;
};

struct VANDECK_EXPORT StoredProperty {
    QString component;  // object name within the form; empty for the form itself
    QString property;   // a property name, or a path into a nested object ("PrinterSettings.PaperSize")
    QVariant value;     // a ComponentReference for references to other components
};

class VANDECK_EXPORT FormLoader {
public:
    // Reads stored properties from their text form, one per line:
    //   component.Property[.Sub] = value
    // where value is a 'quoted string' ('' for a quote), a number, an identifier (a component of the form,
    // or an enumeration value) or a set [Member, Member]. Blank lines and lines starting with # are
    // skipped. Raises Exception, naming the line, for anything else.
    static QList<StoredProperty> parse(const QString& text);

    // Raises Exception when a component, a property or a referenced component does not exist, or a value
    // cannot be written; every component marked as loading still gets its loaded-notification.
    static void load(QObject* form, const QList<StoredProperty>& properties);
};

}  // namespace Vandeck

Q_DECLARE_METATYPE(Vandeck::ComponentReference)
