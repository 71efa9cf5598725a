#include "TextLines.h"

#include "FileSys.h"
#include "VelmoError.h"

void TTextLines::CheckIndex(int index) const {
    if (index < 0 || index >= Count())
        throw TVelmoError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

const QString& TTextLines::Get(int index) const {
    CheckIndex(index);
    return FLines[index];
}

void TTextLines::Put(int index, const QString& line) {
    CheckIndex(index);
    FLines[index] = line;
}

void TTextLines::Delete(int index) {
    CheckIndex(index);
    FLines.removeAt(index);
}

QStringList SplitLines(const QString& text) {
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c != u'\r' && c != u'\n') continue;
        lines.append(text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.append(text.sliced(start));
    return lines;
}

void TTextLines::LoadFromBytes(const QByteArray& bytes) {
    const TFileText file = DecodeFileText(bytes);
    FCoding = file.Coding;
    FLines = SplitLines(file.Text);
}

QByteArray TTextLines::ToBytes() const {
    const bool utf8 = FCoding.Encoding == TTextEncoding::Utf8;
    qsizetype size = utf8 && FCoding.Bom ? 3 : 0;
    for (const QString& line : FLines)
        size += line.size() * (utf8 ? 2 : 1) + 2;
    QByteArray out;
    out.reserve(size);
    if (utf8 && FCoding.Bom) out += Utf8Bom();
    for (const QString& line : FLines) {
        out += EncodeText(line, FCoding.Encoding);
        out += "\r\n";
    }
    return out;
}

void TTextLines::LoadFromFile(const QString& path) {
    // `path` may be StampPath() itself, as when a changed file is read again: it is copied before the
    // list forgets what it read (a file that cannot be read leaves no stamp behind).
    const QString file = path;
    FLines.clear();
    FCoding = TTextCoding();
    FStampPath.clear();
    const TFileRead read = ReadWholeFileStamped(file);
    LoadFromBytes(read.Bytes);
    FStampPath = file;
    FStamp = read.Stamp;
}

void TTextLines::LoadMissingFile(const QString& path) {
    FLines.clear();
    FCoding = TTextCoding();
    FStampPath = path;
    FStamp = TFileStamp();
}

void TTextLines::SaveToFile(const QString& path, TOverwrite mode) {
    const bool check = mode == TOverwrite::IfUnchanged && path == FStampPath;
    FStamp = SaveFileAtomic(path, ToBytes(), check ? &FStamp : nullptr);
    FStampPath = path;
}
