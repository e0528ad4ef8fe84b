/*
 * Asks for a note in a text dialog whose editor grows and shrinks with the text, by refitting its
 * height whenever the document's layout changes size.
 */
#include "lineedit/NoteDialog.h"

#include "catalog/DishOrderPojo.h"
#include "core/AppLocalizations.h"
#include "ui/host/velkoAlert.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>

namespace {

VelkoTextField::Options noteField(const QString &note)
{
    VelkoTextField::Options opt;
    opt.val = note;
    opt.hintTxt = tr_("add_a_note");
    opt.autofocus = true;
    opt.minLine = NoteDialog::LEAST_LINES;
    opt.maxLine = NoteDialog::MOST_LINES;
    opt.maxLen = DishOrderPojo::COMMENT_MAX;
    return opt;
}

} // namespace

NoteDialog::NoteDialog(const QString &note, QWidget *context, QWidget *parent)
    : CustomTextDialog(tr_("txt_note"), noteField(note), context, parent)
{
    setObjectName(QStringLiteral("noteDialog"));
    // The wrapped lines change with the text and with the width the card gets.
    connect(field()->textEdit()->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
        [this] { fitLines(); });
    // The note was already in the field before the connection was made, so the first fit is called
    // directly.
    fitLines();
}

QCoro::Task<std::optional<QString>> NoteDialog::open(QWidget *context, const QString &note)
{
    co_return velkoAlert::asText(co_await velkoAlert::openAlertDialog(context, new NoteDialog(note, context)));
}

void NoteDialog::fitLines()
{
    // Five lines tall, growing with the note to seven; then it scrolls.
    QPlainTextEdit *edit = field()->textEdit();
    // A plain text document gives its height in lines, not pixels, with wrapped lines counted.
    // Three lines give 5, six give 6 and twelve give 7.
    const int lines = qBound(LEAST_LINES, int(edit->document()->size().height()), MOST_LINES);
    const int height = QFontMetrics(edit->font()).lineSpacing() * lines + 16;
    // Setting a height can lay the text out again and bring the signal back here, so an unchanged
    // height is left alone.
    if (edit->minimumHeight() != height)
        edit->setFixedHeight(height);
}
