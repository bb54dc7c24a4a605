#pragma once
// The state of a TPrinterDefinition and the work behind its API: the view of its model (the printer list and
// the linked boxes), the watch on its owner form, and the job begun from its window.

#include "component/printerdefinition.h"
#include "model/definitionmodel_p.h"

#include <QPointer>

#include <functional>

namespace Vandeck {

class TPrinterDefinitionPrivate final : public TPrinterDefinitionView {
public:
    explicit TPrinterDefinitionPrivate(TPrinterDefinition* q) : q(q) {}
    static TPrinterDefinitionPrivate* get(const TPrinterDefinition* component) { return component->d.get(); }

    TPrinterDefinitionModelPrivate* model() const { return TPrinterDefinitionModelPrivate::get(m_model); }

    // The view of the model.
    bool loading() const override { return q->loading(); }
    bool shown() const override { return q->isVisible(); }
    void setUpEnded() override { linkNamedBoxes(); }
    void showPrinters(const QStringList& printers, const QString& current, bool listChanged) override;
    void showEntries(Entries which, const WordRefList& list, const QString& selected, bool reload) override;
    void showPlaceholder(const QString& text) override { q->setPlaceholderText(text); }
    // Marks the listed printers that which() names with their status: an icon, and the details as tool tip
    // and accessible description.
    void showStatuses(const std::function<bool(const QString&)>& which);
    void showChosenStatus();
    void showTrayStatus();

    // As a job begins: where the active window shows components, the printer object holds the setting of
    // the one of them used last (the first, where none of them was), so the job prints what the window shows.
    static void takePrinterForDocument();
    // The component shown in window whose setting a job from it prints: the one whose setting the printer
    // object holds, else the first; nullptr where the window shows none.
    static TPrinterDefinition* printingComponentOf(QWidget* window);
    void PrinterComboChange();

    // Linked combo boxes.
    static void selectByName(QComboBox* box, const QString& name);
    static void describe(QWidget* box, const QString& name, const QString& description);
    static void refreshLinkedCombo(QComboBox* box, const WordRefList& list, const QString& selected, bool reload);
    void followPicks(QMetaObject::Connection& link, QComboBox* box, std::function<void(const QString&)> write);
    // Links the boxes named for linking that the component's window holds.
    void linkNamedBoxes();

    // The watch on the owner form.
    void HookOwnerWindow(QObject* owner);
    void HookWndProc(QEvent* event);

    TPrinterDefinition* const q;
    TPrinterDefinitionModel* m_model = nullptr;
    int32_t FJobCount = 0;
    QPointer<QComboBox> m_comboPrintQuality;
    QPointer<QComboBox> m_comboPaperSize;
    QPointer<QComboBox> m_comboPaperSource;
    QPointer<QWidget> FHookWnd;  // the watched window: the owner form, or its MDI area
    bool m_hooked = false;
    bool m_linksPicks = true;
    QString m_statusTip;  // the tool tip the component gave itself
    QMetaObject::Connection m_paperPicks;
    QMetaObject::Connection m_binPicks;
    QMetaObject::Connection m_qualityPicks;
    // The object names of boxes to link, as Qt Designer gives them.
    QString m_printQualityBoxName;
    QString m_paperSizeBoxName;
    QString m_paperSourceBoxName;
};

}  // namespace Vandeck
