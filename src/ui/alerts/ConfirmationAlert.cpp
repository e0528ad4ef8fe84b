/*
 * Builds a question with two equally wide buttons that finish the dialog with a string rather than
 * the bool VelkoAlert::yesNo works with. The title is optional, and leaving it out also changes
 * the layout: the message is centred and the top margin grows.
 */
#include "ui/alerts/ConfirmationAlert.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoGRAYButton.h"
#include "ui/host/VelkoDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ConfirmationAlert::ConfirmationAlert(const QString &title, const QString &message, const QString &yesLabel,
    const QString &noLabel, QWidget *context, QWidget *parent)
    : QWidget(parent)
{
    // The factor asks for at least 0.4 of the window's width, so 400 in a window 1000 wide.
    AlertParts::fitWidth(this, context, 0.4);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(24, title.isEmpty() ? 28 : 24, 24, 20);
    l->setSpacing(16);
    if (!title.isEmpty())
        l->addWidget(AlertParts::title(title));
    QLabel *msg = AlertParts::message(message);
    if (title.isEmpty())
        msg->setAlignment(Qt::AlignCenter);
    l->addWidget(msg);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    // An empty label falls back to the translated default.
    m_no = new VelkoGRAYButton(
        noLabel.isEmpty() ? tr_("txt_no") : noLabel, [this] { VelkoDialog::finish(this, QStringLiteral("no")); }, 0,
        true);
    m_yes = new VelkoButton(
        yesLabel.isEmpty() ? tr_("txt_yes") : yesLabel, [this] { VelkoDialog::finish(this, QStringLiteral("yes")); }, 0,
        nullptr, true, true);
    row->addWidget(m_no, 1);
    row->addWidget(m_yes, 1);
    l->addLayout(row);
}
