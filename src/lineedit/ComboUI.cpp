/*
 * Lays out a title and one text line per combo member, once in the constructor; an empty list
 * leaves the title alone.
 */
#include "lineedit/ComboUI.h"

#include "core/AppLocalizations.h"
#include "lineedit/LineEditParts.h"

#include <QLabel>
#include <QVBoxLayout>

ComboUI::ComboUI(const QList<ComboItem> &members, const QString &title, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("comboUI"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    l->addWidget(LineEditParts::label(title, 18, true));
    for (const ComboItem &m : members) {
        QLabel *line = LineEditParts::label(memberLine(m), 18);
        line->setObjectName(QStringLiteral("comboMember"));
        l->addWidget(line);
    }
}

QString ComboUI::memberLine(const ComboItem &member)
{
    // A missing name or quantity becomes empty text, so the tab and the quantity label still
    // appear.
    return member.itemName.value_or(QString()) + u'\t' + tr_("txt_qty") + QStringLiteral(": ")
        + member.qty.value_or(QString());
}
