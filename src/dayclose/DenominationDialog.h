#pragma once

#include "dayclose/DenominationCount.h"

#include <QCoro/QCoroTask>
#include <QMetaType>
#include <QWidget>
#include <optional>

// What the dialog closes with, kept whole in the QVariant.
struct DenominationCounted {
    Json result;
};
Q_DECLARE_METATYPE(DenominationCounted)

class PlaceOrderProvider;
class QBoxLayout;
class QLabel;
class QVBoxLayout;
class VelkoKeyPad1;

// The till counted note by note: the denomination rows beside (landscape) or above (portrait) a
// keypad bound to the selected row, the grand total and the submit button under both. Submit
// closes with {"list": the rows with their counts, "total": the grand total as a number}.
class DenominationDialog : public QWidget
{
    Q_OBJECT
public:
    // `rows`: the JSON list of denomination rows; `provider` gives the currency (read now).
    DenominationDialog(Json rows, const PlaceOrderProvider &provider, QWidget *parent = nullptr);
    // A modal page over the context's window; none when closed without submitting.
    static QCoro::Task<std::optional<Json>> open(QWidget *context, Json rows, const PlaceOrderProvider &provider);

    const DenominationCount &counting() const { return m_count; }
    VelkoKeyPad1 *keypad() const { return m_keypad; }
    // One row's frame (tap it to select), its count and total cells.
    QWidget *row(int index) const;
    QLabel *countCell(int index) const;
    QLabel *totalCell(int index) const;
    QLabel *footerTotal() const { return m_footerTotal; }
    QWidget *submitButton() const { return m_submit; }
    bool isPortrait() const { return height() >= width(); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *listUI();
    QWidget *headerUI();
    QWidget *rowUI(int index);
    void keyPadUI();
    QWidget *footerUI();
    void select(int index);
    void counted(const QString &text);
    void showRow(int index);
    void showTotal();
    void placeParts();

    DenominationCount m_count;
    QString m_currency;
    QBoxLayout *m_split = nullptr;
    QVBoxLayout *m_padHolder = nullptr;
    VelkoKeyPad1 *m_keypad = nullptr;
    QList<QWidget *> m_rows;
    QLabel *m_footerLabel = nullptr;
    QLabel *m_footerTotal = nullptr;
    QWidget *m_submit = nullptr;
    bool m_placed = false;
    bool m_placedPortrait = true;
};
