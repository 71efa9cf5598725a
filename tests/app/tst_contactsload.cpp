// The reading of a contacts file for the import: on a thread of its own, telling how far it has got,
// stopped when the learner says so, and with the reading's errors handed back to the window.
#include "ContactsLoad.h"
#include "ImportPlan.h"
#include "PhoneGroups.h"
#include "TestFiles.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

QByteArray Cards(int count) {
    QByteArray cards;
    for (int i = 0; i < count; ++i)
        cards += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Контакт " + QByteArray::number(i) +
                 "\r\nTEL;TYPE=cell:+7916" + QByteArray::number(1000000 + i) + "\r\nEND:VCARD\r\n";
    return cards;
}

} // namespace

class TestContactsLoad : public QObject {
    Q_OBJECT
private slots:
    void readsOffTheWindowsThread() {
        QTemporaryDir dir;
        QVERIFY(WriteBytes(dir.filePath("a.vcf"), Cards(20000)));
        TContactsLoad load;
        QList<QThread*> threads;
        connect(
            &load, &TContactsLoad::Progress, this, [&threads] { threads << QThread::currentThread(); },
            Qt::DirectConnection);
        QSignalSpy finished(&load, &TContactsLoad::Finished);
        const qsizetype parsedBefore = PhoneParserCalls();
        load.Start(dir.filePath("a.vcf"));
        QVERIFY(finished.wait(60000));
        QVERIFY(!load.Running());
        QVERIFY(!load.Cancelled());
        const QList<TContact> contacts = load.TakeContacts().Contacts;
        QCOMPARE(contacts.size(), 20000);
        QVERIFY(!threads.isEmpty());
        for (QThread* thread : threads)
            QVERIFY(thread != QThread::currentThread());
        // The numbers come grouped, so that the preview, made on the window's thread, asks the grouper
        // nothing more.
        QCOMPARE(contacts[0].Phones[0].Number, u"+7 916 100-00-00"_qs);
        const qsizetype parsedInLoad = PhoneParserCalls();
        QVERIFY(parsedInLoad >= parsedBefore + 20000);
        QCOMPARE(MakeImportPlan(contacts, TTextLines()).size(), 20000);
        QCOMPARE(PhoneParserCalls(), parsedInLoad);
    }

    // A file cut off inside its last card comes back marked, so that the preview can say so.
    void cutFileComesBackMarked_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("cutShort");
        QTest::newRow("whole") << Cards(3) << false;
        QTest::newRow("cut inside the last card") << Cards(3).chopped(15) << true;
    }
    void cutFileComesBackMarked() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, cutShort);
        QTemporaryDir dir;
        QVERIFY(WriteBytes(dir.filePath("a.vcf"), bytes));
        TContactsLoad load;
        QSignalSpy finished(&load, &TContactsLoad::Finished);
        load.Start(dir.filePath("a.vcf"));
        QVERIFY(finished.wait(60000));
        const TContactsFile file = load.TakeContacts();
        QCOMPARE(file.Contacts.size(), 3);
        QCOMPARE(file.CutShort, cutShort);
    }

    // «Отмена» while the file is being read: the reading stops at its next report.
    void cancelStopsTheReading() {
        QTemporaryDir dir;
        QVERIFY(WriteBytes(dir.filePath("a.vcf"), Cards(20000)));
        TContactsLoad load;
        int reports = 0;
        connect(
            &load, &TContactsLoad::Progress, this,
            [&load, &reports] {
                ++reports;
                load.Cancel();
            },
            Qt::DirectConnection);
        QSignalSpy finished(&load, &TContactsLoad::Finished);
        load.Start(dir.filePath("a.vcf"));
        QVERIFY(finished.wait(60000));
        QVERIFY(load.Cancelled());
        QCOMPARE(reports, 1);
        QVERIFY(load.TakeContacts().Contacts.isEmpty());
    }

    // What the reading threw reaches the window's thread, where the command says it to the learner.
    void errorsComeBackToTheWindow_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("contactsError");
        QTest::newRow("missing file") << "missing.vcf" << false;
        QTest::newRow("no cards") << "empty.vcf" << true;
    }
    void errorsComeBackToTheWindow() {
        QFETCH(QString, name);
        QFETCH(bool, contactsError);
        QTemporaryDir dir;
        QVERIFY(WriteBytes(dir.filePath("empty.vcf"), "Name,Mobile Phone\r\n"));
        TContactsLoad load;
        QSignalSpy finished(&load, &TContactsLoad::Finished);
        load.Start(dir.filePath(name));
        QVERIFY(finished.wait(60000));
        try {
            load.TakeContacts();
            QFAIL("no error came back");
        } catch (const TContactsError&) {
            QVERIFY(contactsError);
        } catch (const TVelmoError& e) {
            QVERIFY(!contactsError);
            QVERIFY2(e.Message().contains(name), qPrintable(e.Message()));
        }
    }

    // A window closed while the reading runs: the load stops it and waits for its thread.
    void destroyedWhileReading() {
        QTemporaryDir dir;
        QVERIFY(WriteBytes(dir.filePath("a.vcf"), Cards(20000)));
        auto load = std::make_unique<TContactsLoad>();
        load->Start(dir.filePath("a.vcf"));
        load.reset();
    }
};

QTEST_GUILESS_MAIN(TestContactsLoad)
#include "tst_contactsload.moc"
