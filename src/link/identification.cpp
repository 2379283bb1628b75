/*
 * Decodes the radio's identification reply, which comes in a Short, Long or Factory form, or as
 * Any when the form is not known ahead. identTakeNow decides, as bytes arrive, whether a whole
 * reply is waiting. identTakeQuiet decides the same once the line has gone quiet.
 * parseIdentification turns the taken bytes into an Identification, and applyLimits passes its
 * band limits and channel total into AppState. Each band limit is sent as three bytes holding the
 * decimal digits 0 to 9.
 */
#include "link/identification.h"

#include "core/app_state.h"
#include "core/code_tables.h"

namespace corvane::link {

namespace {

// An index past either end gives -1, so the parsers fail instead of reading outside the bytes.
int byteAt(const QByteArray& b, int i) { return i >= 0 && i < b.size() ? quint8(b.at(i)) : -1; }

/// Three decimal digit bytes, hundreds first; -1 when any is not a digit.
int threeDigits(const QByteArray& b, int first) {
    int v = 0;
    for (int i = 0; i < 3; ++i) {
        const int d = byteAt(b, first + i);
        if (d < 0 || d > 9) return -1;
        // Example: bytes 1, 3, 6 give 136.
        v = v * 10 + d;
    }
    return v;
}

/// Bytes shown as plain characters; control bytes show nothing.
QString chars(const QByteArray& b, int first, int last) {
    QString s;
    for (int i = first; i <= last; ++i) {
        const int c = byteAt(b, i);
        // Bytes below 0x20 are dropped. Every other byte becomes the character with that code.
        if (c >= 0x20) s += QChar(c);
    }
    return s;
}

QString numbers(const QByteArray& b, int first, int last) {
    QString s;
    // Each byte is written as a decimal number with no separator, so bytes 1, 12 give "112". An
    // index outside the bytes adds "-1".
    for (int i = first; i <= last; ++i) s += QString::number(byteAt(b, i));
    return s;
}

bool readBands(const QByteArray& r, Identification& id) {
    // The limits sit at offsets 1, 4, 7 and 10: A lower, A upper, B lower, B upper.
    id.aLow = threeDigits(r, 1);
    id.aHigh = threeDigits(r, 4);
    id.bLow = threeDigits(r, 7);
    id.bHigh = threeDigits(r, 10);
    return id.aLow >= 0 && id.aHigh >= 0 && id.bLow >= 0 && id.bHigh >= 0;
}

// A reply shorter than 17 bytes yields fewer than 4 bytes here, so it never matches.
bool hasIdentCode(const QByteArray& r) { return r.mid(13, 4) == QByteArray(Ident_code, 4); }

std::optional<Identification> parseShort(const QByteArray& taken) {
    // The short reply may start anywhere in the taken bytes, at its first 0xAA. Its closing 0xBB
    // must sit 7 bytes after that.
    const int k = taken.indexOf(char(0xAA));
    if (k < 0) return std::nullopt;
    const QByteArray r = taken.mid(k);
    if (byteAt(r, 7) != 0xBB) return std::nullopt;
    Identification id;
    id.form = IdentForm::Short;
    // The short form carries a single range, and it is used for both bands.
    id.aLow = id.bLow = threeDigits(r, 1);
    id.aHigh = id.bHigh = threeDigits(r, 4);
    if (id.aLow < 0 || id.aHigh < 0) return std::nullopt;
    return id;
}

std::optional<Identification> parseLong(const QByteArray& r) {
    // The long form is not searched for: it must start at byte 0, have at least 50 bytes, and have
    // 0x55 at index 49.
    if (r.size() < 50 || !hasIdentCode(r) || byteAt(r, 49) != 0x55) return std::nullopt;
    Identification id;
    id.form = IdentForm::Long;
    if (!readBands(r, id)) return std::nullopt;
    id.panel2 = chars(r, 17, 22);
    id.panel4 = chars(r, 33, 38) + QStringLiteral("--") + chars(r, 39, 44) +
                QStringLiteral("--") + chars(r, 45, 48);
    id.panel6 = chars(r, 23, 24) + QLatin1Char('.') + chars(r, 25, 26) + QLatin1Char('.') +
                chars(r, 27, 27) + QLatin1Char('.') + chars(r, 28, 28);
    return id;
}

std::optional<Identification> parseFactory(const QByteArray& taken) {
    int k = taken.left(11).indexOf(char(0xAA));
    // When there is no 0xAA within the first 11 bytes, the reply is taken to start at offset 11.
    if (k < 0) k = 11;
    const QByteArray r = taken.mid(k);
    if (r.size() < 52 || !hasIdentCode(r) || byteAt(r, 51) != 0x55) return std::nullopt;
    Identification id;
    id.form = IdentForm::Factory;
    if (!readBands(r, id)) return std::nullopt;
    const int total = byteAt(r, 29);
    // A total the channel editor cannot show is not taken over.
    if (total >= 1 && total <= 128) id.channelTotal = total;
    // The byte at index 30 chooses how Code_to_text turns each of the panel2 bytes into text.
    const int variant = byteAt(r, 30);
    for (int i = 17; i <= 22; ++i) id.panel2 += Code_to_text(byteAt(r, i), variant);
    id.panel6 = chars(r, 23, 24) + QLatin1Char('.') + chars(r, 25, 26) + QLatin1Char('.') +
                chars(r, 27, 27) + QLatin1Char('.') + chars(r, 28, 28);
    id.panel4 = numbers(r, 33, 38) + QStringLiteral("--") + numbers(r, 39, 44) +
                QStringLiteral("--") + numbers(r, 45, 48);
    return id;
}

}  // namespace

int identTakeLength(IdentForm form) {
    switch (form) {
        // The Short take length allows one stray byte in front of the 8-byte reply.
        case IdentForm::Short: return 9;
        case IdentForm::Long: return 50;
        case IdentForm::Factory: return 54;
        case IdentForm::Any: return 9;
    }
    return 9;
}

int identTakeNow(IdentForm form, const QByteArray& waiting) {
    const int need = identTakeLength(form);
    switch (form) {
        case IdentForm::Short:
            // The reply counts as whole with 0xAA at index 0 and 0xBB at index 7.
            if (waiting.size() >= 8 && byteAt(waiting, 0) == 0xAA && byteAt(waiting, 7) == 0xBB)
                return 8;
            break;
        case IdentForm::Long: break;
        case IdentForm::Any:
            // A short reply is whole at once; the longer forms wait for the line to go quiet.
            if (waiting.size() >= 8 && byteAt(waiting, 0) == 0xAA && byteAt(waiting, 7) == 0xBB)
                return 8;
            // Any also accepts one stray byte in front of a short reply.
            if (waiting.size() >= 9 && byteAt(waiting, 1) == 0xAA && byteAt(waiting, 8) == 0xBB)
                return 9;
            return 0;
        case IdentForm::Factory: {
            if (waiting.size() < need) return 0;
            // Up to two stray bytes before the reply leave it whole within the bytes taken
            // plus those still on the line: wait for them, or the read request would find
            // the reply's tail in front of its answer.
            const int k = int(waiting.left(3).indexOf(char(0xAA)));
            // Example: with two stray bytes before 0xAA, k is 2 and need is 54, so 56 bytes are
            // taken, and only once 56 are waiting.
            if (k > 0) return waiting.size() >= need + k ? need + k : 0;
            break;
        }
    }
    // A Long reply, and a Factory reply with 0xAA at index 0 or not in the first three bytes, is
    // taken once its full length is waiting.
    return waiting.size() >= need ? need : 0;
}

std::optional<Identification> parseIdentification(IdentForm form, const QByteArray& taken) {
    switch (form) {
        case IdentForm::Short: return parseShort(taken);
        case IdentForm::Long: return parseLong(taken);
        case IdentForm::Factory: return parseFactory(taken);
        case IdentForm::Any:
            // With Any, the size decides the form: 9 bytes or fewer is Short, 54 or more is
            // Factory, and anything in between is Long.
            if (taken.size() <= 9) return parseShort(taken);
            if (taken.size() >= 54) return parseFactory(taken);
            return parseLong(taken);
    }
    return std::nullopt;
}

int identTakeQuiet(const QByteArray& waiting) {
    const int k = int(waiting.left(3).indexOf(char(0xAA)));
    // The Factory form is tried first, with up to two stray bytes in front; the Long form is tried
    // next; otherwise every waiting byte is taken.
    if (k >= 0 && waiting.size() >= 54 + k && parseFactory(waiting.mid(0, 54 + k))) return 54 + k;
    if (waiting.size() >= 50 && parseLong(waiting.left(50))) return 50;
    return int(waiting.size());
}

void applyLimits(AppState& state, const Identification& id) {
    // Both upper limits are passed one higher, so an A upper limit of 174 reaches setBands as 175.
    state.setBands(id.aLow, id.aHigh + 1, id.bLow, id.bHigh + 1);
    state.setFreqLimits(id.aLow, id.aHigh + 1);
    // The channel total is only present from a Factory reply whose total is between 1 and 128.
    if (id.channelTotal) state.setChannTotal(*id.channelTotal);
}

}  // namespace corvane::link
