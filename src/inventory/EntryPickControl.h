#pragma once

#include <QAbstractButton>

class ElidedLabel;
class EntryPickChoice;
class QLabel;

// The app-bar control of a supplier or location choice on a page where the title must stay
// whole: the pick's name (or its prompt) cut with an ellipsis when the bar is short, then the
// supplier picture in the title colour. A tap runs the choice's tap.
class EntryPickControl : public QAbstractButton
{
    Q_OBJECT
public:
    EntryPickControl(EntryPickChoice &choice, const QString &name, QWidget *parent = nullptr);

    // The whole text, before any cut.
    QString fullText() const;
    ElidedLabel *label() const { return m_label; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ElidedLabel *m_label = nullptr;
    QLabel *m_icon = nullptr;
};
