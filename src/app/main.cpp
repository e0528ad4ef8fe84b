#include "core/AppPaths.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    AppPaths::applyIdentity();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tavikorn"));
    auto *label = new QLabel(QStringLiteral("Tavikorn"), &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(1280, 800);
    if (QScreen *screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
