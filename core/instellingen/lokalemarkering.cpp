/*
 * Sets or clears one mark by loading the INI file, changing one key and saving it again, with a
 * failed load or save reported through qWarning with the document's error text.
 */
#include "core/instellingen/lokalemarkering.h"

#include "platform/ini/inidocument.h"

#include <QDir>
#include <QFileInfo>

bool ZetLokaleMarkering(const QString &pad, const QString &sectie, const QString &sleutel,
                        bool aanwezig)
{
    IniDocument ini;
    if (!ini.loadFile(pad)) {
        qWarning("Kan %s niet lezen: %s", qPrintable(pad), qPrintable(ini.errorString()));
        return false;
    }
    // A key that is absent and asked to be removed needs no write, because the file already
    // matches.
    if (aanwezig)
        ini.writeString(sectie, sleutel, QStringLiteral("1"));
    else if (ini.hasKey(sectie, sleutel))
        ini.deleteKey(sectie, sleutel);
    else
        return true;
    QDir().mkpath(QFileInfo(pad).absolutePath());
    if (ini.saveFile(pad))
        return true;
    qWarning("Kan %s niet schrijven: %s", qPrintable(pad), qPrintable(ini.errorString()));
    return false;
}
