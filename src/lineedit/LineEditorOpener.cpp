/*
 * Holds one opener for the whole program and forwards each request to it, giving nullopt when none
 * is set or its owner is gone.
 */
#include "lineedit/LineEditorOpener.h"

#include "catalog/DishOrderPojo.h"

#include <QDebug>
#include <QObject>
#include <QPointer>

namespace {
struct LineEditorSlot {
    // Turns null by itself when the owner is destroyed, so the owner need not take its opener
    // back.
    QPointer<QObject> owner;
    LineEditorOpener::Open open;
};
LineEditorSlot &lineEditorSlot()
{
    static LineEditorSlot slot;
    return slot;
}
} // namespace

void LineEditorOpener::set(QObject *owner, Open open)
{
    lineEditorSlot() = {owner, std::move(open)};
}

QCoro::Task<std::optional<QString>> LineEditorOpener::open(const DishOrderPojo &line, int index, bool isOffer)
{
    const LineEditorSlot &slot = lineEditorSlot();
    if (!slot.owner || !slot.open) {
        qWarning().noquote() << "line editor: no order screen to open it over";
        co_return std::nullopt;
    }
    // A copy: the opener may be replaced while the editor is open.
    const Open open = slot.open;
    co_return co_await open(line, index, isOffer);
}
