// Journey files: what a new journey's file holds, byte for byte; the code page a file has is kept; an
// outside edit is never written over unasked; names follow the list names' rules; places are refused
// where they could not be read back as one line.
#include "Cp1251.h"
#include "FileStamp.h"
#include "JourneyFiles.h"
#include "TestFiles.h"
#include "VelmoError.h"

#include <QTemporaryDir>
#include <QTest>

using TOverwrite = TTextLines::TOverwrite;

// Drives the journey functions and TJourney against real files in a temporary folder, which init()
// empties and rebuilds before every test function and every data row, so no case sees files left
// by another. Most cases put raw bytes on disk or create a journey, load it, edit it, save it and
// compare raw bytes again, so that a changed code page, line end or mark shows up where decoded
// text would hide it. The slots ending in _data fill tables that the slot of the same name reads
// with QFETCH, so column names and types must agree on both sides.
class TestJourneyFiles : public QObject {
    Q_OBJECT
    QTemporaryDir FRoot;
    // Set by init(), so P() is valid only after it. It lies one level below the root, so that a
    // name such as "../x" would land in the root, where the snapshot in names() can see it.
    QString FWork;
    QString P(const QString& name) const { return JourneyPath(FWork, name); }
    static QByteArray Cp(const QString& text) { return EncodeText(text, TTextEncoding::Cp1251); }

private slots:
    void init() {
        // This removes the root folder itself as well as its contents; mkpath below makes both
        // levels again.
        QDir(FRoot.path()).removeRecursively();
        FWork = FRoot.filePath("work");
        QVERIFY(QDir().mkpath(FWork));
    }

