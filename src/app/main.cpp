#include "app/AppObjects.h"
#include "app/MyApp.h"
#include "core/AppPaths.h"
#include "platform/Notifier.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    AppPaths::applyIdentity();

    // The desktop notifier needs no shortcut or registration here; making it now keeps the
    // first notification from paying for the bus connection.
    Platform::notifier();

    // The toolkit's own look rather than the desktop's, the same on every system.
    if (QStyle *style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);

    AppObjects scope;
    MyApp root(scope);
    root.setUpWindow();
    // Shown once the event loop runs and the first layout is done.
    QMetaObject::invokeMethod(
        &root, [&root] { root.show(); }, Qt::QueuedConnection);
    return app.exec();
}
