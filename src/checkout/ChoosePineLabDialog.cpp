/*
 * Shows two large rows, and a tap closes the dialog with that row's number. open() awaits the
 * dialog and gives the number back, or none when no row was chosen.
 */
#include "checkout/ChoosePineLabDialog.h"

#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kPineLabRowHeight = 64;

} // namespace

ChoosePineLabDialog::ChoosePineLabDialog(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("choosePineLabDialog"));
    setMinimumWidth(280);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(8, 8, 8, 8);
    col->setSpacing(0);
    // These ids are what open() returns: a tap on UPI finishes with 10, which arrives as an int
    // and is handed on as 10.
    const std::pair<int, QString> choices[] = {{1, QStringLiteral("Card")}, {10, QStringLiteral("UPI")}};
    for (const auto &[id, title] : choices) {
        auto *row = new QPushButton(title);
        row->setObjectName(QStringLiteral("pineLabChoice%1").arg(id));
        row->setFlat(true);
        row->setCursor(Qt::PointingHandCursor);
        row->setMinimumHeight(kPineLabRowHeight);
        row->setFont(ColorHelper::font(18));
        // The id is copied into the lambda, because the array it refers to ends with the
        // constructor.
        connect(row, &QPushButton::clicked, this, [this, choice = id] { VelkoDialog::finish(this, choice); });
        // A divider goes in before a row only when another precedes it, so there is none at the
        // top or bottom.
        if (!m_rows.isEmpty()) {
            auto *divider = new QFrame;
            divider->setFrameShape(QFrame::HLine);
            divider->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::color(ColorHelper::DIVIDERCLR).name()));
            col->addWidget(divider);
        }
        m_rows.append(row);
        col->addWidget(row);
    }
}

QCoro::Task<std::optional<int>> ChoosePineLabDialog::open(QWidget *context)
{
    const std::optional<QVariant> v = co_await velkoAlert::openAlertDialog(context, new ChoosePineLabDialog);
    if (!v || v->typeId() != QMetaType::Int)
        co_return std::nullopt;
    co_return v->toInt();
}
