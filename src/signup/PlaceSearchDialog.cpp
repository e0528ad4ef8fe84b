/*
 * Looks up places on each edit of the search line and lists the answers, with the place id stored
 * on each row. Picking a row, or Enter in the search line, closes the dialog with that id. Lookups
 * can overlap, so m_asked counts them and only the newest may fill the list.
 */
#include "signup/PlaceSearchDialog.h"

#include "core/AppLocalizations.h"
#include "platform/Platform.h"
#include "ui/alerts/AlertParts.h"
#include "ui/host/VelkoDialog.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

PlaceSearchDialog::PlaceSearchDialog(PlaceSearch::Query base, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_base(std::move(base))
{
    AlertParts::fitWidth(this, context, 0.4);
    auto *l = new QVBoxLayout(this);
    m_input = new QLineEdit(this);
    m_input->setPlaceholderText(tr_("search"));
    m_list = new QListWidget(this);
    m_list->setMinimumHeight(280);
    l->addWidget(m_input);
    l->addWidget(m_list);
    connect(m_input, &QLineEdit::textEdited, this, [this](const QString &t) { search(t); });
    // Enter takes the first row and does nothing while the list is empty.
    connect(m_input, &QLineEdit::returnPressed, this, [this] {
        if (m_list->count() > 0)
            VelkoDialog::finish(this, m_list->item(0)->data(Qt::UserRole).toString());
    });
    auto pick = [this](QListWidgetItem *row) {
        if (row)
            VelkoDialog::finish(this, row->data(Qt::UserRole).toString());
    };
    connect(m_list, &QListWidget::itemClicked, this, pick);
    connect(m_list, &QListWidget::itemActivated, this, pick);
    m_input->setFocus();
}

QCoro::Task<void> PlaceSearchDialog::search(QString text)
{
    QPointer<PlaceSearchDialog> self(this);
    // Typing two letters quickly gives lookups 1 and 2; if 1 answers last, m_asked is already 2
    // and its result is dropped. Blank text raises the count too, so it clears the list and
    // cancels older answers.
    const int asked = ++m_asked;
    PlaceSearch::Query q = m_base;
    q.input = text;
    QList<PlaceSearch::Prediction> found;
    if (!text.trimmed().isEmpty())
        found = co_await Platform::placeSearch().autocomplete(q);
    // An answer to an older text must not replace the newer one's.
    if (!self || asked != m_asked)
        co_return;
    m_list->clear();
    for (const PlaceSearch::Prediction &p : found) {
        auto *row = new QListWidgetItem(p.description, m_list);
        row->setData(Qt::UserRole, p.placeId);
    }
}
