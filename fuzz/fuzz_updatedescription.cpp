// The update description: signed, and still read by code that must hold on any bytes: parsed,
// every file name checked, the description written and parsed again.

#include "platform/update/updatedescription.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    const std::optional<UpdateDescription> description = parseUpdateDescription(text, error);
    if (!description)
        return 0;
    for (const UpdateFile &file : description->files)
        if (!isSafeUpdateFileName(file.name))
            __builtin_trap(); // the parser let an unsafe name through
    compareVersions(description->version, QStringLiteral("1.0.0.0"));
    if (!parseUpdateDescription(writeUpdateDescription(*description), error))
        __builtin_trap(); // what was written can't be read back
    return 0;
}
