#include "core/admin/infodialoog.h"

#include "core/opstart.h"
#include "core/splash.h"
#include "core/zelkinstellingen.h"

void ToonInfo()
{
    TdlgSplash info;
    info.ToonAlsInfo(GeefVersie(), IsMySQL, IsFirebird);
    info.exec();
}
