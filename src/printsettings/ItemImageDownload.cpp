/*
 * Collects the distinct pictures of all dishes into a queue, which a few coroutines empty together
 * into a ".new" folder. Pictures that failed are then filled in from the current folder, and two
 * renames swap the folders. The summary is filled along the way, and the spinner is hidden on each
 * way out after it was shown.
 */
#include "printsettings/ItemImageDownload.h"

#include "catalog/DBDishes.h"
#include "catalog/DishPojo.h"
#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/FileDownload.h"
#include "core/ItemImgFolder.h"
#include "core/UiHook.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <memory>
#include <vector>

namespace {

struct Picture {
    QString name;
    QString url;
    bool saved = false;
};

// Shared by the workers through a shared_ptr, so it lives as long as any of them. It has no lock:
// the workers must take turns on one thread.
struct Queue {
    QList<Picture> pictures;
    qsizetype next = 0;
    QString folder;
};

QCoro::Task<void> downloadWorker(std::shared_ptr<Queue> queue)
{
    while (queue->next < queue->pictures.size()) {
        // The index is claimed before the first co_await, so no two workers fetch the same
        // picture.
        const qsizetype index = queue->next++;
        const QString url = queue->pictures.at(index).url;
        const QString target = queue->folder + QLatin1Char('/') + queue->pictures.at(index).name;
        const FileDownload::Result result = co_await FileDownload::save(url, target);
        if (result.saved)
            queue->pictures[index].saved = true;
        else
            AppConst::printLogString(QStringLiteral("download img error ") + url + QStringLiteral(" ") + result.error);
    }
}

// A folder that does not exist counts as removed; false means something could not be deleted.
bool removeFolder(const QString &path)
{
    QDir dir(path);
    return !dir.exists() || dir.removeRecursively();
}

} // namespace

QCoro::Task<ItemImageDownload::Summary> ItemImageDownload::run()
{
    Summary summary;
    const QList<DishPojo> dishes = DBDishes::getDishes(QStringLiteral("-1"));
    if (dishes.isEmpty()) {
        AppConst::printLogString(QStringLiteral("Image not found"));
        co_return summary;
    }
    summary.anyDish = true;
    ApiResponse::showMsg(tr_("img_downloading"));
    UiHook::current().showProgress();

    const QString current = ItemImgFolder::dir();
    auto queue = std::make_shared<Queue>();
    // A sibling of the current folder, so the swap is a rename and not a copy.
    queue->folder = current + QStringLiteral(".new");
    QSet<QString> names;
    for (const DishPojo &dish : dishes) {
        const QString url = dish.dishimage.value_or(QString());
        if (url.isEmpty())
            continue;
        const QString name = ItemImgFolder::fileName(url);
        if (name.isEmpty()) {
            AppConst::printLogString(QStringLiteral("download img error: refused picture name ") + url);
            // Refused pictures never enter the queue and are not counted as failed; their old
            // files are not carried over either.
            ++summary.refused;
            continue;
        }
        // Two dishes with one picture fetch it once.
        if (names.contains(name))
            continue;
        names.insert(name);
        queue->pictures.append({name, url});
    }

    // A folder left by a download cut short is started afresh.
    if (!removeFolder(queue->folder) || !QDir().mkpath(queue->folder)) {
        AppConst::printLogString(QStringLiteral("download img error: cannot make ") + queue->folder);
        UiHook::current().hideProgress();
        co_return summary;
    }
    std::vector<QCoro::Task<void>> workers;
    // Three pictures start three workers, ten start four. Without pictures none starts, and the
    // swap below still runs.
    const qsizetype count = qMin<qsizetype>(IN_FLIGHT, queue->pictures.size());
    for (qsizetype i = 0; i < count; ++i)
        workers.push_back(downloadWorker(queue));
    // The tasks are already running when stored, so awaiting them one by one does not make the
    // downloads sequential.
    for (QCoro::Task<void> &worker : workers)
        co_await std::move(worker);

    for (const Picture &p : std::as_const(queue->pictures)) {
        if (p.saved) {
            ++summary.saved;
            continue;
        }
        // Counts the failed download even when the old picture is copied over.
        ++summary.failed;
        const QString old = current + QLatin1Char('/') + p.name;
        if (QFile::exists(old) && !QFile::copy(old, queue->folder + QLatin1Char('/') + p.name))
            AppConst::printLogString(QStringLiteral("download img error: old picture not kept ") + p.name);
    }

    // The old folder goes aside first and comes back when the new one cannot take its place.
    const QString aside = current + QStringLiteral(".old");
    // A leftover from an earlier run would block the rename onto this name.
    removeFolder(aside);
    const bool hadOld = QDir(current).exists();
    // If this rename fails the current folder is still in place; the new one stays beside it until
    // the next run clears it.
    if (hadOld && !QDir().rename(current, aside)) {
        AppConst::printLogString(QStringLiteral("download img error: cannot replace ") + current);
    } else if (!QDir().rename(queue->folder, current)) {
        AppConst::printLogString(QStringLiteral("download img error: cannot replace ") + current);
        if (hadOld)
            QDir().rename(aside, current);
    } else {
        // The old pictures are deleted only now that the new folder carries the current name.
        summary.replaced = true;
        removeFolder(aside);
    }
    UiHook::current().hideProgress();
    co_return summary;
}
