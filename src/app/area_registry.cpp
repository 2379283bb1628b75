#include "app/area_registry.h"

#include "alignment/alignment_area.h"
#include "channels/channels_area.h"
#include "fm/fm_area.h"
#include "options/options_area.h"
#include "signalling/dtmf_area.h"
#include "signalling/five_tone_area.h"
#include "signalling/two_tone_area.h"

// Every editor's area, by the name the command-line tool gives it.

namespace corvane {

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
    return nullptr;
}

}  // namespace corvane
