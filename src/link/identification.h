#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace corvane {
class AppState;
}

namespace corvane::link {

/// Which identification reply a window waits for after the link request.
enum class IdentForm {
    Short,    ///< 8-byte reply (taken as 9 bytes, the first 0xAA found)
    Long,     ///< 50-byte reply with both bands and "TRVL"
    Factory,  ///< 54-byte reply with 0xAA alignment, channel total and code variant
    Any,      ///< whichever of the three the radio answers (a whole-radio backup learns it so)
};

/// What an accepted identification reply tells the program.
struct Identification {
    IdentForm form = IdentForm::Short;
    int aLow = 0;   ///< A band lower limit as reported, MHz
    int aHigh = 0;  ///< A band upper limit as reported, MHz
    int bLow = 0;
    int bHigh = 0;
    std::optional<int> channelTotal;  ///< factory reply only
    QString panel2, panel4, panel6;   ///< long and factory replies only
};

/// Number of bytes a window takes from the line for its identification reply.
int identTakeLength(IdentForm form);

/// How many of the waiting bytes to take and judge as the identification reply now; 0 while
/// the reply may still be arriving. A short reply is judged as soon as its eight bytes stand
/// whole at the front, else on nine bytes (one stray byte before it); a factory reply only
/// once the bytes from its 0xAA to its end have arrived.
int identTakeNow(IdentForm form, const QByteArray& waiting);

/// Parses the bytes taken for a reply of the given form; nullopt when the reply is not
/// accepted (the exchange then times out and is retried).
std::optional<Identification> parseIdentification(IdentForm form, const QByteArray& taken);

/// For a reply of any form, once the line has gone quiet: how many of the waiting bytes make
/// the reply (a factory reply with up to two bytes before it, a long reply, or all of them
/// when they are neither, to be refused).
int identTakeQuiet(const QByteArray& waiting);

/// Applies an accepted reply to the shared band and frequency limits (and the channel total
/// a factory reply carries).
void applyLimits(AppState& state, const Identification& id);

}  // namespace corvane::link
