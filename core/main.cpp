#include "core/splash.h"
#include "core/zelkinstellingen.h"
#include "core/zelkmain.h"

#include <QApplication>
#include <QThread>

#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelk"));
    InitialiseerInstellingen();

    int resultaat = 0;
    {
        auto splash = std::make_unique<TdlgSplash>();
        splash->ToonBijStart();
        splash->ZetVoortgang(20);
        QApplication::setApplicationDisplayName(QStringLiteral("Zelk"));
        splash->ZetVoortgang(30);

        TForm1 hoofdvenster;
        hoofdvenster.FormCreate();
        splash->ZetVoortgang(50);
        splash->ZetVoortgang(60);
        splash->ZetVoortgang(70);
        splash->ZetVoortgang(90);
        splash->ZetVoortgang(100);

        QThread::msleep(1000);
        splash.reset();
        hoofdvenster.showMaximized();
        resultaat = QApplication::exec();
    }
    FinaliseerInstellingen();
    return resultaat;
}
