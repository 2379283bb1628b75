// Spreadsheet editing of the channel list: copy, paste, fill, clear, insert, delete, move and
// sort, each checked by what the rows hold afterwards, and undone by the sheet's snapshot.
#include <gtest/gtest.h>

#include <functional>

#include "channels/channel_edits.h"
#include "channels/channel_texts.h"
#include "core/app_state.h"

using namespace corvane;
using namespace corvane::channels;

namespace {

/// Rows 1..6 hold channels named A..F on 440.1 .. 440.6 MHz (F on 440.05), the rest empty.
struct Rows {
    // A fresh sheet has 128 rows; cutting it to 10 makes names() exactly ten characters,
    // "ABCDEF----".
    Rows() {
        sheet.setRows(10);
        // F is given the lowest frequency, so a sort by frequency moves it to the front: "FABCDE".
        const char* freqs[] = {"440.1", "440.2", "440.3", "440.4", "440.5", "440.05"};
        for (int r = 1; r <= 6; ++r) {
            // The receive frequency goes in first, because a name typed into an empty row is
            // dropped.
            sheet.enterReceive(r, QLatin1String(freqs[r - 1]), false);
            sheet.enterName(r, QString(QChar('A' + r - 1)));
        }
    }
    /// The names of rows 1..10, "-" for an empty row, "_" for a channel without a name.
    QString names() const {
        QString s;
        for (int r = 1; r <= sheet.rows(); ++r) {
            const QString name = sheet.text(r, ColName);
            // The empty test comes first, so an empty row shows "-" even though its name is also
            // empty.
            s += sheet.isEmptyChannel(r) ? QStringLiteral("-") : name.isEmpty() ? QStringLiteral("_") : name;
        }
        return s;
    }
    AppState state;  // limits 400..471
    // Declared after state, so state is already constructed when the sheet is built from it.
    ChannelSheet sheet{state};
};

}  // namespace

TEST(Edits, EveryOperationAndItsUndo) {
    const struct {
        const char* name;
        std::function<void(ChannelSheet&)> op;
        const char* after;
    } cases[] = {
        {"insert at row 2", [](ChannelSheet& s) { insertChannel(s, 2); }, "A-BCDEF---"},
        {"delete rows 2 and 4", [](ChannelSheet& s) { deleteChannels(s, {2, 4}); }, "ACEF------"},
        {"clear rows 2 and 4", [](ChannelSheet& s) { clearChannels(s, {4, 2}); }, "A-C-EF----"},
        {"move rows 2-3 up", [](ChannelSheet& s) { EXPECT_TRUE(moveChannels(s, {2, 3}, -1)); },
         "BCADEF----"},
        {"move rows 2 and 4 down", [](ChannelSheet& s) { EXPECT_TRUE(moveChannels(s, {2, 4}, 1)); },
         "ACBEDF----"},
        {"move row 1 up: nothing", [](ChannelSheet& s) { EXPECT_FALSE(moveChannels(s, {1, 2}, -1)); },
         "ABCDEF----"},
        {"sort all by frequency", [](ChannelSheet& s) { sortChannels(s, {}, SortKey::RxFrequency); },
         "FABCDE----"},
        {"sort rows 4..8 by name, empties last",
         [](ChannelSheet& s) {
             // Emptying row 5 gives rows 4..8 the names D, -, F, -, -; sorting by name puts D and
             // F first and the empties after them.
             s.setChannel(5, std::optional<Channel>());
             sortChannels(s, {4, 5, 6, 7, 8}, SortKey::Name);
         },
         "ABCDF-----"},
        {"sort by name, unnamed after named",
         [](ChannelSheet& s) {
             // Row 2 keeps its channel but loses its name, so it sorts after every named row.
             s.enterName(2, QString());
             sortChannels(s, {}, SortKey::Name);
         },
         "ACDEF_----"},
        {"paste two rows over rows 8-9",
         [](ChannelSheet& s) {
             // Rows 1-2 are copied from ColRxFreq to ColName and pasted on the empty rows 8-9,
             // which become channels A and B.
             EXPECT_TRUE(pasteCells(s, 8, ColRxFreq, copyCells(s, {1, ColRxFreq, 2, ColName})).refused.empty());
         },
         "ABCDEF-AB-"},
        {"fill names", [](ChannelSheet& s) { EXPECT_TRUE(fillColumn(s, ColName, {1, 3}, "zz").empty()); },
         "ZZBZZDEF----"},
    };
    // Delete pulls later rows up and empties the tail, while clear leaves gaps. A move by one
    // swaps each selected row with its neighbour, and moving rows 1-2 up changes nothing because
    // row 1 has no row above. Fill writes the name upper-cased into rows 1 and 3, so the string
    // grows to twelve characters.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rows rig;
        const ChannelSheet::Snapshot before = rig.sheet.snapshot();
        c.op(rig.sheet);
        EXPECT_EQ(rig.names(), QString::fromUtf8(c.after));
        const ChannelSheet::Snapshot after = rig.sheet.snapshot();
        // Restoring the earlier snapshot must bring back all ten rows, emptied and shifted ones
        // included.
        rig.sheet.restore(before);  // undo
        EXPECT_EQ(rig.names(), "ABCDEF----");
        rig.sheet.restore(after);  // redo
        EXPECT_EQ(rig.names(), QString::fromUtf8(c.after));
    }
}

