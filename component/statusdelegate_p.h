#pragma once
// Draws each printer of the open list with its status beside its name, dimmed and flush right ("Paper
// jam"), where the item carries one; the name stays the item's text, which selection and programs read.

#include <QStyledItemDelegate>

namespace Vandeck {

class StatusDelegate final : public QStyledItemDelegate {
public:
    // The role the status line is kept in.
    static constexpr int statusRole = Qt::UserRole + 1;
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace Vandeck
