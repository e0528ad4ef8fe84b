#pragma once

#include "core/PrintFormat.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>
#include <optional>

class QScrollArea;
class VelkoSpinner;

// The render dialog of image mode: the spinner, then the job's rows at the paper's width as the
// picture will print; a moment later it captures them to a PNG in the support folder and closes
// with that file. Closed from outside first, it captures nothing and yields no file.
class ShowImage : public QWidget
{
    Q_OBJECT
public:
    ShowImage(const QString &paperSize, QList<PrintFormat::Row> rows, QWidget *parent = nullptr);
    ~ShowImage() override;

    // Opens the dialog over `context` and completes with the picture file, or none.
    static QCoro::Task<std::optional<QString>> render(
        QWidget *context, const QString &paperSize, const QList<PrintFormat::Row> &rows);
    // The same for a print job's context (a widget, or none), as the jobs' image renderer.
    static QCoro::Task<std::optional<QString>> renderFor(
        QObject *context, QString paperSize, QList<PrintFormat::Row> rows);

    bool isLoading() const { return m_loading; }
    bool isNarrow() const { return m_narrow; }
    // The captured box, once the rows are shown.
    QWidget *captureRegion() const { return m_region; }
    QSize sizeHint() const override;

private:
    QCoro::Task<void> getData();
    void build();
    QCoro::Task<void> takeScreenShot();
    // Still on screen: a tap on the barrier hides the dialog before it goes.
    bool stillShown() const;

    QString m_paperSize;
    QList<PrintFormat::Row> m_rows;
    bool m_loading = true;
    bool m_narrow = false;
    VelkoSpinner *m_spinner = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_region = nullptr;
};
