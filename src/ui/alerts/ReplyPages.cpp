/*
 * Stacks the pages for the states of a request. The Page values serve as indexes, so the
 * constructor has to add the pages in the enum's order.
 */
#include "ui/alerts/ReplyPages.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/NoInternetDialog.h"
#include "ui/alerts/VelkoSpinner.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoTheme.h"

#include <QLabel>
#include <QVBoxLayout>

ReplyPages::ReplyPages(std::function<void()> retry, QWidget *parent)
    : QStackedWidget(parent)
{
    auto *busy = new QWidget;
    auto *busyLayout = new QVBoxLayout(busy);
    busyLayout->addStretch();
    busyLayout->addWidget(new VelkoSpinner(ColorHelper::theme().secondary), 0, Qt::AlignHCenter);
    busyLayout->addStretch();
    addWidget(busy);
    addWidget(new NoInternetDialog(std::move(retry)));
    auto *failed = new QLabel(tr_("api_catch_error_msg"));
    failed->setObjectName(QStringLiteral("failed"));
    failed->setAlignment(Qt::AlignCenter);
    failed->setWordWrap(true);
    failed->setFont(ColorHelper::font(18));
    addWidget(failed);
}

QWidget *ReplyPages::replaceFirstOwn(QWidget *old, QWidget *page)
{
    // Inserting first matters: when old is the shown and last page, removing it makes its
    // neighbour before it current, which is then the new page and not Failed.
    insertWidget(FirstOwn, page);
    removeWidget(old);
    old->deleteLater();
    return page;
}
