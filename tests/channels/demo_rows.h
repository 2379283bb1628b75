#pragma once
// Checks a sheet against the demo radio's channels.

#include <gtest/gtest.h>

#include "channels/channel_sheet.h"
#include "channels/channels_area.h"

namespace corvane::test {

/// Rows 1..total of the sheet show the demo channels (and nothing beyond them).
inline void expectDemoRows(const channels::ChannelSheet& sheet, int total) {
    using namespace corvane::channels;
    const std::vector<RowTexts> demo = ChannelsArea::demoChannels();
    for (int r = 1; r <= total; ++r) {
        RowTexts expected;
        expected[ColNumber] = QString::number(r - 1);
        if (r <= int(demo.size())) expected = demo[size_t(r - 1)];
        for (int c = 0; c < kColumns; ++c)
            EXPECT_EQ(sheet.text(r, c), expected[c]) << "row " << r << " column " << c;
    }
}

}  // namespace corvane::test
