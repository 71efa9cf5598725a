#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The two encodings a table or list file may have. Code page 1251 is the program's own; a file that
// another editor saved as UTF-8 is read as UTF-8 and written back as UTF-8, byte-order mark and all, so
// that the learner's file keeps the form it had. A file the program creates is code page 1251.

enum class TTextEncoding { Cp1251, Utf8 };

struct TTextCoding {
    TTextEncoding Encoding = TTextEncoding::Cp1251;
    // The file starts with the UTF-8 byte-order mark (never set for code page 1251).
    bool Bom = false;
    friend bool operator==(const TTextCoding&, const TTextCoding&) = default;
};

// EF BB BF.
QByteArrayView Utf8Bom();

struct TFileText {
    QString Text;
    TTextCoding Coding;
};
// Reads a whole file's bytes. They are UTF-8 when they are valid UTF-8 (no overlong forms, no
// surrogates, nothing past U+10FFFF) and hold more than ASCII — a byte-order mark counts, and is not
// part of the text. Anything else is code page 1251, every byte kept: an ASCII-only or empty file, and a
// file with a single byte that is not UTF-8.
TFileText DecodeFileText(QByteArrayView bytes);

// The bytes of `text` in that encoding, without a byte-order mark. Throws TVelmoError naming the first
// character the encoding cannot hold (for UTF-8: half of a surrogate pair).
QByteArray EncodeText(QStringView text, TTextEncoding encoding);

// Index of the first character `encoding` cannot hold, or -1.
qsizetype FirstUnencodable(QStringView text, TTextEncoding encoding);

// "UTF-8" / "Windows-1251", as the learner sees the name.
QString EncodingName(TTextEncoding encoding);
