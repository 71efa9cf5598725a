/*
 * Cuts strings of digits into rows and image groups, and marks and scores a recall against the
 * digits. Grouping and scoring do not call each other, but both start afresh at every row.
 * ScoreSpoken runs ScoreNumbers first and keeps its marks, then replaces the total and the row
 * scores with its own.
 */
#include "NumberScore.h"

#include "BinaryImages.h"

#include <algorithm>
#include <stdexcept>

namespace {

// The sizes of the groups of one row of `length` digits.
QList<int> GroupSizes(int length, int grouping) {
    // Kept whole, since the sums below would go negative for a single digit.
    if (length <= 3) return {length};
    QList<int> sizes;
    int rest = length;
    if (grouping == 2) {
        if (rest % 2 == 1) rest -= 3;
        sizes.fill(2, rest / 2);
        if (rest < length) sizes << 3;
    } else {
        // A remainder of 1 cannot stand alone, so one three is given up for two pairs: 40 digits
        // become 36 in threes and 4 in pairs. A remainder of 2 is one pair: 5 digits become 3 and
        // 2.
        const int pairs = rest % 3 == 0 ? 0 : rest % 3 == 2 ? 1 : 2;
        rest -= 2 * pairs;
        sizes.fill(3, rest / 3);
        for (int i = 0; i < pairs; ++i)
            sizes << 2;
    }
    return sizes;
}

int RowScore(int counted, int errors) {
    if (errors == 0) return counted;
    if (errors == 1) return (counted + 1) / 2;
    return 0;
}

} // namespace

QList<TNumberGroup> NumberGroups(const QString& digits, int grouping) {
    if (grouping != 2 && grouping != 3) throw std::invalid_argument("number groups: grouping must be 2 or 3");
    QList<TNumberGroup> groups;
    const int count = int(digits.size());
    for (int row = 0; row < count; row += kNumberRowLength) {
        int start = row;
        for (const int size : GroupSizes(std::min(kNumberRowLength, count - row), grouping)) {
            groups.append({start, digits.mid(start, size)});
            start += size;
        }
    }
    return groups;
}

QList<TNumberGroup> BinaryGroups(const QString& bits) {
    QList<TNumberGroup> groups;
    for (int row = 0; row < bits.size(); row += kBinaryRowLength) {
        const int end = std::min(row + kBinaryRowLength, int(bits.size()));
        for (int start = row; start < end; start += kBitsPerImage)
            groups.append({start, bits.mid(start, std::min(kBitsPerImage, end - start))});
    }
    return groups;
}

TNumberResult ScoreNumbers(const QString& digits, const QString& typed, int rowLength) {
    const int count = int(digits.size());
    QString recall = typed.left(count);
    recall.resize(count, kBlank);

    TNumberResult result;
    // Searching from the end keeps the gaps before the last typed digit inside the typed part,
    // where they count as errors.
    for (int i = count - 1; i >= 0; --i)
        if (recall[i] != kBlank) {
            result.TypedTo = i + 1;
            break;
        }
    for (int start = 0; start < count; start += rowLength) {
        TNumberRow row;
        row.Start = start;
        const int length = std::min(rowLength, count - start);
        row.Digits = digits.mid(start, length);
        row.Typed = recall.mid(start, length);
        // With TypedTo at 43, rows of 40 get 40, then 3, then 0; the clamp stops later rows from
        // going negative.
        const int typedHere = std::clamp(result.TypedTo - start, 0, length);
        for (int i = 0; i < length; ++i) {
            TDigitMark mark = TDigitMark::NotTyped;
            if (i < typedHere) {
                mark = row.Typed[i] == row.Digits[i] ? TDigitMark::Right
                       : row.Typed[i] == kBlank      ? TDigitMark::Blank
                                                     : TDigitMark::Wrong;
            }
            row.Marks << mark;
            if (mark == TDigitMark::Right) ++result.Right;
            if (mark == TDigitMark::Wrong || mark == TDigitMark::Blank) ++row.Errors;
            // An untyped position sets FirstError without adding to Errors; ScoreSpoken needs this
            // to stop where a recall ends early.
            if (mark != TDigitMark::Right && result.FirstError < 0) result.FirstError = start + i;
        }
        row.Partial = typedHere > 0 && typedHere < length;
        row.Score = typedHere == 0 ? 0 : RowScore(typedHere, row.Errors);
        result.Score += row.Score;
        result.Rows << row;
    }
    return result;
}

TNumberResult ScoreSpoken(const QString& digits, const QString& typed) {
    TNumberResult result = ScoreNumbers(digits, typed);
    // FirstError counts from 0, so it equals the number of right digits before it. A score of 42
    // is shared over rows of 40 as 40, 2, 0.
    result.Score = result.FirstError < 0 ? int(digits.size()) : result.FirstError;
    for (TNumberRow& row : result.Rows)
        row.Score = std::clamp(result.Score - row.Start, 0, int(row.Digits.size()));
    return result;
}
