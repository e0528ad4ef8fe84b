#include "ui/dialogs/DurationDialog.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

DurationDialog::DurationDialog(
    const QStringList &choices, const QString &current, const QString &title, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_choices(choices)
    , m_current(current)
    , m_chosen(current)
    , m_list(new QListWidget)
{
    const VelkoTheme &t = ColorHelper::theme();
    AlertParts::fitWidth(this, context);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 8);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP1(title.isEmpty() ? tr_("select_duration") : title, context));
    m_list->setFont(ColorHelper::font(18));
    m_list->setFrameShape(QFrame::NoFrame);
    // No selection look: the chosen row shows in the main colour. The keyboard moves the
    // current row (shaded) and Enter or Space chooses it, as a tap does.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::StrongFocus);
    m_list->setStyleSheet(QStringLiteral("QListWidget{background:transparent;color:%1;outline:none;}"
                                         "QListWidget::item{min-height:52px;padding:0 16px;border-bottom:1px solid %2;}"
                                         "QListWidget:focus::item:focus{background:%3;}")
                              .arg(t.text.name(), t.divider.name(), t.splash.name(QColor::HexArgb)));
    m_list->installEventFilter(this);
    m_list->addItems(choices);
    restyle();
    m_list->setFixedHeight(qMin(int(choices.size()), 7) * 53 + 4);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { choose(m_list->row(item)); });
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) { choose(m_list->row(item)); });
    l->addWidget(m_list);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(12, 8, 12, 0);
    row->addStretch(1);
    QPushButton *close = AlertParts::textButton(tr_("txt_close"), ColorHelper::color(ColorHelper::DARKREDCLR));
    QPushButton *submitBtn = AlertParts::textButton(tr_("btn_submit"), ColorHelper::color(ColorHelper::BASECLR));
    close->setObjectName(QStringLiteral("durationClose"));
    submitBtn->setObjectName(QStringLiteral("durationSubmit"));
    // Reached with Tab, so they show where the keyboard is.
    for (QPushButton *b : {close, submitBtn})
        b->setStyleSheet(b->styleSheet() + QStringLiteral("QPushButton:focus{text-decoration:underline;}"));
    connect(close, &QPushButton::clicked, this, [this] { VelkoDialog::pop(this); });
    connect(submitBtn, &QPushButton::clicked, this, &DurationDialog::submit);
    row->addWidget(close);
    row->addWidget(submitBtn);
    l->addLayout(row);
}

bool DurationDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        choose(m_list->currentRow());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void DurationDialog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_list->setFocus(Qt::OtherFocusReason);
}

std::optional<QString> DurationDialog::submitResult(const QString &chosen, const QString &current)
{
    // Nothing tapped must not read as a new, empty period.
    if (chosen.isEmpty() || chosen == current)
        return std::nullopt;
    return chosen;
}

void DurationDialog::choose(int row)
{
    if (row < 0 || row >= m_choices.size())
        return;
    m_chosen = m_choices.at(row);
    restyle();
}

void DurationDialog::submit()
{
    const auto result = submitResult(m_chosen, m_current);
    if (result)
        VelkoDialog::finish(this, *result);
    else
        VelkoDialog::pop(this);
}

void DurationDialog::restyle()
{
    const QColor main = ColorHelper::color(ColorHelper::BASECLR);
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem *item = m_list->item(i);
        const bool on = item->text() == m_chosen;
        item->setForeground(on ? main : ColorHelper::theme().text);
        QFont f = ColorHelper::font(18, on);
        item->setFont(f);
    }
}

QCoro::Task<std::optional<QString>> DurationDialog::open(
    QWidget *context, const QStringList &choices, const QString &current, const QString &title)
{
    co_return velkoAlert::asText(
        co_await velkoAlert::openAlertDialog(context, new DurationDialog(choices, current, title, context)));
}
