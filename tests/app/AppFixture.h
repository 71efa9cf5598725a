#pragma once

// A running program for one test: a fresh working folder (the current folder, as at start-up) with
// the tables the test asks for, the four windows, and every message and error box answered and
// recorded instead of shown.
#include "Clock.h"
#include "CodeTable.h"
#include "Controls.h"
#include "ErrorBox.h"
#include "FixedTimes.h"
#include "KeyTyping.h"
#include "Random.h"
#include "Settings.h"
#include "Startup.h"
#include "TrainingLog.h"
#include "UnitAbout.h"
#include "UnitLst.h"
#include "UnitMain.h"
#include "UnitMess.h"
#include "ZulLabel.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

struct TAppFixture {
    QTemporaryDir Dir;
    // The settings of this run alone, outside the working folder: every test starts from the defaults.
    QTemporaryDir Config;
    QString OldDir = QDir::currentPath();
    QStringList Messages; // every ShowInfo/Ask text, in order
    QStringList Errors;   // every error box
    QList<int> Answers;   // keys to answer the next messages with (Enter when the list runs out)

    explicit TAppFixture(const QByteArray& table99 = DefaultTable(true),
                         const QByteArray& table999 = DefaultTable(false)) {
        QDir::setCurrent(Dir.path());
        SetSettingsFile(Config.filePath(QStringLiteral("velmo.ini")));
        if (!table99.isNull()) Write("99.txt", table99);
        if (!table999.isNull()) Write("999.txt", table999);
        TFormAlarm::SetResponder([this](TFormAlarm& form) {
            Messages << form.Text();
            form.MemoOutKeyDown(Answers.isEmpty() ? Qt::Key_Return : Answers.takeFirst());
        });
        SetErrorBoxHook([this](const QString& text) { Errors << text; });
        // Tests about other things leave no answer log among the files they compare.
        SetWindowsKeepLog(false);
    }

    ~TAppFixture() {
        DestroyForms();
        TFormAlarm::SetResponder({});
        TFormLst::SetResponder({});
        SetErrorBoxHook({});
        SetWindowsKeepLog(true);
        SetAppClock(nullptr);
        SetSettingsFile(QString());
        QDir::setCurrent(OldDir);
    }

    // Creates the windows and brings the main window up as the program does.
    TFormMain* Start() {
        CreateForms();
        FormMain->show();
        return FormMain;
    }

    // The window seeds the generator from the clock when it is made, so a fixed seed comes after.
    TFormMain* StartSeeded(quint32 seed) {
        TFormMain* form = Start();
        AppRandom().Seed(seed);
        return form;
    }

    QString Path(const QString& name) const { return Dir.filePath(name); }

    void Write(const QString& name, const QByteArray& bytes) const {
        QFile file(Dir.filePath(name));
        if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    }

    QByteArray Read(const QString& name) const {
        QFile file(Dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    static QByteArray DefaultTable(bool twoDigit) {
        QFile file(qEnvironmentVariable("VELMO_SOURCE_DIR") + (twoDigit ? "/data/99.txt" : "/data/999.txt"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

inline QByteArray AppFixtureDefault999() {
    return TAppFixture::DefaultTable(false);
}

// Whether a drill question on screen is letters or image words (answered with digits) rather than a
// number: a number is digits alone.
inline bool AsksLetters(const QString& question) {
    return !question.isEmpty() && !question.front().isDigit();
}

// The learner's right answer to the letter–digit question on screen: a letter's digit, or a number's pairs.
inline QString CodeAnswer(const TFormMain& form) {
    const QString q = Ctl<TZulLabel>(&form, "LabelIn")->Caption();
    if (AsksLetters(q)) {
        for (int d = 0; d < 10; ++d)
            if (DefaultCodePairs()[d].contains(q)) return QString::number(d);
        return {};
    }
    QString answer;
    for (QChar c : q)
        answer += DefaultCodePairs()[c.digitValue()];
    return answer.toLower(); // typed in lower case: the answer box makes capitals of it
}

// Code page 1251 bytes of a UTF-16 literal, for building fixtures and expected file contents.
QByteArray Cp(const QString& text);
