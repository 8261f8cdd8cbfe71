#include "core/database/zelkdatabase.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/venster/dialoogplaatsing.h"
#include "core/venster/signaalafhandeling.h"
#include "core/venster/splash.h"
#include "core/venster/voortgangdialoog.h"
#include "core/venster/zelkmain.h"
#include "platform/db/servertimeout.h"

#include <QApplication>
#include <QEventLoop>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const ServerGuardsStop guardsStop; // before the application closes the connections
    QApplication::setApplicationName(QStringLiteral("zelk"));
    // A Dutch program: Dutch separators on screen and Qt's own buttons and dialogs in Dutch
    // ("Ja"/"Nee"), whatever language the system account is set to.
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    QTranslator qtVertaling;
    if (qtVertaling.load(QLocale(QLocale::Dutch), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtVertaling);
    InitialiseerInstellingen();
    TDialoogPlaatsing::Installeer();
    // Stopped from outside (Ctrl+C, a shutdown, a closed terminal): the orderly way out.
    TSignaalAfhandeling signalen;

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
            QObject::connect(&signalen, &TSignaalAfhandeling::Beeindigen, &hoofdvenster,
                             &TForm1::BeeindigVanBuiten);
            hoofdvenster.FormCreate();
            TSignaalAfhandeling::Installeer(); // back from the database client
            splash->ZetVoortgang(50);
            dlgVoortgang();
            splash->ZetVoortgang(60);
            splash->ZetVoortgang(70);
            splash->ZetVoortgang(90);
            dmZelkDatabaseModule.DebugMonitor();
            splash->ZetVoortgang(100);

            // The splash stays one second, painted and answering, before it closes.
            QEventLoop wacht;
            QTimer::singleShot(1000, &wacht, &QEventLoop::quit);
            wacht.exec();
            splash.reset();
            if (!hoofdvenster.IsGesloten()) {
                hoofdvenster.show();
                resultaat = QApplication::exec();
            }
        }
        FinaliseerInstellingen();
    }
    return resultaat;
}
