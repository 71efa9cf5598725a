/*
 * Reads an address book export by handing its bytes to the vCard or the CSV parser, and names the
 * kind of a phone number for display. ReadContactsFile checks the size, loads the file and picks
 * the parser by extension, looking at the content when the extension does not decide.
 */
#include "Contacts.h"

#include "ContactsCsv.h"
#include "FileSys.h"
#include "VCard.h"

#include <QFileInfo>

TContactsFile ReadContactsFile(const QString& path, const TContactsProgress& progress) {
    // Refused before a byte is read: the whole file is held while it is read.
    if (const qint64 size = QFileInfo(path).size(); size > kMaxContactsFileBytes)
        throw TVelmoError(QStringLiteral("Файл «%1» слишком велик для импорта контактов (%2 МБ; наибольший "
                                         "размер %3 МБ).")
                              .arg(QFileInfo(path).fileName())
                              .arg(size >> 20)
                              .arg(kMaxContactsFileBytes >> 20));
    // QFileInfo gives size 0 for a missing file, so that case passes the size check and is left to
    // this read.
    const QByteArray bytes = ReadWholeFile(path);
    const QString ext = QFileInfo(path).suffix().toLower();
    // A ".csv" file is never searched for the vCard marker, so a field that mentions it cannot
    // switch the parser.
    const bool vcard = ext == u"vcf" || ext == u"vcard" ||
                       (ext != u"csv" && QLatin1StringView(bytes).contains(QLatin1StringView("BEGIN:VCARD"),
                                                                           Qt::CaseInsensitive));
    // CutShort keeps its default of false for CSV.
    if (!vcard) return {ParseContactsCsv(bytes, progress)};
    TContactsFile file = ParseVCard(bytes, progress);
    if (file.Contacts.isEmpty())
        throw TContactsError(
            QStringLiteral("В файле нет ни одного контакта: карточки vCard начинаются строкой "
                           "«BEGIN:VCARD»."));
    return file;
}

QString PhoneKindText(const TContactPhone& phone) {
    // The first kind the learner would name a number by; "voice", "pref" and the like say nothing of it.
    static const QList<std::pair<const char*, const char16_t*>> kinds = {
        {"fax", u"факс"},         {"pager", u"пейджер"}, {"cell", u"мобильный"}, {"mobile", u"мобильный"},
        {"iphone", u"мобильный"}, {"home", u"домашний"}, {"work", u"рабочий"},   {"car", u"в машине"},
        {"main", u"основной"},    {"other", u"другой"},
    };
    // The order of the list decides, not the order of the phone's types: a number with "home" and
    // "fax" is shown as «факс».
    for (const auto& [word, text] : kinds)
        if (phone.Types.contains(QLatin1String(word), Qt::CaseInsensitive)) return QString::fromUtf16(text);
    return phone.Label;
}
