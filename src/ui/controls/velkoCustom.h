#pragma once

#include "ui/fields/VelkoDecoration.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QTime>
#include <functional>
#include <optional>

class QWidget;

// Chips, the switch, the field decorations and the date and time pickers.
namespace velkoCustom {

using Select = std::function<void(bool)>;

// Choice chip, radius 8: main-colour fill when selected, page background with a grey border otherwise.
QWidget *chipUI1(const QString &text, bool selected, QWidget *context, Select onSelect);
// Shows a chipUI1 chip selected or not; its next tap hands on the opposite.
void setChipUI1Selected(QWidget *chip, bool selected);
// Choice chip with a leading ticked or empty circle; label 14 on at most two lines.
QWidget *chipNewUI(const QString &text, bool selected, QWidget *context, Select onSelect);
// Text button chip in the selected or unselected box style.
QWidget *velkoChip(QWidget *context, bool selected, const QString &text, std::function<void()> onTap);
// Square chip; with autoResize the label shrinks from 18 to 12 to fit one line.
QWidget *velkoChip1(
    QWidget *context, bool selected, const QString &text, std::function<void()> onTap, bool autoResize = false);
// On/off switch in the main colour.
QWidget *velkoSwitch(bool value, std::function<void(bool)> onChange);

// The standard decoration of form fields.
VelkoDecoration velkoBoxDecoration(const QString &hint, const QString &label, QWidget *suffix = nullptr,
    QWidget *context = nullptr, bool customPadding = true, QWidget *icon = nullptr, const QString &preTxt = {});
VelkoDecoration velkoBoxDecoration(const QString &hint, const QString &label, VelkoIcons::Kind suffixIcon,
    QWidget *context = nullptr, bool customPadding = true, QWidget *icon = nullptr, const QString &preTxt = {});
// Borderless, rounded, filled and dense, with an icon at the end.
VelkoDecoration velkoBoxDecoration1(QWidget *context, const QString &hint, VelkoIcons::Kind icon);

// The date picker from firstDate to lastDate, opened at initialDate (today when none); none when cancelled.
QCoro::Task<std::optional<QDate>> chooseDate(
    QWidget *context, std::optional<QDate> initialDate, QDate lastDate, QDate firstDate = QDate(2018, 1, 1));
// The time picker opened at the hour and minute of `at`; none when cancelled.
QCoro::Task<std::optional<QTime>> chooseTime(QWidget *context, QDateTime at);

} // namespace velkoCustom
