#include "lineedit/NoteDialog.h"

#include "core/AppLocalizations.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoGRAYButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/DimenHelper.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

NoteDialog::NoteDialog(const QString &note, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
{
    setObjectName(QStringLiteral("noteDialog"));
    m_watch->setFallback(context);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP(tr_("txt_note"), context));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 20, 20, 20);
    body->setSpacing(20);
    VelkoTextField::Options opt;
    opt.val = note;
    opt.hintTxt = tr_("add_a_note");
    opt.autofocus = true;
    opt.minLine = LEAST_LINES;
    opt.maxLine = MOST_LINES;
    m_field = new VelkoTextField(QString(), opt);
    body->addWidget(m_field);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    m_close = new VelkoGRAYButton(
        tr_("txt_close"), [this] { VelkoDialog::pop(this); }, 0, true);
    m_submit = new VelkoButton(
        tr_("btn_submit"), [this] { VelkoDialog::finish(this, m_field->text()); }, 0, nullptr, true, true);
    row->addWidget(m_close, 1);
    row->addWidget(m_submit, 1);
    body->addLayout(row);
    l->addLayout(body);
    // The wrapped lines change with the text and with the width the card gets.
    connect(m_field->textEdit()->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
        [this] { fitLines(); });
    fitLines();
    fitScreen(m_watch->screen());
}

QCoro::Task<std::optional<QString>> NoteDialog::open(QWidget *context, const QString &note)
{
    co_return velkoAlert::asText(co_await velkoAlert::openAlertDialog(context, new NoteDialog(note, context)));
}

void NoteDialog::fitScreen(QSize screen)
{
    const QSizeF s(screen);
    setMinimumWidth(int(qMin(DimenHelper::contextBoxWidth(s, QStringLiteral("min")), s.width() - 32)));
    setMaximumWidth(int(qMin(DimenHelper::contextBoxWidth(s, QStringLiteral("max")), s.width() - 32)));
}

void NoteDialog::fitLines()
{
    // Five lines tall, growing with the note to seven; then it scrolls.
    QPlainTextEdit *edit = m_field->textEdit();
    const int lines = qBound(LEAST_LINES, int(edit->document()->size().height()), MOST_LINES);
    const int height = QFontMetrics(edit->font()).lineSpacing() * lines + 16;
    if (edit->minimumHeight() != height)
        edit->setFixedHeight(height);
}
