#pragma once

#include <QWidget>

class QLabel;
class QHBoxLayout;
class QPushButton;

// Shows where to get the companion merchant app: a store choice, its QR picture and a link.
class MerchantAppDialog : public QWidget
{
    Q_OBJECT
public:
    explicit MerchantAppDialog(QWidget *context = nullptr, QWidget *parent = nullptr);
    QString store() const { return m_store; }
    void choose(const QString &store);
    void openStore();
    QLabel *qrPicture() const { return m_qr; }
    QPushButton *downloadButton() const { return m_download; }

private:
    void redraw();
    QWidget *m_context;
    QString m_store;
    QHBoxLayout *m_chips;
    QLabel *m_qr;
    QPushButton *m_download;
};
