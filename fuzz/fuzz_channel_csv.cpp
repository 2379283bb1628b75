// The channel CSV import takes any bytes. A file it takes exports and imports again to the
// same channels; a file it refuses changes nothing.
#include <cstddef>
#include <cstdint>

#include "channels/channel_csv.h"
#include "channels/channel_sheet.h"
#include "core/app_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvane;
    AppState state;
    channels::ChannelSheet sheet(state);
    const QByteArray before = sheet.fileBytes();
    const QByteArray csv(reinterpret_cast<const char*>(data), qsizetype(size));
    number_file::Error e;
    if (!channels::importCsv(sheet, csv, std::nullopt, &e)) {
        if (sheet.fileBytes() != before) __builtin_trap();
        return 0;
    }
    const QByteArray taken = sheet.fileBytes();
    AppState other;
    channels::ChannelSheet again(other);
    const auto result = channels::importCsv(again, channels::exportCsv(sheet), std::nullopt, &e);
    if (!result || !result->skipped.isEmpty() || again.fileBytes() != taken) __builtin_trap();
    return 0;
}
