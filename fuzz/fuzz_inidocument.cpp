// INI files and the connection file: any bytes read as a file, every key read back as the
// connection file's and the local settings' readers do, and the text written again.

#include "core/instellingen/zelkcodering.h"
#include "platform/ini/inidocument.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const IniDocument ini =
        IniDocument::fromBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    for (const QString &section : ini.sectionNames())
        for (const QString &key : ini.keyNames(section)) {
            const QString value = ini.readString(section, key);
            ini.readInteger(section, key, 0);
            ini.readBool(section, key, false);
            ini.readFloat(section, key, 0);
            DecodeerTekst(value);
            BerekenCRC(value);
        }
    IniDocument copy = IniDocument::fromText(ini.toText());
    copy.writeString(QStringLiteral("MySQL"), QStringLiteral("Login"),
                     CodeerTekst(copy.readString(QStringLiteral("MySQL"), QStringLiteral("Host"))));
    copy.toText();
    return 0;
}
