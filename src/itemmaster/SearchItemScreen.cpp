/*
 * Runs the item search page. A text change goes to SearchItemState::filterDish, whose changed
 * signal brings redraw() to copy the results into the ItemUI list. Leaving goes through the
 * navigator: the back button pops without a value, while the list's callback pops with true.
 */
#include "itemmaster/SearchItemScreen.h"

#include "core/PlaceOrderProvider.h"
#include "itemmaster/ItemUI.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"
#include "ui/theme/VelkoTheme.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

SearchItemScreen::SearchItemScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
{
    setObjectName(QStringLiteral("SearchItemScreen"));
    m_text = new VelkoTextController(QString(), this);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(8, 8, 8, 0);
    l->setSpacing(8);

    m_close = new QToolButton;
    m_close->setObjectName(QStringLiteral("searchClose"));
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setMinimumSize(44, 44);
    m_close->setIcon(VelkoIcons::icon(VelkoIcons::Close, ColorHelper::color(ColorHelper::BASECLR), 24));
    m_close->setIconSize(QSize(24, 24));
    connect(m_close, &QToolButton::clicked, this, &SearchItemScreen::clearSearch);
    VelkoSearch::Options options;
    options.suffix = m_close;
    // Searching on a click repeats the request for the present text, which textChanged would not
    // do for an unchanged text.
    options.searchClick = [this] { m_state.filterDish(m_text->text()); };
    m_field = new VelkoSearch(m_text, std::move(options));
    m_field->setObjectName(QStringLiteral("searchField"));

    auto *bar = new QHBoxLayout;
    bar->setSpacing(8);
    // The callbacks keep a guarded pointer by value, so a tap after the navigator is gone does
    // nothing.
    QPointer<Navigator> back = m_scope.navigator();
    bar->addWidget(velkoAppBar::backButton(this, ColorHelper::theme().text, [back] {
        if (back)
            back->pop();
    }));
    bar->addWidget(m_field, 1);
    l->addLayout(bar);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    // Captured as a plain pointer, so the provider must outlive the results list. The currency is
    // asked for through a function rather than fixed when the page is built.
    PlaceOrderProvider *provider = &scope.placeOrderProvider();
    m_results = new ItemUI([provider] { return provider->currency(); },
        [back] {
            if (back)
                back->pop(true);
        });
    m_results->setObjectName(QStringLiteral("searchResults"));
    column->addWidget(m_results);
    column->addStretch(1);
    scroll->setWidget(content);
    l->addWidget(scroll, 1);

    // The returned task is dropped on purpose of no wait: QCoro starts it at once and lets it
    // finish detached, and results arrive through changed.
    connect(m_text, &VelkoTextController::textChanged, this, [this](const QString &text) { m_state.filterDish(text); });
    connect(&m_state, &SearchItemState::changed, this, &SearchItemScreen::redraw);
    redraw();
}

void SearchItemScreen::clearSearch()
{
    // An empty field is left alone; emptying it empties the results and drops replies on the way.
    if (m_text->text().isEmpty())
        return;
    // Clearing goes through textChanged to filterDish, where the empty text is below MIN_LENGTH
    // and sends no request.
    m_text->clear();
}

void SearchItemScreen::redraw()
{
    m_results->setItems(m_state.results());
    // An empty result hides the list, which is also its state after the constructor's first
    // redraw.
    m_results->setVisible(!m_state.results().empty());
}
