#pragma once

#include "FakeClock.h"
#include "RouteWindow.h"
#include "UiTestHelpers.h"
#include "core/KeyConst.h"

#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <string>
#include <vector>

// A signed-in outlet's window with one item-master list opened as a page.
struct MasterListWindow : RouteWindow {
    // The page, once its first load was asked for.
    template <typename T> T *open(const QString &route, QSize size = QSize(800, 1280))
    {
        KeyConst::saveString("rest_id", "4");
        KeyConst::saveString("rest_uniq_id", "R4");
        if (!show(size))
            return nullptr;
        nav.pushNamed(route);
        settle();
        return qobject_cast<T *>(nav.currentPage());
    }
    // The form the top dialog shows, once it stands.
    template <typename T> T *form()
    {
        T *part = nullptr;
        for (int turn = 0; !part && turn < 200; ++turn) {
            settle();
            part = topDialogPart<T>();
        }
        return part;
    }
    std::vector<std::string> fieldsOf(const std::string &endpoint, size_t i = 0)
    {
        const auto sent = bo.requests(endpoint);
        return i < sent.size() ? sent.at(i).fieldNames() : std::vector<std::string>();
    }
};

// The dialog grows with the rows it just got and is centred again: a tap waits until it stands.
inline void standStillThen(QWidget *form)
{
    QRect last;
    for (int still = 0, turn = 0; still < 3 && turn < 200; ++turn) {
        settle();
        const QRect now(form->mapTo(form->window(), QPoint(0, 0)), form->size());
        still = now == last ? still + 1 : 0;
        last = now;
    }
}

template <typename Field> void typeIntoField(Field *field, const QString &text)
{
    field->lineEdit()->setFocus();
    field->lineEdit()->selectAll();
    QTest::keyClick(field->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(field->lineEdit(), text);
}

// The texts of the labels under `w`, in child order.
inline QStringList labelTextsOf(QWidget *w)
{
    QStringList texts;
    for (QLabel *label : w->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}
