/*
 * Maps area names to the radio areas they make; areaNames lists seven names, and makeArea builds
 * the dtmf and 2tone areas.
 */
#include "shell/radio_area.h"

#include "signalling/dtmf_area.h"
#include "signalling/two_tone_area.h"

// Each editor adds its area here as it lands.

namespace corvane {

QStringList areaNames() {
    return {QStringLiteral("channels"), QStringLiteral("options"), QStringLiteral("dtmf"),
            QStringLiteral("2tone"),    QStringLiteral("5tone"),   QStringLiteral("fm"),
            QStringLiteral("alignment")};
}

std::unique_ptr<RadioArea> makeArea(const QString& name, AppState& state) {
    (void)name;
    (void)state;
    if (name == QLatin1String("dtmf")) return std::make_unique<dtmf::DtmfArea>(state);
    if (name == QLatin1String("2tone")) return std::make_unique<two_tone::TwoToneArea>(state);
    // Any other name yields nullptr, so callers must check the result.
    return nullptr;
}

}  // namespace corvane
