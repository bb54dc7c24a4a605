/*
 * The style paints the whole row first, and the status is then laid over its right end, so name
 * and status share one rectangle and only arithmetic keeps them apart. The size hint asks for the
 * room this takes; a row without a status is drawn as the style left it.
 */
#include "component/statusdelegate_p.h"

#include <QPainter>

namespace Vandeck {

namespace {

constexpr int gap = 16;  // between the name and the status

}  // namespace

void StatusDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QString status = index.data(statusRole).toString();
    if (status.isEmpty())
        return;
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QRect area = option.rect.adjusted(0, 0, -6, 0);
    // Only where it fits beside the name.
    const int nameEnd =
        option.rect.left() + item.decorationSize.width() + 8 + item.fontMetrics.horizontalAdvance(item.text);
    // In a row spanning 0 to 199 with a 16-pixel icon and a 100-pixel name, nameEnd is 124, which
    // leaves 193 - 124 - 16 = 53 pixels.
    const QString shown = item.fontMetrics.elidedText(status, Qt::ElideRight, area.right() - nameEnd - gap);
    if (shown.isEmpty() || shown == QStringLiteral("…"))
        return;
    // Other rows use the same painter, so the dimmed pen must not outlast this one.
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    QColor colour = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    colour.setAlphaF(0.65);
    painter->setPen(colour);
    painter->drawText(area, Qt::AlignRight | Qt::AlignVCenter, shown);
    painter->restore();
}

QSize StatusDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.rheight() += 4;  // as much air as the style's own combo-box items have
    const QString status = index.data(statusRole).toString();
    if (!status.isEmpty())
        size.rwidth() += gap + option.fontMetrics.horizontalAdvance(status) + 6;
    return size;
}

}  // namespace Vandeck
