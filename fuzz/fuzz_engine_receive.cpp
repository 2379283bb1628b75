// The engine's receive path fed an arbitrary byte stream, in read and in write mode, with
// time passing between chunks: whatever the line says, no crash and no stuck transfer.
#include <cstddef>
#include <cstdint>

#include "fake_serial_link.h"
#include "link/transfer_engine.h"
#include "core/app_state.h"
#include "simple_plan.h"
#include "virtual_time.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvane;
    if (size < 2) return 0;
    AppState state;
    test::FakeSerialLink link;
    test::VirtualClock clock;
    const link::TransferProfile profiles[] = {link::TransferProfile::channels(),
                                              link::TransferProfile::twoTone(),
                                              link::TransferProfile::alignment()};
    link::TransferEngine engine(state, link, clock, profiles[data[0] % 3]);
    test::SimplePlan plan(0x0100, 3, 3);
    const bool write = data[1] & 1;
    engine.start(write ? link::Direction::Write : link::Direction::Read, plan, QStringLiteral("/dev/fuzz"));
    size_t i = 2;
    while (i < size) {
        // A chunk: its length, the time before it, then its bytes.
        const size_t len = data[i] % 80;
        const int wait = (i + 1 < size ? data[i + 1] : 0) * 4;
        i += 2;
        clock.advance(wait);
        const size_t n = std::min(len, size > i ? size - i : 0);
        link.inject(QByteArray(reinterpret_cast<const char*>(data + i), qsizetype(n)));
        i += n;
    }
    clock.advance(60000);
    if (engine.busy()) __builtin_trap();  // every exchange ends: done or failed
    return 0;
}
