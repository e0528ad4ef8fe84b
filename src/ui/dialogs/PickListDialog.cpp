/*
 * Shows a list of texts and closes with the position of the chosen one. Each row carries its index
 * in the given items, and a click, an activation or Enter in the search line all end in the same
 * lambda, which finishes the dialog with that index. Filtering only hides rows, so the indices
 * stay true. pick() wraps this for callers and checks the result before passing it on.
 */
#include "ui/dialogs/PickListDialog.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

PickListDialog::PickListDialog(
    const QString &title, const QStringList &items, QWidget *context, bool filter, PickListLook look, QWidget *parent)
    : QWidget(parent)
{
    AlertParts::fitWidth(this, context, 0.4);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 8);
    l->addWidget(velkoAppBar::velkoAP1(title, this));
    if (filter) {
        m_filter = new QLineEdit(this);
        m_filter->setPlaceholderText(tr_("search"));
        l->addWidget(m_filter);
    }
    m_list = new QListWidget(this);
    m_list->setMinimumHeight(320);
    QFont f = m_list->font();
    if (look.textPixelSize > 0)
        f.setPixelSize(look.textPixelSize);
    else
        f.setPointSize(16);
    for (int i = 0; i < items.size(); ++i) {
        auto *row = new QListWidgetItem(items.at(i), m_list);
        // The index, not the text, identifies a row, so two items with the same text can still be
        // told apart.
        row->setData(Qt::UserRole, i);
        row->setTextAlignment(look.centred ? Qt::AlignCenter : Qt::AlignLeading | Qt::AlignVCenter);
        row->setFont(f);
    }
    m_list->setStyleSheet(QStringLiteral("QListWidget::item { border-bottom: 1px solid palette(mid); padding: 8px; }"));
    l->addWidget(m_list);
    // Nothing to pick shows the title alone rather than an empty box.
    m_list->setVisible(!items.isEmpty());
    auto choose = [this](QListWidgetItem *row) {
        if (row)
            VelkoDialog::finish(this, row->data(Qt::UserRole).toInt());
    };
    connect(m_list, &QListWidget::itemClicked, this, choose);
    connect(m_list, &QListWidget::itemActivated, this, choose);
    if (m_filter) {
        connect(m_filter, &QLineEdit::textChanged, this, [this](const QString &t) {
            // The search text is trimmed and matched anywhere in a row regardless of case; a blank
            // search is contained in every text and so brings all rows back.
            for (int i = 0; i < m_list->count(); ++i)
                m_list->item(i)->setHidden(!m_list->item(i)->text().contains(t.trimmed(), Qt::CaseInsensitive));
        });
        connect(m_filter, &QLineEdit::returnPressed, this, [this, choose] {
            // Enter takes the first row still visible and does nothing if none is. With Cash, Card
            // and Cheque, typing "ar" leaves Card, and Enter closes with 1, its place in the full
            // list.
            for (int i = 0; i < m_list->count(); ++i)
                if (!m_list->item(i)->isHidden())
                    return choose(m_list->item(i));
        });
        m_filter->setFocus();
    } else {
        m_list->setFocus();
    }
}

QCoro::Task<std::optional<int>> PickListDialog::pick(QWidget *context, QString title, QStringList names, bool filter)
{
    const int count = names.size();
    const auto picked
        = co_await velkoAlert::openAlertDialog(context, new PickListDialog(title, names, context, filter));
    // A dismissal, or a result that is not an int, counts as no choice.
    if (!picked || picked->typeId() != QMetaType::Int)
        co_return std::nullopt;
    const int i = picked->toInt();
    // Callers may index their own list with the result: for three names only 0 to 2 get through.
    if (i < 0 || i >= count)
        co_return std::nullopt;
    co_return i;
}
