/*
 * Converts between rows of byte values and the decimal text of the editors' files, and reads and
 * writes such files whole. format pads each value with spaces and ends each row with CR LF. parse
 * splits text on spaces, commas, tabs and line ends, counting lines for its messages, and
 * parseExactly adds a count check on top of it. Every failure is reported through the optional
 * Error pair of Chinese and English texts, which setError fills only when a pointer is given.
 */
#include "core/number_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace corvane::number_file {

namespace {

// Largest file readFile takes: 4 MiB, that is 4194304 bytes.
constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;

// A null pointer means the caller wants no reason; the failure still shows in the return value.
void setError(Error* e, QString chn, QString eng) {
    if (e) *e = Error{std::move(chn), std::move(eng)};
}

// Runs of separators yield no empty token, because parse steps over them one byte at a time.
bool isSeparator(char c) { return c == ' ' || c == ',' || c == '\r' || c == '\n' || c == '\t'; }

/// A token as a message quotes it: printable ASCII as it is, every other byte as \xNN.
QString shownToken(const QByteArray& token) {
    // Non-printable bytes become two upper-case hex digits, so the byte 0x01 is quoted as \x01 and
    // 0xE9 as \xE9.
    QString out;
    for (char c : token) {
        const auto b = quint8(c);
        if (b >= 0x20 && b < 0x7F) out += QLatin1Char(c);
        else out += QStringLiteral("\\x") + QString::number(b, 16).rightJustified(2, QLatin1Char('0')).toUpper();
    }
    return out;
}

}  // namespace

// Example: rows {{1, 20}, {255}} give " 1  20 \r\n 255 \r\n". Values are written as given; nothing
// here checks the 0..255 range.
QByteArray format(const std::vector<std::vector<int>>& rows) {
    QByteArray out;
    for (const auto& row : rows) {
        for (int v : row) {
            out += ' ';
            out += QByteArray::number(v);
            out += ' ';
        }
        out += "\r\n";
    }
    return out;
}

std::optional<std::vector<int>> parse(const QByteArray& text, Error* error) {
    std::vector<int> numbers;
    // Counted from 1 and raised on each LF, so CR LF and bare LF line ends both count as one line.
    int line = 1;
    // A byte order mark, as some editors put in front of a text file, is no content.
    qsizetype i = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const qsizetype n = text.size();
    while (i < n) {
        const char c = text.at(i);
        if (isSeparator(c)) {
            if (c == '\n') ++line;
            ++i;
            continue;
        }
        // The token runs to the next separator; it is never empty, since its first byte is not a
        // separator.
        qsizetype j = i;
        while (j < n && !isSeparator(text.at(j))) ++j;
        const QByteArray token = text.mid(i, j - i);
        // The length limit refuses "0255" and any sign such as "+1", and keeps toInt from
        // overflowing on long digit runs.
        bool allDigits = token.size() <= 3;
        for (char d : token) allDigits = allDigits && d >= '0' && d <= '9';
        const int value = allDigits ? token.toInt() : -1;
        // "256" passes the digit test but is refused here by its value; -1 never reaches the
        // vector because !allDigits fails first.
        if (!allDigits || value > 255) {
            // Only the first 20 bytes are quoted, so a long run of junk cannot flood the message.
            const QString shown = shownToken(token.left(20));
            setError(error,
                     QStringLiteral("文件第 %1 行有无效内容“%2”：只能是 0 到 255 的整数。")
                         .arg(line)
                         .arg(shown),
                     QStringLiteral("Line %1 of the file holds \"%2\": only whole numbers from 0 "
                                    "to 255 are allowed.")
                         .arg(line)
                         .arg(shown));
            return std::nullopt;
        }
        numbers.push_back(value);
        i = j;
    }
    // Empty text, or text of separators only, gives an empty vector rather than an error.
    return numbers;
}

std::optional<std::vector<int>> parseExactly(const QByteArray& text, int count, Error* error) {
    auto numbers = parse(text, error);
    if (!numbers) return std::nullopt;
    // Example: count 3 with text "1 2 3 4" yields four numbers and is refused.
    if (int(numbers->size()) != count) {
        setError(error,
                 QStringLiteral("文件中有 %1 个数，应为 %2 个：不是本类型的文件或文件不完整。")
                     .arg(numbers->size())
                     .arg(count),
                 QStringLiteral("The file holds %1 numbers where %2 are expected: it is of another "
                                "kind or incomplete.")
                     .arg(numbers->size())
                     .arg(count));
        return std::nullopt;
    }
    return numbers;
}

std::optional<QByteArray> readFile(const QString& path, Error* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        // Checked only after open fails, to tell a missing file from one that cannot be opened.
        const bool exists = QFileInfo::exists(path);
        setError(error,
                 exists ? QStringLiteral("无法打开文件 %1：%2").arg(path, f.errorString())
                        : QStringLiteral("文件 %1 不存在。").arg(path),
                 exists ? QStringLiteral("Cannot open the file %1: %2").arg(path, f.errorString())
                        : QStringLiteral("The file %1 does not exist.").arg(path));
        return std::nullopt;
    }
    // The size is checked before anything is read, so an oversized file is never loaded.
    if (f.size() > kMaxFileSize) {
        setError(error, QStringLiteral("文件 %1 太大，不是本程序的文件。").arg(path),
                 QStringLiteral("The file %1 is too large to be a file of this program.").arg(path));
        return std::nullopt;
    }
    // The read itself is bounded too, whatever size() reported.
    const QByteArray data = f.read(kMaxFileSize + 1);
    if (f.error() != QFileDevice::NoError) {
        setError(error, QStringLiteral("读取文件 %1 出错：%2").arg(path, f.errorString()),
                 QStringLiteral("Error reading the file %1: %2").arg(path, f.errorString()));
        return std::nullopt;
    }
    return data;
}

bool writeFile(const QString& path, const QByteArray& content, Error* error) {
    QSaveFile f(path);
    // Unbuffered, so a short write (a full disk, a file size limit) shows here. Buffered, the
    // bytes would reach the disk only inside commit(), which does not notice a failed flush
    // and puts the cut-off file in place of the old one.
    bool written = f.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    // write may take fewer bytes than offered; the loop resumes at the first unwritten byte and
    // stops on a return of 0 or -1.
    for (qint64 done = 0; written && done < content.size();) {
        const qint64 n = f.write(content.constData() + done, content.size() - done);
        written = n > 0;
        done += n;
    }
    if (!written || !f.commit()) {
        // Taken first, so the message keeps the failure that stopped the save.
        const QString why = f.errorString();
        // Drops the temporary file; the target is replaced only by a successful commit.
        f.cancelWriting();
        setError(error, QStringLiteral("无法保存文件 %1：%2。原有文件未被改动。").arg(path, why),
                 QStringLiteral("Cannot save the file %1: %2. Any earlier file was left as it was.")
                     .arg(path, why));
        return false;
    }
    return true;
}

}  // namespace corvane::number_file
