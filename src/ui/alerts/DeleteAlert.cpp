/*
 * Builds a question with two flat text buttons in its bottom row. The answer is a string, so
 * callers have to compare the text: a QVariant holding "no" converts to true as a bool.
 */
#include "ui/alerts/DeleteAlert.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/host/VelkoDialog.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DeleteAlert::DeleteAlert(const QString &title, const QString &message, QWidget *context, QWidget *parent)
    : QWidget(parent)
{
    AlertParts::fitWidth(this, context);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(24, 24, 12, 8);
    l->setSpacing(14);
    l->addWidget(AlertParts::title(title));
    l->addWidget(AlertParts::message(message));
    auto *row = new QHBoxLayout;
    // The stretch takes the spare width and pushes both buttons to the end of the row.
    row->addStretch(1);
    m_no = AlertParts::textButton(tr_("txt_no"), ColorHelper::color(ColorHelper::DARKREDCLR));
    m_yes = AlertParts::textButton(tr_("txt_yes"), ColorHelper::color(ColorHelper::BASECLR));
    // With this as the context object, the connection ends together with the alert.
    connect(m_no, &QPushButton::clicked, this, [this] { VelkoDialog::finish(this, QStringLiteral("no")); });
    connect(m_yes, &QPushButton::clicked, this, [this] { VelkoDialog::finish(this, QStringLiteral("yes")); });
    row->addWidget(m_no);
    row->addWidget(m_yes);
    l->addLayout(row);
}
