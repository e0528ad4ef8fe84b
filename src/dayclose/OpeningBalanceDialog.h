/*
 * Declares a QWidget constructed from a flag and a parent.
 */
#pragma once

#include <QWidget>

class OpeningBalanceDialog : public QWidget
{
    Q_OBJECT
public:
    explicit OpeningBalanceDialog(bool change, QWidget *parent = nullptr);
};
