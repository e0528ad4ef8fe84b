#pragma once

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>
#include <optional>

class QLineEdit;
class QListWidget;

// How the rows of a pick list read: by default centred in the list's size 16 points; a picker of
// records may ask for leading rows in a pixel size of its own.
struct PickListLook {
    int textPixelSize = 0; // 0: the list's own 16 points
    bool centred = true;
};

// A titled pick-one list; closes with the index (int) of the tapped row in `items`. With a filter,
// a search line above narrows the rows.
class PickListDialog : public QWidget
{
    Q_OBJECT
public:
    PickListDialog(const QString &title, const QStringList &items, QWidget *context, bool filter = false,
        PickListLook look = PickListLook(), QWidget *parent = nullptr);
    // Shows the list over context; the index of the tapped row in names, or none when dismissed.
    static QCoro::Task<std::optional<int>> pick(
        QWidget *context, QString title, QStringList names, bool filter = false);

    QListWidget *list() const { return m_list; }
    QLineEdit *filterEdit() const { return m_filter; }

private:
    QListWidget *m_list;
    QLineEdit *m_filter = nullptr;
};
