#pragma once

#include "signalling/five_tone_standards.h"

namespace corvane::test {

/// A radio's 5-tone area as a radio might hold it: every byte a field shows holds a value the
/// field can show, every other byte of 0x2400..0x28FF something arbitrary, and the frequency
/// tables something that is not the built-in table.
inline MemoryImage fiveToneRadioImage() {
    using namespace five_tone;
    MemoryImage a = makeAreaImage();
    const auto put = [&a](int address, int value) {
        a.set(areaRow(quint16(address)), (address - kAreaBase) % kRowBytes, value);
    };
    for (int r = 0; r < kAreaRows; ++r)
        for (int b = 0; b < kRowBytes; ++b) a.set(r, b, (r * 7 + b * 13 + 5) % 256);
    for (int n = 0; n < 15; ++n) {
        put(0x2400 + 16 * n, 3 + n);
        put(0x2401 + 16 * n, n % 16);
        put(0x2402 + 16 * n, 15 - n);
        for (int rec : {0x2500, 0x2700})
            for (int i = 0; i < 15; ++i) put(rec + 16 * n + i, (n + i) % 16);
        put(0x250F + 16 * n, n);
        put(0x270F + 16 * n, 14 - n);
        for (int rec : {0x2600, 0x2800})
            for (int i = 0; i < 5; ++i) put(rec + 16 * n + i, (n * 3 + i) % 16);
        for (int i = 5; i < 8; ++i) put(0x2800 + 16 * n + i, (n + i) % 9);
    }
    for (int k = 0; k < 4; ++k) put(0x26F0 + k, 10 * k + 7);
    put(0x28F0, 79);
    put(0x28F1, 1);
    put(0x28F2, 2);
    put(0x28F3, 20);
    return a;
}

}  // namespace corvane::test
