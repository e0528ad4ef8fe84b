/*
 * Builds the thank-you page that follows a sign-up: an app bar above a bordered card of centred
 * lines, with the e-mail address among them. The callback given to the bar finishes the dialog
 * with true, so whoever opened the page gets a value back.
 */
#include "signup/SignUpSuccess.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/VelkoDialog.h"
#include "ui/theme/ColorHelper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Wrapping lets a long translation or address grow in height instead of forcing the card wider.
QLabel *successLine(const QString &text, int px, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFont(ColorHelper::font(px));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}
} // namespace

SignUpSuccess::SignUpSuccess(const QString &email, QWidget *parent)
    : QWidget(parent)
{
    // The parent doubles as the context whose window sets the width; without one the primary
    // screen is used.
    AlertParts::fitWidth(this, parent);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 16);
    l->setSpacing(16);
    l->addWidget(velkoAppBar::velkoAP(QString(), this, nullptr, [this] { VelkoDialog::finish(this, true); }));
    auto *card = new QFrame(this);
    card->setObjectName(QStringLiteral("signUpSuccessCard"));
    // The rule names this frame by its id. A bare border would also be drawn around the labels
    // inside, since style sheets reach child widgets.
    card->setStyleSheet(QStringLiteral("#signUpSuccessCard{border:1px solid %1;border-radius:8px;}")
                            .arg(ColorHelper::color(ColorHelper::DIVIDERCLR).name()));
    auto *c = new QVBoxLayout(card);
    c->setContentsMargins(24, 24, 24, 24);
    c->setSpacing(8);
    c->addWidget(successLine(tr_("txt_thanku"), 22, card));
    c->addWidget(successLine(tr_("for_registering_with"), 18, card));
    c->addWidget(successLine(QStringLiteral("Tavikorn"), 22, card));
    c->addWidget(successLine(tr_("please_check_your_email"), 18, card));
    c->addWidget(successLine(email, 18, card));
    c->addWidget(successLine(tr_("for_verify_link"), 18, card));
    // Inset by margins, not centred by alignment: wrapped lines keep their height.
    auto *row = new QHBoxLayout;
    row->setContentsMargins(16, 0, 16, 0);
    row->addWidget(card);
    l->addLayout(row);
}
