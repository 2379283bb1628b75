/*
 * Maps each area name to its RadioArea type, and loads or checks an area's file without a radio.
 * loadAreaFile opens the shared frequency limits, makes the area, prepares it and hands it the
 * bytes, reporting failure through number_file::Error. checkAreaFile runs the same load on a
 * throwaway AppState and keeps only the error.
 */
#include "app/area_registry.h"

#include "alignment/alignment_area.h"
#include "core/app_state.h"
#include "channels/channels_area.h"
#include "fm/fm_area.h"
#include "options/options_area.h"
#include "signalling/dtmf_area.h"
#include "signalling/five_tone_area.h"
#include "signalling/two_tone_area.h"

// Every editor's area, by the name the command-line tool gives it.

namespace corvane {

// These seven names are exactly the ones makeArea accepts, though makeArea tests them in a
// different order.
QStringList areaNames() {
    return {QStringLiteral("channels"), QStringLiteral("options"), QStringLiteral("dtmf"),
            QStringLiteral("2tone"),    QStringLiteral("5tone"),   QStringLiteral("fm"),
            QStringLiteral("alignment")};
}

std::unique_ptr<RadioArea> makeArea(const QString& name, AppState& state) {
    if (name == QLatin1String("channels")) return std::make_unique<channels::ChannelsArea>(state);
    if (name == QLatin1String("options")) return std::make_unique<options::OptionsArea>(state);
    if (name == QLatin1String("fm")) return std::make_unique<fm::FmArea>(state);
    if (name == QLatin1String("alignment")) return std::make_unique<alignment::AlignmentArea>(state);
    if (name == QLatin1String("5tone")) return std::make_unique<five_tone::FiveToneArea>(state);
    if (name == QLatin1String("dtmf")) return std::make_unique<dtmf::DtmfArea>(state);
    if (name == QLatin1String("2tone")) return std::make_unique<two_tone::TwoToneArea>(state);
    // Any other name, including an empty one, gives nullptr, which loadAreaFile turns into the
    // unknown-area error.
    return nullptr;
}

void openLimits(AppState& state) {
    // Limits from 0 to 1000, so no frequency in a file is refused for lying outside a particular
    // radio's band.
    state.setFreqLimits(0, 1000);
}

std::unique_ptr<RadioArea> loadAreaFile(const QString& name, const QByteArray& content, AppState& state,
                                        number_file::Error* error) {
    // Limits are opened before the area is made, so prepare and loadBytes both see them.
    openLimits(state);
    auto area = makeArea(name, state);
    if (!area) {
        // The reason goes out in both languages, Chinese first; callers may pass a null error
        // pointer.
        if (error) *error = {QStringLiteral("未知区域 %1").arg(name), QStringLiteral("unknown area %1").arg(name)};
        return nullptr;
    }
    // prepare must run before the content is loaded.
    area->prepare();
    if (!area->loadBytes(content, error)) return nullptr;
    return area;
}

std::optional<number_file::Error> checkAreaFile(const QString& areaName, const QByteArray& content) {
    // The scratch state and the loaded area are thrown away; only the reason survives.
    AppState scratch;
    number_file::Error e;
    if (!loadAreaFile(areaName, content, scratch, &e)) return e;
    return std::nullopt;
}

}  // namespace corvane
