#pragma once
// The DTMF area's filler: bytes the editor makes afresh from the clock on every encode, so
// two writes or two saves of the same content differ there and nowhere else.

#include <QByteArray>
#include <QList>

#include "signalling/dtmf_model.h"

namespace corvane::test {

inline constexpr int kDtmfFillerBytes = 128;
inline constexpr int kDtmfFillerStart = dtmf::kLayout.base + dtmf::at::kFiller;
inline constexpr int kDtmfFillerEnd = kDtmfFillerStart + kDtmfFillerBytes;

/// A .dtmf file (one line per 16 bytes of the area) without the filler's lines.
inline QByteArray withoutDtmfFiller(const QByteArray& file) {
    QList<QByteArray> lines = file.split('\n');
    const qsizetype first = dtmf::at::kFiller / 16;
    if (lines.size() >= first + kDtmfFillerBytes / 16) lines.remove(first, kDtmfFillerBytes / 16);
    return lines.join('\n');
}

}  // namespace corvane::test
