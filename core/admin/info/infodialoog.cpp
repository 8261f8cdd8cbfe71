/*
 * Shows the splash dialog as a modal Info box with the version and the two database flags, and
 * blocks until it is closed.
 */
#include "core/admin/info/infodialoog.h"

#include "core/venster/splash.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/instellingen/zelkversie.h"

void ToonInfo()
{
    TdlgSplash info;
    info.ToonAlsInfo(GeefVersie(), IsMySQL, IsFirebird);
    info.exec();
}
