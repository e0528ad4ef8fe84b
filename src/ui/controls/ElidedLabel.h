#pragma once

#include <QLabel>

// A one-line label that cuts its text with an ellipsis when the space is short, so it never
// pushes or overlaps its neighbours; the whole text stays in the tooltip.
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget *parent = nullptr);
    void setFullText(const QString &text);
    QString fullText() const { return m_full; }
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void refit();
    QString m_full;
};
