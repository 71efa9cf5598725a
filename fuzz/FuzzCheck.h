// What every fuzz target shares: a check that stops the run with a message a human can act on, and the
// two ways a target reads its input as text.
#pragma once

#include "Cp1251.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringDecoder>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define FUZZ_CHECK(cond)                                                                                     \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__);              \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (0)

// Bytes as a file of the program holds them: code page 1251.
inline QString FileText(const std::uint8_t* data, std::size_t size) {
    return DecodeCp1251(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
}

// Whether the bytes are UTF-8, in the opinion of Qt's own decoder rather than the program's (told to keep
// a leading U+FEFF as text).
inline bool IsUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder(bytes);
    return !decoder.hasError() && text.toUtf8() == bytes;
}

// Bytes as UTF-16 code units, lone surrogates and all: what a user could type or paste. Copied, since
// the fuzzer's buffer need not be aligned for QChar.
inline QString TypedText(const std::uint8_t* data, std::size_t size) {
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(static_cast<void*>(text.data()), data, size / 2 * 2);
    return text;
}

// The input cut at its first `count` zero bytes; missing pieces are empty.
inline QList<QByteArrayView> Pieces(const std::uint8_t* data, std::size_t size, int count) {
    QList<QByteArrayView> pieces;
    QByteArrayView rest(reinterpret_cast<const char*>(data), qsizetype(size));
    for (int i = 0; i < count; ++i) {
        const qsizetype zero = rest.indexOf('\0');
        pieces.append(zero < 0 ? rest : rest.first(zero));
        rest = zero < 0 ? QByteArrayView() : rest.sliced(zero + 1);
    }
    pieces.append(rest);
    return pieces;
}
