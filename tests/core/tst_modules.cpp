// The program's modules: found in the folder named for them, their functions called by name, and a module
// or a function that is not there reported in a message that names the file, again on every call until
// the module is there.
#include "ModuleApi.h"
#include "Modules.h"
#include "NoModules.h"
#include "VelmoError.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TestModules : public QObject {
    Q_OBJECT

private slots:
    // The phone module of the build, called through the name it exports.
    void aModuleIsFoundAndCalled() {
        const auto format = ModuleFunction<TVelmoFormatPhone>("velmo-phone", "VelmoFormatPhone");
        char out[64];
        const int length = format("+79161234567", "RU", out, int(sizeof out));
        QCOMPARE(QByteArray(out, length), QByteArray("+7 916 123-45-67"));
        QCOMPARE(format("x", "RU", out, int(sizeof out)), -1);
        QCOMPARE(format("+79161234567", "RU", out, 8), -1);
    }

    void aMissingModuleNamesItsFile_data() {
        QTest::addColumn<QByteArray>("module");
        QTest::addColumn<QByteArray>("function");
        QTest::addColumn<QString>("named");
        QTest::newRow("no such module")
            << QByteArray("velmo-none") << QByteArray("VelmoNone") << u"libvelmo-none.so"_qs;
        QTest::newRow("no such function")
            << QByteArray("velmo-phone") << QByteArray("VelmoNone") << u"VelmoNone"_qs;
    }
    void aMissingModuleNamesItsFile() {
        QFETCH(QByteArray, module);
        QFETCH(QByteArray, function);
        QFETCH(QString, named);
        try {
            ModuleFunction(module.constData(), function.constData());
            QFAIL("no failure");
        } catch (const TVelmoError& error) {
            QVERIFY2(error.Message().contains(named), qPrintable(error.Message()));
            QVERIFY2(error.Message().contains(QDir::toNativeSeparators(ModuleFolder())),
                     qPrintable(error.Message()));
        }
    }

    // A folder without the module: said, and said again; once the module is put there it is found.
    void aModulePutInPlaceLaterIsFound() {
        const QString built = ModuleFolder();
        const TNoModules none;
        QCOMPARE(ModuleFolder(), none.Folder());
        QVERIFY_THROWS_EXCEPTION(TVelmoError, ModuleFunction("velmo-phone", "VelmoFormatPhone"));
        QVERIFY_THROWS_EXCEPTION(TVelmoError, ModuleFunction("velmo-phone", "VelmoFormatPhone"));
        QVERIFY(QFile::copy(QDir(built).filePath(u"libvelmo-phone.so"_qs),
                            QDir(none.Folder()).filePath(u"libvelmo-phone.so"_qs)));
        QVERIFY(ModuleFunction("velmo-phone", "VelmoFormatPhone"));
    }
};

QTEST_GUILESS_MAIN(TestModules)
#include "tst_modules.moc"
