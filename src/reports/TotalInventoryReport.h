#pragma once

#include "reports/ReportScreen.h"

class QLabel;

// The two totals of the outlet's inventory as the service values it: the stock value and the
// stock costing value, each a card shown only when the reply holds it. Asked once per opening:
// no refresh, no retry; anything but those figures (no network, a failure) shows the empty panel.
class TotalInventoryReport : public ReportScreen
{
    Q_OBJECT
public:
    explicit TotalInventoryReport(
        AppScope &scope, ReportActions::RegisterFun registerFun = {}, QWidget *parent = nullptr);

    // The held reply: only the two figures a reply has, so no code of it ever shows a panel.
    static std::optional<Json> heldOf(const Json &reply);
    // The cards as last laid out, and the gap between them.
    QList<QWidget *> cards() const;
    QWidget *gap() const;

protected:
    void fillBody(QVBoxLayout *body) override;

private:
    QWidget *card(const char *key, const char *labelKey);
};
