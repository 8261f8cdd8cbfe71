/*
 * The same modal Info box, built from the core-level splash, settings and version headers.
 */
#include "core/admin/infodialoog.h"

#include "core/splash.h"
#include "core/zelkinstellingen.h"
#include "core/zelkversie.h"

void ToonInfo()
{
    TdlgSplash info;
    info.ToonAlsInfo(GeefVersie(), IsMySQL, IsFirebird);
    info.exec();
}
