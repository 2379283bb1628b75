// The number-format reader takes any bytes.
#include <cstddef>
#include <cstdint>

#include "core/number_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    corvane::number_file::Error e;
    if (auto numbers = corvane::number_file::parse(text, &e)) {
        for (int v : *numbers)
            if (v < 0 || v > 255) __builtin_trap();
        // What was read writes back and reads again the same.
        const QByteArray again = corvane::number_file::format({*numbers});
        auto back = corvane::number_file::parse(again, &e);
        if (!back || *back != *numbers) __builtin_trap();
    }
    return 0;
}
