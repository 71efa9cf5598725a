// Start-up: the table check with each table missing, and the main window as it first comes up.
#include "AppFixture.h"
#include "Controls.h"
#include "FileSizeLimit.h"
#include "NoOverride.h"

#include <QAction>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QSysInfo>
#include <QTimer>

#include <optional>

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void missingTableStopsTheProgram_data() {
        QTest::addColumn<bool>("has99");
        QTest::addColumn<bool>("has999");
        QTest::newRow("no 999.txt") << true << false;
        QTest::newRow("no 99.txt") << false << true;
        QTest::newRow("neither") << false << false;
    }
    void missingTableStopsTheProgram() {
        QFETCH(bool, has99);
        QFETCH(bool, has999);
        TAppFixture app(has99 ? QByteArray("00\tx\t\r\n") : QByteArray(),
                        has999 ? QByteArray("000\tx\t\r\n") : QByteArray());
        bool mainShown = false;
        TFormAlarm::SetResponder([&](TFormAlarm& form) {
            app.Messages << form.Text();
            mainShown = FormMain && FormMain->isVisible();
            form.MemoOutKeyDown(Qt::Key_Return);
        });
        QCOMPARE(RunVelmo(), 0);
        QCOMPARE(app.Messages, QStringList{QStringLiteral("Нет файлов 99.txt и 999.txt!")});
        QVERIFY(!mainShown);
        QVERIFY(!FormMain); // the windows are gone: the program has ended
    }

    void tableThatIsAFolderDoesNotCount() {
        TAppFixture app(QByteArray(), QByteArray("000\tx\t\r\n"));
        QDir(app.Dir.path()).mkdir("99.txt");
        QCOMPARE(RunVelmo(), 0);
        QCOMPARE(app.Messages.size(), 1);
    }

    void bothTablesShowTheTitlePageWithTheLargeTableLoaded() {
        TAppFixture app;
        QString page;
        int lines = -1;
        QTimer::singleShot(0, [&] {
            page = FormMain->ActivePage();
            // The table is read right after the window's first frame.
            (void)QTest::qWaitFor([] { return FormMain->Tables().FImages->Count() > 0; });
            lines = FormMain->Tables().FImages->Count();
            Ctl<QAction>(FormMain, "N4")->trigger();
        });
        QCOMPARE(RunVelmo(), 0);
        QCOMPARE(page, QStringLiteral("Title"));
        QCOMPARE(lines, 1000);
        QVERIFY(app.Messages.isEmpty());
        QVERIFY(app.Errors.isEmpty());
    }

    // A second program on the same working folder would write over the first one's files: it says so
    // and ends. A lock left by a program that has ended stands in nobody's way.
    void secondProgramInTheSameFolderIsRefused() {
        TAppFixture app;
        QLockFile first(app.Path(".velmo.lock"));
        QVERIFY(first.tryLock(0));
        bool mainShown = false;
        TFormAlarm::SetResponder([&](TFormAlarm& form) {
            app.Messages << form.Text();
            mainShown = FormMain && FormMain->isVisible();
            form.MemoOutKeyDown(Qt::Key_Return);
        });
        QCOMPARE(RunVelmo(), 0);
        QCOMPARE(app.Messages,
                 QStringList{u"Velmo уже запущен в этой папке. Перейдите в открытое окно программы."_qs});
        QVERIFY(!mainShown);
        QVERIFY(!FormMain);
        QVERIFY(first.isLocked()); // the first program keeps its lock
        QCOMPARE(app.Read("99.txt"), TAppFixture::DefaultTable(true));
    }

    void lockOfAnEndedProgramIsTakenOver() {
        TAppFixture app;
        // The lock file of a program that ended without removing it: its process is gone.
        const pid_t child = ::fork();
        if (child == 0) ::_exit(0);
        QVERIFY(child > 0);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        app.Write(".velmo.lock", QByteArray::number(child) + '\n' +
                                     QCoreApplication::applicationName().toUtf8() + '\n' +
                                     QSysInfo::machineHostName().toUtf8() + '\n');
        QString page;
        QTimer::singleShot(0, [&] {
            page = FormMain->ActivePage();
            Ctl<QAction>(FormMain, "N4")->trigger();
        });
        QCOMPARE(RunVelmo(), 0);
        QCOMPARE(page, u"Title"_qs);
        QVERIFY(app.Messages.isEmpty());
        QVERIFY(!QFile::exists(app.Path(".velmo.lock"))); // released when the program ended
    }

    // A kill right after the lock file was made leaves it empty or half written; it names no program
    // that runs, so it must not keep the learner out of the folder for good.
    void lockNamingNoRunningProgramIsTakenOver_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("unreadable");
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("half written") << QByteArray("4") << false;
        QTest::newRow("not a lock") << QByteArray("\x01\x02 garbage\n") << false;
        QTest::newRow("unreadable") << QByteArray() << true;
    }
    void lockNamingNoRunningProgramIsTakenOver() {
        QFETCH(QByteArray, content);
        QFETCH(bool, unreadable);
        TAppFixture app;
        app.Write(".velmo.lock", content);
        if (unreadable) QFile::setPermissions(app.Path(".velmo.lock"), {});
        std::optional<TNoOverride> asUser;
        if (unreadable) asUser.emplace();
        QString page;
        bool lockedMeanwhile = false;
        QTimer::singleShot(0, [&] {
            page = FormMain->ActivePage();
            QLockFile other(app.Path(".velmo.lock"));
            lockedMeanwhile = !other.tryLock(0);
            Ctl<QAction>(FormMain, "N4")->trigger();
        });
        QCOMPARE(RunVelmo(), 0);
        QCOMPARE(page, u"Title"_qs);
        QVERIFY(app.Messages.isEmpty());
        QVERIFY(lockedMeanwhile); // taken over, not ignored: a second program is still refused
        QVERIFY(!QFile::exists(app.Path(".velmo.lock")));
    }

    // A program that has only just made its lock file holds it before it writes its name in: an empty
    // lock that is held is a program starting, not one that was killed.
    void heldLockWithoutANameStillRefuses() {
        TAppFixture app;
        app.Write(".velmo.lock", QByteArray());
        QFile held(app.Path(".velmo.lock"));
        QVERIFY(held.open(QIODevice::ReadOnly));
        QCOMPARE(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);
        QCOMPARE(RunVelmo(), 0);
        QCOMPARE(app.Messages,
                 QStringList{u"Velmo уже запущен в этой папке. Перейдите в открытое окно программы."_qs});
        QVERIFY(!FormMain);
        QVERIFY(QFile::exists(app.Path(".velmo.lock")));
    }

    // On a full disk no lock can be written, so a second program would not be stopped: the learner
    // hears so, and the program runs on.
    void lockThatCannotBeWrittenIsAnnounced() {
        TAppFixture app;
        TFileSizeLimit full(1);
        QString page;
        QTimer::singleShot(0, [&] {
            page = FormMain->ActivePage();
            Ctl<QAction>(FormMain, "N4")->trigger();
        });
        QCOMPARE(RunVelmo(), 0);
        QCOMPARE(page, u"Title"_qs);
        QCOMPARE(app.Messages.size(), 1);
        QVERIFY2(app.Messages[0].contains(u"не будет остановлен"), qPrintable(app.Messages[0]));
        QVERIFY(!QFile::exists(app.Path(".velmo.lock")));
    }

    void unreadableTableShowsTheErrorAndGoesOn() {
        TAppFixture app;
        // A FIFO passes the existence check, and reading it must neither hang nor end the program.
        QFile::remove(app.Path("999.txt"));
        QCOMPARE(::mkfifo(QFile::encodeName(app.Path("999.txt")).constData(), 0644), 0);
        TFormMain* form = app.Start();
        QCOMPARE(form->ActivePage(), QStringLiteral("Title"));
        QTRY_COMPARE(app.Errors.size(), 1);
        QVERIFY2(app.Errors[0].contains("999.txt"), qPrintable(app.Errors[0]));
        QCOMPARE(form->Tables().FImages->Count(), 0);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
