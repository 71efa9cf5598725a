/*
 * Turns a list of words into one save, runs it, and reports the outcome as an exit code and a line
 * of text. RunSaveCommand() passes the words to Run(), whose branches share one shape: start(),
 * load what the command needs, then the save alone inside saving(). A save that wrote nothing
 * returns false, with a reason in `why` if there is one, while a TVelmoError from any step becomes
 * a "failed" report.
 */
#include "SaveCommand.h"

#include "ImageDrill.h"
#include "ListFiles.h"
#include "PhoneBook.h"
#include "VelmoError.h"

#include <QFile>

#include <functional>
#include <sys/prctl.h>

namespace {

// "@long.txt" gives the content of long.txt, anything else is taken as it stands. A literal text
// that begins with @ therefore has to come from a file.
QString Text(const QString& arg) {
    if (!arg.startsWith(u'@')) return arg;
    QFile f(arg.sliced(1));
    if (!f.open(QIODevice::ReadOnly)) throw TVelmoError(QStringLiteral("cannot read %1").arg(f.fileName()));
    return QString::fromUtf8(f.readAll());
}

// toInt gives 0 for text that is no number, so without the check a typo would quietly address
// index 0. Negative numbers pass.
int Index(const QString& arg) {
    bool ok = false;
    const int value = arg.toInt(&ok);
    if (!ok) throw TVelmoError(QStringLiteral("not a number: %1").arg(arg));
    return value;
}

// Brackets a save by scope: the destructor sets the closing name, so that a save that throws is
// marked off as well.
class TMarks {
public:
    explicit TMarks(bool on) : FOn(on) {
        if (FOn) ::prctl(PR_SET_NAME, "velmo-save", 0, 0, 0);
    }
    ~TMarks() {
        if (FOn) ::prctl(PR_SET_NAME, "velmo-done", 0, 0, 0);
    }
    TMarks(const TMarks&) = delete;
    TMarks& operator=(const TMarks&) = delete;

private:
    bool FOn;
};

// Why a list command wrote nothing, in the driver's report; the program's window asks the learner instead.
QString NotStored(TPhoneBook::TStore result) {
    // An empty string means stored, and `stored` in Run() tests for just that; every other result
    // must therefore give some text.
    switch (result) {
    case TPhoneBook::TStore::Stored:
        return QString();
    case TPhoneBook::TStore::EmptyLoci:
        break;
    case TPhoneBook::TStore::ChangedOutside:
        return QStringLiteral("changed by another program; nothing was written");
    case TPhoneBook::TStore::GoneOutside:
        return QStringLiteral("deleted by another program; nothing was written");
    }
    return QStringLiteral("nothing was written");
}

// -1: not a command of this form. `why` is set when a command wrote nothing without an error.
int Run(const QStringList& a, bool marks, const std::function<void()>& beforeRead, QString& why) {
    const QString mode = a.value(0);
    const auto start = [&] {
        // The callback is empty by default, and calling an empty std::function throws.
        if (beforeRead) beforeRead();
    };
    // Loading and parsing stay outside the marks: only the save runs between them.
    const auto saving = [marks](const std::function<bool()>& save) {
        TMarks m(marks);
        return save() ? 0 : 1;
    };
    const auto stored = [&why](TPhoneBook::TStore result) {
        why = NotStored(result);
        return why.isEmpty();
    };
    // "tablechecked" saves as the editor does, refusing a file another program changed since the load.
    if ((mode == u"table" || mode == u"tablechecked") && a.size() == 5) {
        // Reached only when the mode and the word count match, so a malformed command never sets
        // off the callback. A bad number in a[3] is found only after it.
        start();
        const QString folder = Text(a[1]);
        const bool twoDigit = a[2] == u"99";
        const auto overwrite =
            mode == u"table" ? TTextLines::TOverwrite::Always : TTextLines::TOverwrite::IfUnchanged;
        TTextLines table;
        LoadImageTableFile(table, folder, twoDigit);
        table.Put(Index(a[3]), Text(a[4]));
        // The lambda returns true whenever it returns at all, so this command can fail only by an
        // exception.
        return saving([&] {
            SaveImageTableFile(table, folder, twoDigit, overwrite);
            return true;
        });
    }
    if (mode == u"store" && a.size() == 7) {
        start();
        TPhoneBook book;
        book.OpenList(Text(a[1]));
        if (a[2] == u"new")
            book.AddPendingRecord();
        else
            book.FRecIndex = Index(a[2]);
        const QString subscriber = Text(a[3]), number = Text(a[4]), loci = Text(a[5]), symbol = Text(a[6]);
        return saving(
            [&] { return stored(book.StoreRecord(book.FRecIndex, subscriber, number, loci, symbol)); });
    }
    if (mode == u"delete" && a.size() == 3) {
        start();
        TPhoneBook book;
        book.OpenList(Text(a[1]));
        book.FRecIndex = Index(a[2]);
        return saving([&] { return stored(book.DeleteRecord()); });
    }
    if (mode == u"freeall" && a.size() == 2) {
        start();
        TPhoneBook book;
        book.OpenList(Text(a[1]));
        return saving([&] { return stored(book.FreeAllLoci()); });
    }
    if (mode == u"rename" && a.size() == 4) {
        start();
        const QString folder = Text(a[1]), from = Text(a[2]), to = Text(a[3]);
        // A plain false leaves `why` empty, and the report falls back to "nothing was written".
        return saving([&] { return RenameList(folder, from, to); });
    }
    if (mode == u"dellist" && a.size() == 3) {
        start();
        const QString folder = Text(a[1]), name = Text(a[2]);
        return saving([&] { return DeleteList(folder, name); });
    }
    return -1;
}

} // namespace

int RunSaveCommand(const QStringList& args, bool marks, QString& report,
                   const std::function<void()>& beforeRead) {
    try {
        QString why;
        const int result = Run(args, marks, beforeRead, why);
        // Tested before the report is made, because -1 is neither a save nor a failure: it becomes
        // exit code 2 with the usage text.
        if (result < 0) {
            report = QStringLiteral(
                "usage: velmo_savedriver table|tablechecked|store|delete|freeall|rename|dellist|lists ...");
            return 2;
        }
        report = result == 0 ? QStringLiteral("saved")
                             : u"failed: "_qs + (why.isEmpty() ? QStringLiteral("nothing was written") : why);
        return result;
    } catch (const TVelmoError& e) {
        report = u"failed: "_qs + e.Message();
        return 1;
    }
}