    void newJourneyHoldsItsKindLine_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("line");
        QTest::newRow("permanent") << int(TJourneyKind::Permanent) << u"Вид: постоянный"_qs;
        QTest::newRow("practice") << int(TJourneyKind::Practice) << u"Вид: учебный"_qs;
    }
    void newJourneyHoldsItsKindLine() {
        QFETCH(int, kind);
        QFETCH(QString, line);
        QCOMPARE(CreateJourney(FWork, u"Квартира"_qs, TJourneyKind(kind)), TCreateJourney::Created);
        // The path is spelled out here instead of taken from P(), so the folder and the .route
        // ending are checked independently of JourneyPath. The Load through P() then has to find
        // the same file.
        QCOMPARE(ReadBytes(FWork + u"/Квартира.route"_qs), line.toUtf8() + "\r\n");
        QCOMPARE(ListJourneyNames(FWork), QStringList{u"Квартира"_qs});
        TJourney journey;
        journey.Load(P(u"Квартира"_qs));
        QCOMPARE(int(journey.Kind()), kind);
        QVERIFY(journey.Places().isEmpty());
    }

    void creatingAnExistingJourneyKeepsItsPlaces() {
        const QByteArray bytes = Cp(u"Вид: учебный\r\nприхожая\r\nкухня\r\n"_qs);
        QVERIFY(WriteBytes(P(u"Дом"_qs), bytes));
        // The kind asked for differs from the kind in the file, so even a rewrite of the kind line
        // alone would fail the byte comparison.
        QCOMPARE(CreateJourney(FWork, u"Дом"_qs, TJourneyKind::Permanent), TCreateJourney::AlreadyExists);
        QCOMPARE(ReadBytes(P(u"Дом"_qs)), bytes);
    }

    // The file as the learner or another editor may have left it, what it reads as, and what a save of it
    // writes back (unchanged when the program wrote it).
    void roundTrip_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("places");
        QTest::addColumn<QByteArray>("saved");
        const QByteArray cp = Cp(u"Вид: учебный\r\nприхожая\r\nкухня\r\n"_qs);
        QTest::newRow("code page 1251 kept")
            << cp << int(TJourneyKind::Practice) << QStringList{u"прихожая"_qs, u"кухня"_qs} << cp;
        // The Greek letters do not exist in code page 1251, so this text can be kept only if the
        // file stays UTF-8.
        const QByteArray utf = u"Вид: постоянный\r\nαγορά\r\nкухня\r\n"_qs.toUtf8();
        QTest::newRow("UTF-8 kept") << utf << int(TJourneyKind::Permanent)
                                    << QStringList{u"αγορά"_qs, u"кухня"_qs} << utf;
        // The mark must be skipped before the kind line is recognised. The row uses a practice
        // journey because a missed kind line would read as permanent, as the row without a kind
        // line shows.
        const QByteArray bom = "\xEF\xBB\xBF" + u"Вид: учебный\r\nкухня\r\n"_qs.toUtf8();
        QTest::newRow("UTF-8 with its mark kept")
            << bom << int(TJourneyKind::Practice) << QStringList{u"кухня"_qs} << bom;
        // Here the save differs from the input although nothing was edited: the kind line gets its
        // standard spelling, line ends become CR LF, blank lines go and the blanks around a place
        // are trimmed.
        QTest::newRow("kind word in capitals, LF ends, blank lines")
            << Cp(u"вид:  УЧЕБНЫЙ\n\n  кухня \n\n"_qs) << int(TJourneyKind::Practice)
            << QStringList{u"кухня"_qs} << Cp(u"Вид: учебный\r\nкухня\r\n"_qs);
        // The last line has no line end in the input. Saving adds both the kind line and the
        // closing CR LF, and the first place must not be swallowed as a heading.
        QTest::newRow("no kind line: permanent, the first line a place")
            << Cp(u"кухня\r\nбалкон"_qs) << int(TJourneyKind::Permanent)
            << QStringList{u"кухня"_qs, u"балкон"_qs} << Cp(u"Вид: постоянный\r\nкухня\r\nбалкон\r\n"_qs);
        // A kind line with an unknown word is still taken as the kind line, so it does not turn up
        // among the places, and the save replaces the word.
        QTest::newRow("unknown kind: permanent")
            << Cp(u"Вид: любимый\r\nкухня\r\n"_qs) << int(TJourneyKind::Permanent) << QStringList{u"кухня"_qs}
            << Cp(u"Вид: постоянный\r\nкухня\r\n"_qs);
    }
    void roundTrip() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        QFETCH(QStringList, places);
        QFETCH(QByteArray, saved);
        QVERIFY(WriteBytes(P("j"), bytes));
        TJourney journey;
        journey.Load(P("j"));
        QCOMPARE(int(journey.Kind()), kind);
        QCOMPARE(journey.Places(), places);
        journey.Save(P("j"), TOverwrite::IfUnchanged);
        QCOMPARE(ReadBytes(P("j")), saved);
    }

    // A journey without places, new or made by hand in code page 1251, takes any place and is written as
    // UTF-8.
    void aJourneyWithoutPlacesIsWrittenAsUtf8_data() {
        QTest::addColumn<bool>("byHand");
        QTest::newRow("new") << false;
        QTest::newRow("a kind line in code page 1251") << true;
    }
    void aJourneyWithoutPlacesIsWrittenAsUtf8() {
        QFETCH(bool, byHand);
        if (byHand)
            QVERIFY(WriteBytes(P("j"), Cp(u"Вид: учебный\r\n"_qs)));
        else
            QCOMPARE(CreateJourney(FWork, "j", TJourneyKind::Practice), TCreateJourney::Created);
        TJourney journey;
        journey.Load(P("j"));
        // The count is of places added, so the final line feed makes no third one. The Greek word
        // could not go in if the code page of the handmade file were already binding.
        QCOMPARE(journey.PastePlaces(0, u"кухня\nαγορά\n"_qs), 2);
        journey.Save(P("j"), TOverwrite::IfUnchanged);
        QCOMPARE(ReadBytes(P("j")), u"Вид: учебный\r\nкухня\r\nαγορά\r\n"_qs.toUtf8());
    }

    void aJourneyWithPlacesKeepsItsCodePage() {
        const QByteArray bytes = Cp(u"Вид: учебный\r\nкухня\r\n"_qs);
        QVERIFY(WriteBytes(P("j"), bytes));
        TJourney journey;
        journey.Load(P("j"));
        // CanHold answers without changing anything, while AddPlace with the same word throws and
        // must leave the list as it was. Index 1 equals the number of places, which means adding
        // at the end.
        QVERIFY(!journey.CanHold(u"αγορά"));
        QVERIFY_THROWS_EXCEPTION(TVelmoError, journey.AddPlace(1, u"αγορά"_qs));
        QCOMPARE(journey.Places(), QStringList{u"кухня"_qs});
        journey.AddPlace(1, u"балкон"_qs);
        journey.Save(P("j"), TOverwrite::IfUnchanged);
        QCOMPARE(ReadBytes(P("j")), Cp(u"Вид: учебный\r\nкухня\r\nбалкон\r\n"_qs));
    }

    void anOutsideEditIsNeverWrittenOverUnasked_data() {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("changed") << false;
        QTest::newRow("deleted") << true;
    }
    void anOutsideEditIsNeverWrittenOverUnasked() {
        QFETCH(bool, deleted);
        QVERIFY(WriteBytes(P("j"), Cp(u"Вид: учебный\r\nкухня\r\n"_qs)));
        TJourney journey;
        // The load has to come before the outside edit, since IfUnchanged compares the file with
        // what it was when loaded.
        journey.Load(P("j"));
        const QByteArray outside = Cp(u"Вид: учебный\r\nкухня\r\nподвал\r\n"_qs);
        if (deleted)
            QVERIFY(QFile::remove(P("j")));
        else
            QVERIFY(WriteBytes(P("j"), outside));
        journey.AddPlace(1, u"балкон"_qs);
        try {
            journey.Save(P("j"), TOverwrite::IfUnchanged);
            // Reached only if Save returns normally. An exception of another type is not caught
            // here and fails the test too.
            QFAIL("the outside change was written over");
        } catch (const TFileChanged& changed) {
            QCOMPARE(changed.What(), deleted ? TFileCheck::Gone : TFileCheck::Changed);
        }
        // ReadBytes gives "<missing>" for a file that is not there, so the deleted row also proves
        // that the refused save did not create the file again.
        QCOMPARE(ReadBytes(P("j")), deleted ? QByteArray("<missing>") : outside);
        // Asked, the learner's version goes in.
        journey.Save(P("j"), TOverwrite::Always);
        // Nothing is merged: the place added outside is gone. In the deleted row there is no file
        // left to take the code page from, so the journey itself must remember it, even after the
        // refused save.
        QCOMPARE(ReadBytes(P("j")), Cp(u"Вид: учебный\r\nкухня\r\nбалкон\r\n"_qs));
    }

    void names_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Cyrillic") << u"Дорога на работу"_qs << true;
        QTest::newRow("the longest: 249 + .route = 255 bytes") << QString(249, u'a') << true;
        QTest::newRow("one byte longer") << QString(250, u'a') << false;
        // The limit counts UTF-8 bytes, not characters. A Cyrillic letter takes two, so 124
        // letters give 248 + 6 = 254 and fit, while 125 give 250 + 6 = 256 and do not.
        QTest::newRow("124 Cyrillic + .route = 254 bytes") << QString(124, u'ж') << true;
        QTest::newRow("125 Cyrillic = 256 bytes") << QString(125, u'ж') << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("parent folder") << "../x" << false;
        QTest::newRow("TAB") << "a\tb" << false;
        QTest::newRow("line feed") << "a\nb" << false;
        QTest::newRow("escape") << "\x1b" << false;
        QTest::newRow("leading dot") << ".x" << false;
    }
    void names() {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        // Taken over the whole root rather than the work folder, so a file created outside the
        // work folder would be noticed.
        const QStringList before = FolderSnapshot(FRoot.path());
        if (!accepted) {
            QVERIFY_THROWS_EXCEPTION(TVelmoError, CreateJourney(FWork, name, TJourneyKind::Practice));
            QCOMPARE(FolderSnapshot(FRoot.path()), before);
            // Written only after the snapshot has been compared, because this file would itself
            // make the two differ. The rename must refuse the same names as creation and leave the
            // old file alone.
            QVERIFY(WriteBytes(P("old"), "x"));
            QVERIFY_THROWS_EXCEPTION(TVelmoError, (void)RenameJourney(FWork, "old", name));
            QCOMPARE(ReadBytes(P("old")), QByteArray("x"));
            return;
        }
        QCOMPARE(CreateJourney(FWork, name, TJourneyKind::Practice), TCreateJourney::Created);
        QCOMPARE(ListJourneyNames(FWork), QStringList{name});
        // The accepted name is used once as the source and once as the target of a rename, and the
        // bytes must survive both.
        QVERIFY(RenameJourney(FWork, name, "b"));
        QCOMPARE(ListJourneyNames(FWork), QStringList{"b"});
        QVERIFY(RenameJourney(FWork, "b", name));
        QCOMPARE(ReadBytes(P(name)), u"Вид: учебный\r\n"_qs.toUtf8());
    }

    void renamingNeverReplacesAndDeletingIsQuietWhenGone() {
        QVERIFY(WriteBytes(P("a"), "A"));
        QVERIFY(WriteBytes(P("b"), "B"));
        // A taken target is reported by a false result, unlike an unacceptable name, which throws.
        // The first delete below succeeding shows that the source also stayed where it was.
        QVERIFY(!RenameJourney(FWork, "a", "b"));
        QCOMPARE(ReadBytes(P("b")), QByteArray("B"));
        QVERIFY(DeleteJourney(FWork, "a"));
        QVERIFY(!DeleteJourney(FWork, "a"));
        QCOMPARE(ListJourneyNames(FWork), QStringList{"b"});
    }

    void permanentPlacesFeedTheLoci() {
        // The files are written out of name order on purpose. The result follows the names: the
        // second file gives прихожая and кухня, then this one adds only калитка, because a
        // repeated place keeps its first position. The practice journey adds nothing.
        QVERIFY(WriteBytes(P(u"Б дача"_qs), Cp(u"Вид: постоянный\r\nкалитка\r\nкухня\r\n"_qs)));
        QVERIFY(WriteBytes(P(u"А квартира"_qs), Cp(u"Вид: постоянный\r\nприхожая\r\nкухня\r\n"_qs)));
        QVERIFY(WriteBytes(P(u"В учебный"_qs), Cp(u"Вид: учебный\r\nлифт\r\n"_qs)));
        // A folder whose name ends like a journey file must be passed over without an error.
        QVERIFY(QDir(FWork).mkdir(u"Г папка.route"_qs));
        QCOMPARE(PermanentPlaces(FWork), (QStringList{u"прихожая"_qs, u"кухня"_qs, u"калитка"_qs}));
    }

    void refusedPlacesChangeNothing_data() {
        QTest::addColumn<QString>("place");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks only") << u"  \t"_qs;
        QTest::newRow("TAB inside") << u"кухня\tстол"_qs;
        // The space after the escape is needed: b is a hexadecimal digit, so without the space it
        // would be read as part of the escape.
        QTest::newRow("escape inside") << u"a\x1b b"_qs;
    }
    void refusedPlacesChangeNothing() {
        QFETCH(QString, place);
        TJourney journey;
        journey.AddPlace(0, u"кухня"_qs);
        // Both indexes are valid for a list of one place, 1 for adding and 0 for renaming, so only
        // the text can be the cause of the refusal.
        QVERIFY_THROWS_EXCEPTION(TVelmoError, journey.AddPlace(1, place));
        QVERIFY_THROWS_EXCEPTION(TVelmoError, journey.RenamePlace(0, place));
        QCOMPARE(journey.Places(), QStringList{u"кухня"_qs});
    }

    void pastedBlockBecomesPlacesAllOrNone() {
        TJourney journey;
        journey.AddPlace(0, u"прихожая"_qs);
        journey.AddPlace(1, u"балкон"_qs);
        // CR LF and a lone CR both end a line here, and the empty line gives no place, so three
        // places go in between the two existing ones.
        QCOMPARE(journey.PastePlaces(1, u"  кухня \r\n\r\nванная\rспальня"_qs), 3);
        const QStringList places{u"прихожая"_qs, u"кухня"_qs, u"ванная"_qs, u"спальня"_qs, u"балкон"_qs};
        QCOMPARE(journey.Places(), places);
        // The first line alone would be acceptable; the TAB in the second refuses the whole block,
        // so чердак must not be left behind.
        QVERIFY_THROWS_EXCEPTION(TVelmoError, journey.PastePlaces(0, u"чердак\nподвал\tдверь"_qs));
        QCOMPARE(journey.Places(), places);
    }

    void placesMove_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("order");
        // The target is the index the place has after the move, not the place it is put before.
        // Moving a from 0 to 2 therefore gives bca, and moving it to 1 gives bac.
        QTest::newRow("up") << 2 << 0 << "cab";
        QTest::newRow("down") << 0 << 1 << "bac";
        QTest::newRow("to the end") << 0 << 2 << "bca";
        QTest::newRow("in place") << 1 << 1 << "abc";
    }
    void placesMove() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, order);
        TJourney journey;
        QCOMPARE(journey.PastePlaces(0, "a\nb\nc"), 3);
        journey.MovePlace(from, to);
        QCOMPARE(journey.Places().join(QString()), order);
        // With three places the last valid index is 2. An index equal to the count means the end
        // for AddPlace, but is out of range for moving and deleting.
        QVERIFY_THROWS_EXCEPTION(TVelmoError, journey.MovePlace(0, 3));
        QVERIFY_THROWS_EXCEPTION(TVelmoError, journey.DeletePlace(3));
    }

    void retiredNames_data() {
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("retired");
        // The plain name being taken does not matter, as only the retired forms are compared.
        QTest::newRow("free") << QStringList{u"Парк"_qs} << u"Парк (удалён)"_qs;
        QTest::newRow("taken once") << QStringList{u"Парк (удалён)"_qs} << u"Парк (удалён 2)"_qs;
        // The list is out of order on purpose: both forms must be found wherever they stand before
        // 3 is chosen.
        QTest::newRow("taken twice") << QStringList{u"Парк (удалён 2)"_qs, u"Парк (удалён)"_qs}
                                     << u"Парк (удалён 3)"_qs;
    }
    void retiredNames() {
        QFETCH(QStringList, taken);
        QFETCH(QString, retired);
        QCOMPARE(RetiredJourneyName(u"Парк"_qs, taken), retired);
    }
};

QTEST_GUILESS_MAIN(TestJourneyFiles)
#include "tst_journeyfiles.moc"