TEST(Edits, CopyIsTabSeparatedInTheGridsWords) {
    Rows rig;
    ChannelSheet& sheet = rig.sheet;
    sheet.enterChoice(2, ColPower, "LOW");
    EXPECT_EQ(copyCells(sheet, {1, ColRxFreq, 2, ColPower}),
              "440.10000\t440.10000\tOFF\tOFF\tHIGH\n440.20000\t440.20000\tOFF\tOFF\tLOW\n");
    // An empty row still gives one tab between its two empty cells, then a newline.
    EXPECT_EQ(copyCells(sheet, {7, ColRxFreq, 7, ColTxFreq}), "\t\n");
}

// Pasted cells pass the rules typed ones do; a refused cell changes nothing, and says why.
TEST(Edits, PastedCellsPassTheEntryRules) {
    Rows rig;
    ChannelSheet& sheet = rig.sheet;
    const QString text =
        "446.00625\t446.00625\t88.5\tD023N\tlow\tN\tBOT\tDTMF\tAND\tON\tON\tON\tOFF\t12\t3\tpmr1\n"  // row 8
        "480\t\tFOO\t\t\t\t\t\t\t\t\t\t\t\t\tA-B\n"                                                // row 9
        "\t446\n"                                                                                  // row 10
        "446\n447\n";                                                                              // cut
    // The text has five lines but the sheet ends at row 10, so the last two are cut. Empty cells
    // are not refusals, so row 9's three filled cells and row 10's one make the four refusals.
    const PasteOutcome out = pasteCells(sheet, 8, ColRxFreq, text);
    // Pasted text goes through the typed-entry rules, so "pmr1" and "low" come out upper-case.
    EXPECT_EQ(sheet.text(8, ColName), "PMR1");
    EXPECT_EQ(sheet.text(8, ColPower), "LOW");
    EXPECT_EQ(sheet.text(8, ColScrambler), "12");
    EXPECT_EQ(sheet.text(8, ColTxTone), "D023N");
    EXPECT_TRUE(sheet.isEmptyChannel(9));
    EXPECT_TRUE(sheet.isEmptyChannel(10));
    EXPECT_EQ(out.rowsCut, 2);
    const auto reason = [&](int r, int c) -> QString {
        for (const CellRefusal& x : out.refused)
            if (x.row == r && x.column == c) return x.why.in(false);
        return {};
    };
    // 480 is above the 471 limit, and once the receive frequency is refused, row 9 has no channel.
    EXPECT_EQ(reason(9, ColRxFreq), texts::kRxRange.eng);
    EXPECT_EQ(reason(9, ColRxTone), texts::kRxFirst.eng);  // no channel to take it
    EXPECT_EQ(reason(9, ColName), texts::kRxFirst.eng);
    EXPECT_EQ(reason(10, ColTxFreq), texts::kRxFirst.eng);
    EXPECT_EQ(out.refused.size(), 4u);

    // Over channels: what the rules refuse leaves the cell as it was.
    const PasteOutcome over = pasteCells(sheet, 1, ColTxFreq, "500\tFOO\tD023N\n\t\t\t\t\t\t\t\t\t\t\t\t\t\tabcdefgh\n");
    EXPECT_EQ(sheet.text(1, ColTxFreq), "440.10000");
    EXPECT_EQ(sheet.text(1, ColRxTone), "OFF");
    EXPECT_EQ(sheet.text(1, ColTxTone), "D023N");
    EXPECT_EQ(sheet.text(2, ColName), "B");
    // Refusals are listed in the order their cells appear in the pasted text.
    ASSERT_EQ(over.refused.size(), 3u);
    EXPECT_EQ(over.refused[0].why.in(false), QLatin1String(texts::kTxRange.eng));
    EXPECT_EQ(over.refused[1].why.in(false), QLatin1String(texts::kNotInList.eng));
    // Typed entry cuts a long name to six letters, but a pasted one that is too long is refused
    // and the name stays.
    EXPECT_EQ(over.refused[2].why.in(false), QLatin1String(texts::kNameTooLong.eng));
}
