// Shared by the tests of the answer log in the window layer: the message window answered and read, and
// the records a drill reports.
#pragma once

#include "DrillOutcome.h"
#include "UnitMess.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextEdit>

// The program's message window, answering every message with Enter and keeping its text.
struct TMessages {
    TFormAlarm Alarm;
    QStringList Texts;
    TMessages() {
        FormAlarm = &Alarm;
        TFormAlarm::SetResponder([this](TFormAlarm& form) {
            Texts << form.Text();
            form.MemoOutKeyDown(Qt::Key_Return);
        });
    }
    ~TMessages() {
        TFormAlarm::SetResponder({});
        FormAlarm = nullptr;
    }
    TMessages(const TMessages&) = delete;
    TMessages& operator=(const TMessages&) = delete;
    // Lets every message already on its way arrive: the log posts them to the event loop.
    QStringList Settled() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return Texts;
    }
};

inline TQuestionRecord Record(TDrill drill, TDirection direction, const QString& key, qint64 shownAt,
                              qint64 think, qint64 right, bool hint = false, bool shown = false,
                              bool unanswered = false, const QStringList& confusions = {}) {
    TQuestionRecord r;
    r.Drill = drill;
    r.Direction = direction;
    r.Key = key;
    r.ShownAtMs = shownAt;
    r.MsToFirstKey = think;
    r.MsToRight = right;
    r.HintShown = hint;
    r.AnswerShown = shown;
    r.Unanswered = unanswered;
    r.Confusions = confusions;
    return r;
}

Q_DECLARE_METATYPE(TQuestionRecord)
