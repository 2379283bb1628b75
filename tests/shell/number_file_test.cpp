// The decimal number files every editor reads: what is taken, and how junk is named.
#include <gtest/gtest.h>

#include "core/number_file.h"

using namespace corvane;

TEST(NumberFile, ReadsNumbersAndNamesWhatItRefuses) {
    const struct {
        QByteArray text;
        std::vector<int> numbers;  // empty with `says`: refused
        const char* says;
    } cases[] = {
        {" 1  2 \r\n 255 ", {1, 2, 255}, nullptr},
        {"1,2\n3\t4", {1, 2, 3, 4}, nullptr},
        // A text editor's byte order mark in front is no content.
        {"\xEF\xBB\xBF 7  8 \r\n", {7, 8}, nullptr},
        {"\xEF\xBB\xBF", {}, nullptr},
        {" 1 \r\n 256 ", {}, "Line 2 of the file holds \"256\""},
        {QByteArray("\x00\x01\x02", 3), {}, "Line 1 of the file holds \"\\x00\\x01\\x02\""},
        {"12 \xC3\xA9t\xC3\xA9", {}, "Line 1 of the file holds \"\\xC3\\xA9t\\xC3\\xA9\""},
        {" 1 \xEF\xBB\xBF", {}, "Line 1 of the file holds \"\\xEF\\xBB\\xBF\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toHex().toStdString());
        number_file::Error error;
        const auto numbers = number_file::parse(c.text, &error);
        if (c.says) {
            ASSERT_FALSE(numbers);
            EXPECT_TRUE(error.eng.startsWith(QLatin1String(c.says))) << error.eng.toStdString();
            EXPECT_FALSE(error.chn.isEmpty());
        } else {
            ASSERT_TRUE(numbers) << error.eng.toStdString();
            EXPECT_EQ(*numbers, c.numbers);
        }
    }
}
