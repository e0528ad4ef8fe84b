#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// Fills the dish-picture folder from the catalogue's picture addresses. The new pictures go into a
// folder of their own; a dish whose download fails keeps its old picture, and the new folder takes
// the old one's place only once every dish is done, so a download without network loses nothing.
class ItemImageDownload
{
public:
    // Downloads at once; each file is written as it arrives.
    static constexpr int IN_FLIGHT = 4;

    struct Summary {
        bool anyDish = false;
        int saved = 0;
        int failed = 0;  // old picture kept when there was one
        int refused = 0; // a name that could leave the folder
        bool replaced = false; // the new folder is in place
    };

    // Every dish of the catalogue; none: logged, nothing shown. Else the downloading message and
    // the busy spinner, which hides once whatever happened.
    static QCoro::Task<Summary> run();
};
