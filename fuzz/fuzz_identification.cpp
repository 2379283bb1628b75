// The three identification reply handlers take any bytes.
#include <cstddef>
#include <cstdint>

#include "link/identification.h"
#include "core/app_state.h"

// Each form is tried on its own leading slice of the same input, and only a reply that parses goes
// on to the limit checks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvane::link;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (IdentForm form : {IdentForm::Short, IdentForm::Long, IdentForm::Factory}) {
        const auto id = parseIdentification(form, bytes.left(identTakeLength(form)));
        if (!id) continue;
        corvane::AppState state;
        // A fresh state for each form keeps one form's limits out of the next form's checks.
        applyLimits(state, *id);
        // Any accepted reply must give between 1 and 128 channels and band bounds within 0 to
        // 1000.
        if (state.channTotal() < 1 || state.channTotal() > 128) __builtin_trap();
        if (state.BandA_low() < 0 || state.BandA_low() > 999 || state.BandB_high() > 1000) __builtin_trap();
    }
    return 0;
}
