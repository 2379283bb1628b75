#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace corvane {

/// The decimal number format of every file the editors keep: each number written as a
/// space, its digits and a space, one record per line, lines ended by CR LF. Reading takes
/// the numbers one after another, separated by spaces, commas or line ends.
namespace number_file {

/// Formats rows of numbers (each 0..255) as file text.
QByteArray format(const std::vector<std::vector<int>>& rows);

/// Why a file could not be taken.
struct Error {
    QString chn;
    QString eng;
    QString in(bool langChn) const { return langChn ? chn : eng; }
};

/// Parses every number of the text. Each must be a whole number 0..255; anything else is an
/// error naming where it was found.
std::optional<std::vector<int>> parse(const QByteArray& text, Error* error);

/// Parses and checks the count: exactly `count` numbers (extra numbers are refused too, so a
/// file of another kind is not taken by mistake).
std::optional<std::vector<int>> parseExactly(const QByteArray& text, int count, Error* error);

/// Reads a whole file (at most a few megabytes; larger files are refused).
std::optional<QByteArray> readFile(const QString& path, Error* error);

/// Writes a whole file atomically: the old file stays intact unless the new one is complete.
bool writeFile(const QString& path, const QByteArray& content, Error* error);

}  // namespace number_file
}  // namespace corvane
