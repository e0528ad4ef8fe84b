#pragma once

#include "signin/PinPadWidget.h"

#include <QCoro/QCoroTask>
#include <QVariant>
#include <QWidget>
#include <optional>

class QPushButton;
class QVBoxLayout;

// A full page around the PIN pad: digits and Backspace typed anywhere on it go to the pad, the
// page's size shapes the keys, and Escape closes it empty. The pages build their bar and texts
// in column(), then place the pad below them.
class PinPadPage : public QWidget
{
    Q_OBJECT
public:
    // Shows the page over the whole window of `context`; completes with the value it closed with.
    static QCoro::Task<std::optional<QVariant>> open(QWidget *context, PinPadPage *page);

    const PinPad &pad() const { return m_pad->pad(); }
    QPushButton *digitKey(int digit) const { return m_pad->digitKey(digit); }
    QPushButton *deleteKey() const { return m_pad->deleteKey(); }

protected:
    explicit PinPadPage(QWidget *parent = nullptr);
    QVBoxLayout *column() const { return m_column; }
    void placePad(PinPadWidget::OnComplete onComplete, const QString &title = {});
    void clearPad();

    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    QVBoxLayout *m_column;
    PinPadWidget *m_pad = nullptr;
};
