// Every editor's file loader takes any bytes: the first byte picks the area. A file it takes
// must save and load again to the same file.
#include <QCoreApplication>
#include <cstddef>
#include <cstdint>

#include "dtmf_filler.h"
#include "core/app_state.h"
#include "app/area_registry.h"

namespace {

/// The file without what follows the clock (the DTMF filler lines).
QByteArray steady(const corvane::RadioArea& area, const QByteArray& file) {
    return area.name() == QLatin1String("dtmf") ? corvane::test::withoutDtmfFiller(file) : file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const QStringList names = corvane::areaNames();
    corvane::AppState state;
    auto area = corvane::makeArea(names[data[0] % names.size()], state);
    if (!area) return 0;
    area->prepare();
    const QByteArray before = steady(*area, area->saveBytes());
    const QByteArray file(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    corvane::number_file::Error e;
    if (!area->loadBytes(file, &e)) {
        // A refused file changes nothing.
        if (steady(*area, area->saveBytes()) != before) __builtin_trap();
        return 0;
    }
    const QByteArray saved = area->saveBytes();
    auto again = corvane::makeArea(area->name(), state);
    again->prepare();
    if (!again->loadBytes(saved, &e) || steady(*again, again->saveBytes()) != steady(*area, saved))
        __builtin_trap();
    return 0;
}
