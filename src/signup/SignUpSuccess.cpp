#include "signup/SignUpSuccess.h"

#include "core/AppLocalizations.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/VelkoDialog.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QLabel *line(const QString &text, int size, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPointSize(size);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}
} // namespace

SignUpSuccess::SignUpSuccess(const QString &email, QWidget *parent)
    : QWidget(parent)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 16);
    l->addWidget(velkoAppBar::velkoAP(QString(), this, nullptr, [this] { VelkoDialog::finish(this, true); }));
    auto *card = new QFrame(this);
    card->setFrameShape(QFrame::StyledPanel);
    auto *c = new QVBoxLayout(card);
    c->setContentsMargins(24, 24, 24, 24);
    c->addWidget(line(tr_("txt_thanku"), 22, card));
    c->addWidget(line(tr_("for_registering_with"), 18, card));
    c->addWidget(line(QStringLiteral("Tavikorn"), 22, card));
    c->addWidget(line(tr_("please_check_your_email"), 18, card));
    c->addWidget(line(email, 18, card));
    c->addWidget(line(tr_("for_verify_link"), 18, card));
    l->addWidget(card, 0, Qt::AlignCenter);
}
