#pragma once

// How a counter settlement ended; the payment dialog's state acts on it, the dispatch gives it.
enum class SettlementOutcome {
    StayOpen, // nothing stored or printed; the dialog keeps its state
    CloseWithoutResult, // a refused food-court order in quick mode
    Added, // the order is stored or on the service
};
