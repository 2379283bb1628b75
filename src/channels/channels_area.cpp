/*
 * Backs the channel memory outside the editor window: one sheet shared with a transfer plan, both
 * bound to the application state. prepare sizes and clears the sheet before a load or read.
 * describe turns the sheet into place, name and value items that the command-line show and diff
 * print and compare. fillDemo lays a fixed demo table into a raw memory image, encoding each
 * channel and its name into two separate blocks of 16-byte records.
 */
#include "channels/channels_area.h"

#include "channels/channel_texts.h"
#include "core/app_state.h"

namespace corvane::channels {

// sheet_ is declared before transfer_ in the class, so it is built first and transfer_ is handed a
// finished sheet.
ChannelsArea::ChannelsArea(AppState& state)
    : state_(state), sheet_(state), transfer_(sheet_, state) {}

void ChannelsArea::prepare() {
    // The row count comes from the state's channel total first, so the reset that follows works
    // over that many rows.
    sheet_.setRows(state_.channTotal());
    sheet_.reset();
}

std::vector<AreaItem> ChannelsArea::describe(bool chn) {
    // The grid's own column titles.
    const QStringList titles = plainTitles(texts::kHeader.in(chn));
    const QString place = chn ? QStringLiteral("信道 %1") : QStringLiteral("channel %1");
    // In English the frequencies and the name read as users say them ("channel 5: RX ...").
    const auto itemName = [&](int c) {
        if (!chn && c == ColRxFreq) return QStringLiteral("RX");
        if (!chn && c == ColTxFreq) return QStringLiteral("TX");
        if (!chn && c == ColName) return QStringLiteral("name");
        return titles.value(c);
    };
    // The total is always the first item, even when every channel is empty; empty channels add no
    // items at all.
    std::vector<AreaItem> items;
    items.push_back({chn ? QStringLiteral("信道") : QStringLiteral("channels"),
                     chn ? QStringLiteral("信道总数") : QStringLiteral("total"),
                     QString::number(sheet_.rows())});
    for (int r = 1; r <= sheet_.rows(); ++r) {
        if (sheet_.isEmptyChannel(r)) continue;
        // One item for each column from RX frequency to name of every used channel; the number
        // column is left out.
        for (int c = ColRxFreq; c <= ColName; ++c) {
            const QString text = sheet_.text(r, c);
            // Channels are numbered from 0 while sheet rows count from 1, so sheet row 1 is
            // described as "channel 0".
            items.push_back({place.arg(r - 1), itemName(c),
                             itemValue(text)});
        }
    }
    return items;
}

std::vector<RowTexts> ChannelsArea::demoChannels() {
    // rx, tx, rx tone, tx tone, power, W/N, PTT-ID, opt. signal, unmute, busy lock,
    // compander, emphasis, scan add, scrambler, signalling code, name
    const char* const table[][16] = {
        {"446.00625", "446.00625", "OFF", "OFF", "HIGH", "N", "OFF", "OFF", "QT", "OFF", "OFF",
         "OFF", "ON", "OFF", "1", "PMR1"},
        {"446.01875", "446.01875", "67.0", "67.0", "HIGH", "N", "OFF", "OFF", "QT", "OFF", "OFF",
         "OFF", "ON", "OFF", "1", "PMR2"},
        {"446.03125", "446.03125", "D023N", "D023N", "LOW", "N", "BOT", "OFF", "QT", "ON", "OFF",
         "OFF", "ON", "OFF", "2", "PMR3"},
        {"446.04375", "446.04375", "88.5", "88.5", "LOW", "N", "OFF", "OFF", "QT", "OFF", "OFF",
         "OFF", "ON", "OFF", "1", "PMR4"},
        {"438.95000", "431.35000", "OFF", "88.5", "HIGH", "W", "OFF", "OFF", "QT", "ON", "OFF",
         "OFF", "ON", "OFF", "1", "RPT1"},
        {"439.05000", "431.45000", "D754I", "D754I", "HIGH", "W", "EOT", "DTMF", "AND", "ON", "OFF",
         "OFF", "ON", "OFF", "3", "RPT2"},
        {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""},
        {"433.50000", "433.50000", "OFF", "OFF", "HIGH", "W", "OFF", "OFF", "QT", "OFF", "ON", "ON",
         "ON", "OFF", "1", "CALL"},
        {"409.75000", "409.75000", "100.0", "100.0", "HIGH", "W", "BOTH", "DTMF", "OR", "OFF",
         "OFF", "OFF", "OFF", "3", "15", "SITE"},
        {"462.56250", "467.56250", "254.1", "254.1", "LOW", "N", "OFF", "OFF", "QT", "OFF", "ON",
         "OFF", "ON", "8", "1", "GMRS1"},
        {"400.12500", "", "OFF", "", "HIGH", "W", "OFF", "OFF", "QT", "OFF", "OFF", "OFF", "OFF",
         "OFF", "", "RXONLY"},
        {"470.00000", "470.00000", "D023I", "OFF", "HIGH", "N", "OFF", "OFF", "QT", "OFF", "OFF",
         "ON", "ON", "OFF", "1", "EDGE"},
    };
    std::vector<RowTexts> rows;
    int number = 0;
    for (const auto& line : table) {
        RowTexts row;
        // Each table line gets its index as channel number, the blank line included, so the line
        // after it is channel 7.
        row[ColNumber] = QString::number(number++);
        // The table's 16 texts fill grid columns 1..16; column 0 holds the number set above.
        for (int c = 0; c < 16; ++c) row[c + 1] = QLatin1String(line[c]);
        rows.push_back(row);
    }
    return rows;
}

void ChannelsArea::fillDemo(quint8* memory) const {
    const std::vector<RowTexts> rows = demoChannels();
    for (int ch = 0; ch < kMaxChannels; ++ch) {
        Record rec;
        Record name;
        rec.fill(0xFF);
        name.fill(0xFF);
        // A channel is encoded only when the demo has a line for it with an RX frequency; the
        // blank line and every channel past the table keep both records at all 0xFF. A line with
        // an empty TX, such as "RXONLY", is still encoded.
        if (ch < int(rows.size()) && !rows[size_t(ch)][ColRxFreq].isEmpty()) {
            rec = encodeRecord(rows[size_t(ch)]);
            name = nameRecord(rows[size_t(ch)][ColName]);
        }
        // Channel data goes to ch * 16 and the name to 0x1000 + ch * 16, 16 bytes each, so memory
        // must hold at least 0x1000 + kMaxChannels * 16 bytes.
        for (int i = 0; i < 16; ++i) {
            memory[ch * 16 + i] = rec[size_t(i)];
            memory[0x1000 + ch * 16 + i] = name[size_t(i)];
        }
    }
}

}  // namespace corvane::channels
