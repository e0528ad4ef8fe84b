#pragma once

#include "catalog/DishPojo.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QWidget>

// The picture of a menu tile, from the dish pictures kept in the support folder; nothing when
// the dish has none or its file is missing. The file is read off the event loop, once per tile.
class DishImgUI : public QWidget
{
    Q_OBJECT
public:
    static constexpr int CORNER = 6;
    explicit DishImgUI(const DishPojo &dish, QWidget *parent = nullptr);

    // The picture once it is found; a null image until then, and for good when there is none.
    const QImage &picture() const { return m_picture; }
    // Whether the look-up has ended, found or not.
    bool looked() const { return m_looked; }

signals:
    void pictureFound();

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QCoro::Task<void> fetchImg();

    DishPojo m_dish;
    QImage m_picture;
    bool m_looked = false;
};
