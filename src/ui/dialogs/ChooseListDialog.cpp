#include "ui/dialogs/ChooseListDialog.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

ChooseListDialog::ChooseListDialog(
    const QStringList &entries, int selected, const QString &title, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_selected(selected)
    , m_list(new QListWidget)
{
    const VelkoTheme &t = ColorHelper::theme();
    auto *l = AlertParts::titledColumn(this, title, context, 1 / 2.5, 8);
    m_list->setObjectName(QStringLiteral("chooseListRows"));
    m_list->setFont(ColorHelper::font(18));
    m_list->setFrameShape(QFrame::NoFrame);
    // The chosen entry shows in the main colour, not as a selection; the keyboard moves the
    // current row (shaded) and Enter or Space marks it, as a tap does.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::StrongFocus);
    m_list->setStyleSheet(QStringLiteral("QListWidget{background:transparent;color:%1;outline:none;}"
                                         "QListWidget::item{min-height:52px;padding:0 16px;border-bottom:1px solid %2;}"
                                         "QListWidget:focus::item:focus{background:%3;}")
                              .arg(t.text.name(), t.divider.name(), t.splash.name(QColor::HexArgb)));
    m_list->installEventFilter(this);
    for (const QString &entry : entries) {
        auto *item = new QListWidgetItem(entry, m_list);
        item->setTextAlignment(Qt::AlignCenter);
    }
    m_list->setFixedHeight(qMin(int(entries.size()), 7) * 53 + 4);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { choose(m_list->row(item)); });
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) { choose(m_list->row(item)); });
    l->addWidget(m_list);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(12, 8, 12, 0);
    row->addStretch(1);
    QPushButton *close = AlertParts::textButton(tr_("txt_close"), ColorHelper::color(ColorHelper::DARKREDCLR));
    QPushButton *submitBtn = AlertParts::textButton(tr_("btn_submit"), ColorHelper::color(ColorHelper::BASECLR));
    close->setObjectName(QStringLiteral("chooseListClose"));
    submitBtn->setObjectName(QStringLiteral("chooseListSubmit"));
    for (QPushButton *b : {close, submitBtn})
        b->setStyleSheet(b->styleSheet() + QStringLiteral("QPushButton:focus{text-decoration:underline;}"));
    connect(close, &QPushButton::clicked, this, [this] { VelkoDialog::pop(this); });
    connect(submitBtn, &QPushButton::clicked, this, &ChooseListDialog::submit);
    row->addWidget(close);
    row->addWidget(submitBtn);
    l->addLayout(row);
    rowUI();
}

bool ChooseListDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        choose(m_list->currentRow());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ChooseListDialog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_list->setFocus(Qt::OtherFocusReason);
    if (m_list->item(m_selected))
        m_list->setCurrentRow(m_selected);
}

void ChooseListDialog::choose(int row)
{
    if (row < 0 || row >= m_list->count())
        return;
    m_selected = row;
    rowUI();
}

void ChooseListDialog::submit()
{
    VelkoDialog::finish(this, m_selected);
}

void ChooseListDialog::rowUI()
{
    const QColor main = ColorHelper::color(ColorHelper::BASECLR);
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem *item = m_list->item(i);
        const bool on = i == m_selected;
        item->setForeground(on ? main : ColorHelper::theme().text);
        item->setFont(ColorHelper::font(18, on));
    }
}

QCoro::Task<std::optional<int>> ChooseListDialog::open(
    QWidget *context, const QStringList &entries, int selected, const QString &title)
{
    const std::optional<QVariant> v
        = co_await velkoAlert::openAlertDialog(context, new ChooseListDialog(entries, selected, title, context));
    if (!v || v->typeId() != QMetaType::Int)
        co_return std::nullopt;
    co_return v->toInt();
}
