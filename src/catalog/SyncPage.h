#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

// The full page the syncs wait on: the logo, the thanks, and in the middle the sync picture with
// "progress_dialog_txt" and the moving progress text. A sync adds its own blocks under the waiting
// part (the master-data sync its failure text and buttons).
class SyncPage : public QWidget
{
    Q_OBJECT
public:
    explicit SyncPage(QWidget *parent = nullptr);

    void setProgress(const QString &text);
    // Shows or hides the picture and the two texts.
    void setWaiting(bool waiting);
    // Puts `block` under the waiting part; the page takes it over.
    void addBlock(QWidget *block);

    // A centred, wrapping label in the page's typeface.
    static QLabel *text(const QString &value, int size, bool bold);

private:
    QVBoxLayout *m_layout;
    QLabel *m_progress;
    QWidget *m_waiting;
};
