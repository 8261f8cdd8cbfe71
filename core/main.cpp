#include "core/splash.h"
#include "core/voortgangdialoog.h"
#include "core/zelkdatabase.h"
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
        // The module outlives the main window: its destruction closes the connection last.
        TdmZelkDatabase dmZelkDatabaseModule;
        {
            auto splash = std::make_unique<TdlgSplash>();
            splash->ToonBijStart();
            splash->ZetVoortgang(20);
            splash->ZetVoortgang(30);

            TForm1 hoofdvenster;
            QApplication::setQuitOnLastWindowClosed(false);
            QObject::connect(&hoofdvenster, &TForm1::Gesloten, &app, &QCoreApplication::quit,
                             Qt::QueuedConnection);
            hoofdvenster.FormCreate();
            splash->ZetVoortgang(50);
            dlgVoortgang();
            splash->ZetVoortgang(60);
            splash->ZetVoortgang(70);
            splash->ZetVoortgang(90);
            dmZelkDatabaseModule.DebugMonitor();
            splash->ZetVoortgang(100);

            QThread::msleep(1000);
            splash.reset();
            hoofdvenster.show();
            resultaat = QApplication::exec();
        }
        FinaliseerInstellingen();
    }
    return resultaat;
}
