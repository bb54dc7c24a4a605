#pragma once
// The component's context menu in Qt Designer: "Printer and Linked Boxes…" chooses the printer among the
// installed ones and the three linked boxes among the form's combo boxes, which the property editor can
// offer neither of.

#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionFactory>

namespace Vandeck {
class TPrinterDefinition;
}

class PrinterTaskMenu : public QObject, public QDesignerTaskMenuExtension {
    Q_OBJECT
    Q_INTERFACES(QDesignerTaskMenuExtension)

public:
    PrinterTaskMenu(Vandeck::TPrinterDefinition* component, QObject* parent);
    QAction* preferredEditAction() const override { return m_edit; }
    QList<QAction*> taskActions() const override { return {m_edit}; }

private:
    void edit();

    Vandeck::TPrinterDefinition* m_component;
    QAction* m_edit;
};

class PrinterTaskMenuFactory : public QExtensionFactory {
    Q_OBJECT

public:
    explicit PrinterTaskMenuFactory(QExtensionManager* parent);

protected:
    QObject* createExtension(QObject* object, const QString& iid, QObject* parent) const override;
};
