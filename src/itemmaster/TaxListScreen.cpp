/*
 * Sets up the shared master list for taxes. The base class does the work; this code gives it the
 * keys, the reload options and the callbacks that read the taxes, draw a row and build the
 * TaxScreen form.
 */
#include "itemmaster/TaxListScreen.h"

#include "itemmaster/TaxScreen.h"
#include "itemmaster/TaxScreenState.h"
#include "orders/orderAPI.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

// ctx is just captured here and handed on with every read; nothing uses it while the setup is
// built, as the screen behind it is not constructed yet.
MasterListScreen::Setup taxListSetup(QObject *ctx)
{
    MasterListScreen::Setup setup;
    setup.titleKey = QStringLiteral("taxes");
    setup.addKey = QStringLiteral("add_new_tax");
    setup.options.firstLoadDelayMs = 10;
    setup.options.afterRow = MasterListState::Reload::OnAnyClose;
    // Its own 101 and 102 snackbars, no spinner.
    setup.read = [ctx] { return orderAPI::getAllPrefernces(ctx, false); };
    setup.row = [](const Json &row) -> QWidget * {
        auto *w = new QWidget;
        w->setMinimumHeight(48);
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(12);
        l->addWidget(MasterListScreen::rowText(JsonText::get(row, "text", QString()), QStringLiteral("taxName")), 2);
        // A value of "5" shows as "5%"; a tax without one shows a bare "%".
        l->addWidget(
            MasterListScreen::rowText(JsonText::get(row, "value", QString()) + u'%', QStringLiteral("taxValue")), 1);
        QLabel *kind = MasterListScreen::rowText(TaxScreenState::kindText(row), QStringLiteral("taxKind"));
        kind->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        l->addWidget(kind, 1);
        return w;
    };
    setup.form = [](const std::optional<Json> &record, QWidget *context) -> QWidget * {
        return new TaxScreen(record, context);
    };
    return setup;
}

} // namespace

TaxListScreen::TaxListScreen(AppScope &scope, QWidget *parent)
    : MasterListScreen(scope, taxListSetup(this), parent)
{ }
